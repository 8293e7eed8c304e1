// Batches by hand for the collector's tests and its load benchmark: queue lines, bodies, and
// HTTP/1.1 exchanges on a plain socket (so a test can send exactly the bytes it means, slowly).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/EventQueue.h"

namespace test {

namespace fs = std::filesystem;

constexpr const char* kKey = "k3y-0f-the-test-game-7c1d";

// A made-up queue line, as the game writes them.
inline std::string QueueLine(const std::string& run, int seq, const char* service = "AppMetrica") {
  eng::QueuedEvent e{run + "-" + std::to_string(seq), 1798084191234 + seq, run + "-s1",
                     {service, "level_start", {{"level_number", seq % 30}, {"level_type", std::string("normal")}}, {}}};
  return eng::EncodeQueueLine(e);
}

inline void WriteQueue(const fs::path& folder, const std::string& run, int events, const char* service = "AppMetrica") {
  fs::create_directories(folder);
  std::ofstream out(eng::QueueFileOf(folder, service), std::ios::app);
  for (int i = 1; i <= events; ++i) out << QueueLine(run, i, service) << '\n';
}

inline std::string BatchBody(const std::vector<std::string>& lines, const std::string& service = "AppMetrica") {
  std::string body = "{\"service\":\"" + service + "\",\"events\":[";
  for (std::size_t i = 0; i < lines.size(); ++i) body += (i ? "," : "") + lines[i];
  return body + "]}";
}

// One HTTP exchange on a fresh connection: the status and the answer's body ("" and 0 when
// the collector closed without answering).
struct Reply {
  int status = 0;
  std::string body;
  bool closing = false;  // the collector closes the connection after this answer
};

inline int Connect(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(s);
    return -1;
  }
  timeval timeout{20, 0};  // a collector that never answers fails the test, not hangs it
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  return s;
}

// The answer's announced body length, or -1 while its head is not all in.
inline long BodyLength(const std::string& data, std::size_t& bodyStart) {
  const std::size_t head = data.find("\r\n\r\n");
  if (head == std::string::npos) return -1;
  bodyStart = head + 4;
  for (const char* key : {"Content-Length: ", "content-length: "})
    if (const std::size_t at = data.find(key); at != std::string::npos && at < head)
      return std::stol(data.substr(at + std::char_traits<char>::length(key)));
  return 0;
}

inline Reply ReadReply(int s) {
  std::string data;
  char chunk[4096];
  ssize_t n;
  std::size_t bodyStart = 0;
  long length = -1;
  while ((n = ::recv(s, chunk, sizeof chunk, 0)) > 0) {
    data.append(chunk, static_cast<std::size_t>(n));
    length = BodyLength(data, bodyStart);
    if (length >= 0 && data.size() >= bodyStart + static_cast<std::size_t>(length)) break;
  }
  Reply r;
  if (data.rfind("HTTP/1.1 ", 0) == 0) r.status = std::stoi(data.substr(9, 3));
  if (length >= 0) r.body = data.substr(bodyStart);
  r.closing = data.find("Connection: close") < bodyStart;
  return r;
}

inline void SendAll(int s, const std::string& data) {
  for (std::size_t at = 0; at < data.size();) {
    const ssize_t n = ::send(s, data.data() + at, data.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

inline std::string PostHead(std::size_t length, const std::string& key) {
  std::string head = "POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                     std::to_string(length) + "\r\n";
  if (!key.empty()) head += "Authorization: Bearer " + key + "\r\n";
  return head + "\r\n";
}

// Sends on an open connection and reads the answer (kept alive for the next).
inline Reply Exchange(int s, const std::string& body, const std::string& key) {
  SendAll(s, PostHead(body.size(), key) + body);
  return ReadReply(s);
}

inline Reply Post(int port, const std::string& body, const std::string& key = kKey) {
  const int s = Connect(port);
  if (s < 0) return {};
  SendAll(s, PostHead(body.size(), key) + body);
  Reply r = ReadReply(s);
  ::close(s);
  return r;
}

}  // namespace test
