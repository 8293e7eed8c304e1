// A TCP relay between the game and the collector that can stop halfway through an exchange, so
// a test can kill one side at an exact moment: with a batch's body half sent (the collector is
// reading it), or with its answer held back (the collector has committed it, the game does
// not know yet).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class HoldingProxy {
 public:
  enum class Hold {
    None,
    RequestBody,  // the next request after `after` goes out with only part of its body
    Answer,       // the answer after `after` answers is kept from the game
  };

  explicit HoldingProxy(int targetPort) : target_(targetPort) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = Loopback(0);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HoldingProxy() {
    stop_ = true;
    thread_.join();
    for (auto& c : conns_) CloseBoth(c);
    ::close(listen_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  void SetTarget(int port) { target_ = port; }
  void HoldAfter(Hold hold, int after) {
    std::lock_guard<std::mutex> lock(mu_);
    hold_ = hold;
    after_ = after;
    holding_ = false;
  }
  // The hold has begun: the exchange is stopped at its point.
  bool holding() const { return holding_; }
  // Drops every connection (the game sees its send fail) and relays freely from now on.
  void Release() {
    std::lock_guard<std::mutex> lock(mu_);
    hold_ = Hold::None;
    dropAll_ = true;
  }

 private:
  struct Conn {
    int game = -1, collector = -1;
    std::string toCollector, toGame;  // seen so far, for counting requests and answers
  };

  static sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    return addr;
  }
  static void CloseBoth(Conn& c) {
    if (c.game >= 0) ::close(c.game);
    if (c.collector >= 0) ::close(c.collector);
    c.game = c.collector = -1;
  }
  static int Count(const std::string& s, const char* what) {
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }

  void Accept() {
    Conn c;
    c.game = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    c.collector = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = Loopback(target_);
    if (c.game < 0 || ::connect(c.collector, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      CloseBoth(c);
      return;
    }
    conns_.push_back(std::move(c));
  }

  // How much of the data just read may pass, given the hold.
  std::size_t Passable(Conn& c, bool toCollector, const char* data, std::size_t n) {
    std::lock_guard<std::mutex> lock(mu_);
    if (holding_) return 0;
    std::string& seen = toCollector ? c.toCollector : c.toGame;
    const std::size_t before = seen.size();
    seen.append(data, n);
    if (toCollector && hold_ == Hold::RequestBody) {
      // Requests counted over all connections: the one after `after` stops 100 bytes into its body.
      const int requests = sentRequests_ + Count(seen, "POST ");
      if (requests > after_) {
        const std::size_t head = seen.find("\r\n\r\n", seen.rfind("POST "));
        if (head != std::string::npos && seen.size() > head + 4 + 100) {
          holding_ = true;
          const std::size_t cut = head + 4 + 100;
          return cut > before ? cut - before : 0;
        }
      }
    }
    if (!toCollector && hold_ == Hold::Answer) {
      const int answers = sentAnswers_ + Count(seen, "HTTP/1.1 ");
      if (answers > after_) {
        holding_ = true;
        const std::size_t at = seen.rfind("HTTP/1.1 ");
        return at > before ? at - before : 0;
      }
    }
    return n;
  }

  void Relay(Conn& c, bool toCollector) {
    const int from = toCollector ? c.game : c.collector, to = toCollector ? c.collector : c.game;
    char chunk[65536];
    const ssize_t n = ::recv(from, chunk, sizeof chunk, 0);
    if (n <= 0) {
      std::lock_guard<std::mutex> lock(mu_);
      sentRequests_ += Count(c.toCollector, "POST ");
      sentAnswers_ += Count(c.toGame, "HTTP/1.1 ");
      CloseBoth(c);
      return;
    }
    const std::size_t pass = Passable(c, toCollector, chunk, static_cast<std::size_t>(n));
    if (pass > 0) ::send(to, chunk, pass, MSG_NOSIGNAL);
  }

  void Serve() {
    while (!stop_) {
      {
        std::lock_guard<std::mutex> lock(mu_);
        if (dropAll_) {
          for (auto& c : conns_) CloseBoth(c);
          dropAll_ = false;
          holding_ = false;
        }
      }
      std::erase_if(conns_, [](const Conn& c) { return c.game < 0; });
      std::vector<pollfd> fds{{listen_, POLLIN, 0}};
      // A held exchange is not read on: what is still to come waits in the socket.
      for (auto& c : conns_) {
        fds.push_back({holding_ ? -1 : c.game, POLLIN, 0});
        fds.push_back({holding_ ? -1 : c.collector, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
      for (std::size_t k = 0; k < conns_.size(); ++k) {
        Conn& c = conns_[k];
        if (c.game >= 0 && (fds[2 * k + 1].revents & (POLLIN | POLLHUP))) Relay(c, true);
        if (c.collector >= 0 && (fds[2 * k + 2].revents & (POLLIN | POLLHUP))) Relay(c, false);
      }
      if (fds[0].revents & POLLIN) Accept();
    }
  }

  int listen_ = -1, port_ = 0;
  std::atomic<int> target_;
  std::atomic<bool> stop_{false}, holding_{false};
  std::mutex mu_;
  Hold hold_ = Hold::None;
  int after_ = 0;
  int sentRequests_ = 0, sentAnswers_ = 0;  // on connections already closed
  bool dropAll_ = false;
  std::vector<Conn> conns_;
  std::thread thread_;
};

}  // namespace test
