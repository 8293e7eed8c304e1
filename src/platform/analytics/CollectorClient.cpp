// Posting event batches with libcurl: one connection kept open between batches.
#include "platform/analytics/CollectorClient.h"

#include <curl/curl.h>

#include <mutex>

namespace eng {
namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kTimeoutMs = 10000;

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

int AbortWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace

CollectorClient::CollectorClient() {
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  curl_ = curl_easy_init();
}

CollectorClient::~CollectorClient() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

CollectorClient::Result CollectorClient::Post(const std::string& url, const std::string& body,
                                              const std::atomic<bool>& cancel, const std::string& writeKey) {
  CURL* curl = static_cast<CURL*>(curl_);
  if (!curl) return {false, "no HTTP client"};
  curl_easy_reset(curl);
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  // The collector knows the game by its key. It goes in a header, never into the address
  // (which servers and proxies log).
  if (!writeKey.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + writeKey).c_str());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // The address is a setting: it may name a web collector and nothing else (no files, no
  // other protocols), and a redirect is not followed.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // A collector on this machine is reached directly, whatever proxy the environment names.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenCancelled);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  if (code != CURLE_OK) return {false, curl_easy_strerror(code)};
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return {false, "HTTP " + std::to_string(status)};
  return {true, {}};
}

}  // namespace eng
