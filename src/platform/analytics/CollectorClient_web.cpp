// The browser build has no HTTP sender (it stands in for CollectorClient.cpp, on libcurl): a
// page could post only by blocking the frame, so events stay in the queue files there.
#include "platform/analytics/CollectorClient.h"

namespace eng {

CollectorClient::CollectorClient() = default;
CollectorClient::~CollectorClient() = default;

// Never an HTTP client here (curl_ stays null).
CollectorClient::Result CollectorClient::Post(const std::string&, const std::string&, const std::atomic<bool>&,
                                              const std::string&) {
  return {curl_ != nullptr, "the browser build sends no events"};
}

}  // namespace eng
