// A small HTTP collector on 127.0.0.1 for analytics tests and benchmarks: it takes POSTed
// event batches, answers 200 (or a status the test chooses) and keeps what it received. It
// can be stopped (connections are refused) and started again on the same port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LocalCollector {
 public:
  LocalCollector() { Start(); }
  ~LocalCollector() { Stop(); }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  int port() const { return port_; }

  // Listens (again, on the port it had before, if any).
  void Start() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port_));
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 8) != 0) std::abort();
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    stop_ = false;
    thread_ = std::thread([this] { Serve(); });
  }

  // Closes the port: the next connections are refused.
  void Stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }

  // The status the next batches get (200 takes them).
  void SetStatus(int status) { status_ = status; }

  // Every event taken so far, in the order received, as JSON objects.
  std::vector<nlohmann::json> Events() {
    std::lock_guard<std::mutex> lock(mu_);
    return events_;
  }
  std::size_t batches() {
    std::lock_guard<std::mutex> lock(mu_);
    return batches_;
  }
  // Waits until at least n events arrived; false if the time ran out.
  bool WaitForEvents(std::size_t n, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mu_);
    return arrived_.wait_for(lock, timeout, [&] { return events_.size() >= n; });
  }

 private:
  // Waits for fd to be readable, a few milliseconds at a time, so a stop is seen quickly.
  bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!stop_) {
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (Readable(listen_)) {
      const int conn = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (conn < 0) continue;
      ServeConnection(conn);
      ::close(conn);
    }
  }

  // Requests on one kept-alive connection, until the client closes it or the collector stops.
  void ServeConnection(int conn) {
    std::string buffer;
    for (;;) {
      std::size_t headerEnd;
      while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        if (!ReadMore(conn, buffer)) return;
      const std::string head = buffer.substr(0, headerEnd);
      std::size_t length = 0;
      for (const char* key : {"Content-Length: ", "content-length: "})
        if (auto at = head.find(key); at != std::string::npos) length = std::stoul(head.substr(at + std::strlen(key)));
      const std::size_t bodyStart = headerEnd + 4;
      while (buffer.size() < bodyStart + length)
        if (!ReadMore(conn, buffer)) return;
      const std::string body = buffer.substr(bodyStart, length);
      buffer.erase(0, bodyStart + length);
      const int status = status_;
      if (status == 200) Take(body);
      const std::string reply = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Unavailable") +
                                "\r\nContent-Length: 0\r\n\r\n";
      if (::send(conn, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) return;
    }
  }

  bool ReadMore(int conn, std::string& buffer) {
    if (!Readable(conn)) return false;
    char chunk[65536];
    const ssize_t n = ::recv(conn, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  void Take(const std::string& body) {
    nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
    std::lock_guard<std::mutex> lock(mu_);
    ++batches_;
    if (batch.is_object() && batch.contains("events"))
      for (auto& e : batch["events"]) events_.push_back(e);
    arrived_.notify_all();
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> status_{200};
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable arrived_;
  std::vector<nlohmann::json> events_;
  std::size_t batches_ = 0;
};

}  // namespace test
