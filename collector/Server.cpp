// Serving /events with cpp-httplib: limits first, then the key, the batch, the commit.
#include "Server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

namespace collector {
namespace {

// httplib's thread pool queues every accepted connection without limit; this one holds the
// acceptor back instead once enough wait, so a flood of connections waits in the kernel's
// backlog rather than in our memory.
class BoundedPool final : public httplib::TaskQueue {
 public:
  BoundedPool(std::size_t threads, std::size_t maxWaiting) : maxWaiting_(maxWaiting) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~BoundedPool() override = default;

  void enqueue(std::function<void()> fn) override {
    std::unique_lock<std::mutex> lock(mu_);
    room_.wait(lock, [&] { return stop_ || jobs_.size() < maxWaiting_; });
    jobs_.push_back(std::move(fn));
    work_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    work_.notify_all();
    room_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock<std::mutex> lock(mu_);
        work_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        fn = std::move(jobs_.front());
        jobs_.pop_front();
        room_.notify_one();
      }
      fn();
    }
  }

  std::size_t maxWaiting_;
  std::mutex mu_;
  std::condition_variable work_, room_;
  std::deque<std::function<void()>> jobs_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

bool SameText(const std::string& a, const std::string& b) {
  // Every byte compared, whatever the first difference, so the time taken tells nothing.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i % (b.size() + 1)]);
  return diff == 0;
}

const char* ReasonFor(int status) {
  switch (status) {
    case 400: return "the request is not HTTP this collector reads";
    case 404: return "batches go to POST /events";
    case 405: return "batches go to POST /events";
    case 408: return "the body did not arrive in time";
    case 413: return "the body is over 1 MiB";
    case 414: return "the address is too long";
    default: return "refused";
  }
}

// The Content-Length a request announces (0 without one; past any cap when unreadable).
std::uint64_t DeclaredLength(const httplib::Request& req) {
  const std::string text = req.get_header_value("Content-Length");
  if (text.empty()) return 0;
  if (text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return UINT64_MAX;
  return std::stoull(text);
}

}  // namespace

struct Server::Answer {
  int status;
  std::string text;
};

Server::Server(ServerSettings settings, BatchWriter& writer)
    : settings_(std::move(settings)), writer_(writer), http_(std::make_unique<httplib::Server>()) {
  const std::size_t threads = static_cast<std::size_t>(std::max(settings_.threads, 1));
  http_->new_task_queue = [threads] { return new BoundedPool(threads, threads * 4); };
  // The listening socket is kept, to give it a backlog of a server's size (httplib's is 5: a
  // burst of phones connecting at once would be turned away).
  http_->set_socket_options([this](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  http_->set_payload_max_length(kMaxBodyBytes);
  // A client gone quiet is dropped within the body's time limit too.
  const auto quiet = std::min(settings_.readTimeout, settings_.bodyTimeLimit);
  http_->set_read_timeout(quiet);
  http_->set_write_timeout(quiet);
  // A kept-alive connection holds its thread while it idles: a phone that posts every few
  // seconds, or a proxy's pool, keeps it; one that went away frees it soon.
  http_->set_keep_alive_timeout(2);
  http_->set_keep_alive_max_count(1000);
  // Errors httplib answers itself (a body over the cap, a malformed request) get their line too.
  http_->set_error_handler(httplib::Server::Handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content(std::string(ReasonFor(res.status)) + "\n", "text/plain");
  }));
  http_->Post("/events", [this](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& read) { Receive(req, res, read); });
}

void Server::Receive(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
  // A body announced over the cap is refused before any of it is read.
  if (DeclaredLength(req) > kMaxBodyBytes) {
    res.status = 413;
    res.set_header("Connection", "close");
    res.set_content(std::string(ReasonFor(413)) + "\n", "text/plain");
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + settings_.bodyTimeLimit;
  std::string body;
  bool tooBig = false;
  const bool whole = read([&](const char* data, std::size_t length) {
    tooBig = body.size() + length > kMaxBodyBytes;
    if (tooBig || std::chrono::steady_clock::now() > deadline) return false;
    body.append(data, length);
    return true;
  });
  // Cut off for its size, or else for its time: trickling past the limit, or gone quiet.
  const int refused = tooBig ? 413 : 408;
  const Answer a = whole ? Take(req.get_header_value("Authorization"), body) : Answer{refused, ReasonFor(refused)};
  // After a body cut off, what is left of it on the connection is no request.
  if (!whole) res.set_header("Connection", "close");
  res.status = a.status;
  res.set_content(a.text + "\n", "text/plain");
}

Server::~Server() = default;

bool Server::Bind() {
  port_ = settings_.port == 0 ? http_->bind_to_any_port(settings_.address)
                              : (http_->bind_to_port(settings_.address, settings_.port) ? settings_.port : -1);
  if (port_ <= 0) return false;
  if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  return true;
}

void Server::Serve() { http_->listen_after_bind(); }

void Server::Stop() { http_->stop(); }

bool Server::GameOf(const std::string& authorization, std::string& game) const {
  if (settings_.keys.empty()) return true;
  const std::string prefix = "Bearer ";
  if (authorization.rfind(prefix, 0) != 0) return false;
  const std::string given = authorization.substr(prefix.size());
  bool found = false;
  for (const WriteKey& k : settings_.keys)
    if (SameText(given, k.key) && !found) {
      game = k.game;
      found = true;
    }
  return found;
}

Server::Answer Server::Take(const std::string& authorization, const std::string& body) {
  Batch batch;
  if (!GameOf(authorization, batch.game)) return {401, "no write key, or not one of this collector's"};
  if (std::string error = ParseBatch(body, settings_.services, batch); !error.empty()) return {400, error};
  if (batch.events.empty()) return {200, "stored 0 events"};
  const BatchWriter::Outcome outcome = writer_.Write(batch);
  if (!outcome.committed) {
    std::fprintf(stderr, "quorvel-collector: a batch was not stored: %s\n", outcome.error.c_str());
    return {503, "the database did not take the batch; send it again later"};
  }
  return {200, "stored " + std::to_string(batch.events.size()) + " events"};
}

}  // namespace collector
