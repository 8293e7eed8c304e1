// The pipeline's worker: queue files, the cap, batches to the collector, retries.
#include "platform/analytics/EventPipeline.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/analytics/CollectorClient.h"
#include "platform/core/Threads.h"

namespace eng {

struct EventPipeline::ServiceQueue {
  std::string service;
  std::filesystem::path file;
  std::deque<std::string> lines;  // queued, oldest first, as in the file
  int fd = -1;                    // the file, opened for appending
  bool sendAsked = false;
  bool writeFailed = false;  // warned once
  // False when the file in the queue's place was refused at the start (a link, a FIFO, one
  // that could not be read): it is left as it is, and this run keeps the events in memory.
  bool onDisk = true;
};

namespace {

// A service name becomes a file name: keep it to a plain word so it stays in the folder.
std::string FileWord(std::string_view service) {
  std::string out;
  for (char c : service) out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
  return out.empty() ? "_" : out;
}

// Only ever a regular file of the queue's own: a link there is refused, never appended through.
int OpenForAppend(const std::filesystem::path& file, std::string& error) {
  return OpenOwnFile(file.string(), WriteMode::Append, error);
}

// Leftovers of a rewrite cut short by a crash: "AppMetrica.jsonl.tmp.Ab12Cd" (and ".new" from
// earlier versions). The old file stands beside them.
bool IsRewriteLeftover(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return file.extension() == ".new" || name.find(".jsonl" + std::string(kTemporaryInfix)) != std::string::npos;
}

bool IsOff(const std::vector<std::string>& off, const std::string& service) {
  return std::find(off.begin(), off.end(), service) != off.end();
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

}  // namespace

EventPipeline::EventPipeline(PipelineSettings settings)
    : settings_(std::move(settings)), collectorUrl_(settings_.collectorUrl), collectorKey_(settings_.collectorKey) {
  if (kThreadsAvailable) worker_ = std::thread([this] { Run(); });
  else Start();
}

EventPipeline::~EventPipeline() { Stop(); }

void EventPipeline::Stop() {
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  } else if (!stop_.exchange(true)) {
    // Without a worker thread everything handed over is written already; one last round
    // finishes what is asked, then the files close.
    std::unique_lock<std::mutex> lock(mu_);
    Cycle(lock);
  } else {
    return;
  }
  for (auto& q : queues_)
    if (q->fd >= 0) ::close(q->fd);
  queues_.clear();
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void EventPipeline::Push(StampedEvent&& e) {
  bool wasEmpty;
  {
    std::lock_guard<std::mutex> lock(mu_);
    wasEmpty = inbox_.empty();
    inbox_.push_back(std::move(e));
  }
  // A worker that has not yet seen the earlier events is awake already.
  if (wasEmpty) Wake();
}

void EventPipeline::Flush(std::string_view service) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    flushAsked_.emplace_back(service);
  }
  Wake();
}

void EventPipeline::SetCollector(std::string url, std::string key) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    collectorUrl_ = std::move(url);
    collectorKey_ = std::move(key);
    flushAsked_.emplace_back();  // everything queued goes to the new address
  }
  Wake();
}

void EventPipeline::SetSending(std::string_view service, bool on) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = std::find(sendingOff_.begin(), sendingOff_.end(), service);
    if (on && it != sendingOff_.end()) sendingOff_.erase(it);
    if (!on && it == sendingOff_.end()) sendingOff_.emplace_back(service);
    if (on) flushAsked_.emplace_back(service);
  }
  Wake();
}

bool EventPipeline::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  return idle_.wait_for(lock, timeout, [this] {
    return state_.load() != State::Starting && inbox_.empty() && flushAsked_.empty() && !busy_ && !sendPending_;
  });
}

std::vector<std::pair<LogLevel, std::string>> EventPipeline::TakeMessages() {
  std::lock_guard<std::mutex> lock(mu_);
  hasMessages_ = false;
  return std::exchange(messages_, {});
}

void EventPipeline::Message(LogLevel level, std::string text) {
  std::lock_guard<std::mutex> lock(mu_);
  messages_.emplace_back(level, "analytics: " + std::move(text));
  hasMessages_ = true;
}

void EventPipeline::Wake() {
  if (kThreadsAvailable) {
    wake_.notify_one();
    return;
  }
  // No worker thread in this build: its part is done here and now, until the pipeline stops.
  if (stop_) return;
  std::unique_lock<std::mutex> lock(mu_);
  Cycle(lock);
}

void EventPipeline::Start() {
  Open();
  // After the folder: starting the HTTP library takes a while, and the services wait for the
  // queues to be open.
  client_ = std::make_unique<CollectorClient>();
  nextRoutineSend_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(settings_.sendInterval));
}

void EventPipeline::Run() {
  Start();
  std::unique_lock<std::mutex> lock(mu_);
  idle_.notify_all();
  for (;;) {
    const std::string url = collectorUrl_;
    const Clock::time_point wakeAt = url.empty() ? Clock::now() + std::chrono::hours(1)
                                                 : (failing_ ? retryAt_ : nextRoutineSend_);
    wake_.wait_until(lock, wakeAt, [this] { return stop_ || !inbox_.empty() || !flushAsked_.empty(); });
    if (!Cycle(lock)) break;
  }
}

bool EventPipeline::Cycle(std::unique_lock<std::mutex>& lock) {
  taken_.swap(inbox_);
  std::vector<std::string> flushes = std::exchange(flushAsked_, {});
  const std::vector<std::string> off = sendingOff_;
  const std::string sendTo = collectorUrl_;
  sendKey_ = collectorKey_;
  const bool stopping = stop_;
  busy_ = true;
  lock.unlock();

  for (StampedEvent& e : taken_) Append(e);
  taken_.clear();
  for (auto& q : queues_)
    if (std::any_of(flushes.begin(), flushes.end(), [&](const std::string& f) { return f.empty() || f == q->service; }))
      q->sendAsked = true;
  if (!stopping && !sendTo.empty()) SendDue(Clock::now(), sendTo, off);

  lock.lock();
  busy_ = false;
  sendPending_ = !sendTo.empty() && !failing_ && !stop_ &&
                 std::any_of(queues_.begin(), queues_.end(), [&](const std::unique_ptr<ServiceQueue>& q) {
                   return q->sendAsked && !q->lines.empty() && !IsOff(off, q->service);
                 });
  idle_.notify_all();
  return !(stopping && inbox_.empty());
}

void EventPipeline::Open() {
  std::error_code ec;
  if (settings_.folder.empty()) {
    Message(LogLevel::Warning, "there is no data folder for the event queues; events are kept in memory only");
    state_ = State::Failed;
    return;
  }
  std::filesystem::create_directories(settings_.folder, ec);
  if (ec || ::access(settings_.folder.c_str(), W_OK) != 0) {
    Message(LogLevel::Warning, "cannot use the queue folder " + settings_.folder.string() + ": " +
                                   (ec ? ec.message() : std::strerror(errno)) + "; events are kept in memory only");
    state_ = State::Failed;
    return;
  }
  // One pipeline a folder: a second copy of the game rewriting the same queues would lose the
  // lines the first appends to a file it has just replaced.
  std::string lockError;
  lockFd_ = OpenOwnFile((settings_.folder / ".lock").string(), WriteMode::Keep, lockError, 0600);
  if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = lockFd_ >= 0 && errno == EWOULDBLOCK;
    Message(LogLevel::Warning, (taken ? "another copy of the game is using the queue folder " : "cannot lock the queue folder ") +
                                   settings_.folder.string() + (lockError.empty() ? "" : " (its .lock " + lockError + ")") +
                                   "; events are kept in memory only");
    state_ = State::Failed;
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(settings_.folder, ec))
    if (IsRewriteLeftover(entry.path())) std::filesystem::remove(entry.path(), ec);
  for (const auto& file : QueueFilesIn(settings_.folder)) OpenQueue(file);
  state_ = State::Ready;
}

void EventPipeline::OpenQueue(const std::filesystem::path& file) {
  const std::size_t max = std::max<std::size_t>(settings_.maxQueuedEvents, 1);
  QueueContents read = ReadQueueFile(file, max);
  if (read.status == FileRead::Missing) return;  // gone since the folder was listed
  ServiceQueue& q = QueueOf(ServiceOfQueueFile(file));
  if (read.status != FileRead::Ok) {
    // A link, a FIFO or a device in a queue's place is refused (nothing is written through
    // it), and a file this process cannot read now may be good: either way it stays as it is.
    q.onDisk = false;
    Message(LogLevel::Warning, "queue file " + file.string() + " " + read.error + ": it is left as it is, and the " +
                                   q.service + " events of this run are kept in memory only");
    return;
  }
  q.lines = std::move(read.lines);
  if (read.damagedLines > 0)
    Message(LogLevel::Warning, file.string() + ": skipped " + std::to_string(read.damagedLines) +
                                   " damaged line(s), kept " + std::to_string(q.lines.size()) + " event(s)");
  if (read.olderDropped)
    Message(LogLevel::Warning, file.string() + " holds more than the " + std::to_string(max) +
                                   " events a queue keeps: the oldest were dropped unread");
  // Written back without the damaged lines, so new events start on a line of their own.
  if (read.damagedLines > 0 || read.olderDropped) Persist(q);
  Trim(q);
}

EventPipeline::ServiceQueue& EventPipeline::QueueOf(const std::string& service) {
  for (auto& q : queues_)
    if (q->service == service) return *q;
  auto q = std::make_unique<ServiceQueue>();
  q->service = service;
  q->file = QueueFileOf(settings_.folder, FileWord(service));
  queues_.push_back(std::move(q));
  return *queues_.back();
}

void EventPipeline::Append(StampedEvent& e) {
  ServiceQueue& q = QueueOf(e.event.service);
  QueuedEvent queued{settings_.runId + "-" + std::to_string(e.seq), e.timeMs,
                     settings_.runId + "-s" + std::to_string(e.session), std::move(e.event)};
  std::string line = EncodeQueueLine(queued);
  if (state_.load() == State::Ready && q.onDisk) {
    std::string error;
    if (q.fd < 0) q.fd = OpenForAppend(q.file, error);
    line += '\n';
    // One write per line: a crash cuts at most this line short.
    const bool ok = q.fd >= 0 && WriteAll(q.fd, line);
    line.pop_back();
    if (q.fd >= 0 && !ok) error = std::string("cannot be written: ") + std::strerror(errno);
    if (!ok && !q.writeFailed)
      Message(LogLevel::Warning, "queue file " + q.file.string() + " " + error +
                                     "; its new events are kept in memory only");
    q.writeFailed = q.writeFailed || !ok;
  }
  q.lines.push_back(std::move(line));
  ++written_;
  Trim(q);
}

void EventPipeline::Trim(ServiceQueue& q) {
  const std::size_t max = std::max<std::size_t>(settings_.maxQueuedEvents, 1);
  if (q.lines.size() <= max) return;
  // Dropping a tenth at once keeps a full queue from being rewritten for every new event.
  const std::size_t drop = q.lines.size() - (max - max / 10);
  q.lines.erase(q.lines.begin(), q.lines.begin() + static_cast<std::ptrdiff_t>(drop));
  dropped_ += drop;
  Message(LogLevel::Warning, "the " + q.service + " queue is full (" + std::to_string(max) +
                                 " events): dropped the " + std::to_string(drop) + " oldest");
  Persist(q);
}

void EventPipeline::Persist(ServiceQueue& q) {
  if (state_.load() == State::Failed || !q.onDisk) return;
  std::string error;
  if (q.lines.empty()) {
    if (q.fd < 0) q.fd = OpenForAppend(q.file, error);
    if (q.fd >= 0 && ::ftruncate(q.fd, 0) != 0) error = std::strerror(errno);
  } else {
    error = RewriteQueueFile(q.file, q.lines);
    // The appending handle still points at the file that was replaced.
    if (q.fd >= 0) ::close(q.fd);
    q.fd = -1;
  }
  if (!error.empty()) Message(LogLevel::Warning, "cannot rewrite " + q.file.string() + ": " + error);
}

void EventPipeline::SendDue(Clock::time_point now, const std::string& url, const std::vector<std::string>& off) {
  if (failing_ && now < retryAt_) return;
  const bool routine = now >= nextRoutineSend_;
  const bool retrying = failing_;
  for (auto& q : queues_) {
    if (q->lines.empty()) q->sendAsked = false;
    if (IsOff(off, q->service) || q->lines.empty() || !(q->sendAsked || routine || retrying)) continue;
    if (!SendQueue(*q, url)) return;
    q->sendAsked = false;
  }
  if (routine)
    nextRoutineSend_ = now + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(settings_.sendInterval));
}

bool EventPipeline::SendQueue(ServiceQueue& q, const std::string& url) {
  constexpr int kBatchesPerRewrite = 8;
  int sinceSaved = 0;
  while (!q.lines.empty() && !stop_) {
    const std::size_t n = std::min(std::max<std::size_t>(settings_.batchSize, 1), q.lines.size());
    std::string body = "{\"service\":" + nlohmann::json(q.service).dump() + ",\"events\":[";
    for (std::size_t i = 0; i < n; ++i) {
      if (i) body += ',';
      body += q.lines[i];
    }
    body += "]}";
    CollectorClient::Result result = client_->Post(url, body, stop_, sendKey_);
    if (!result.acknowledged) {
      if (sinceSaved > 0) Persist(q);
      if (stop_) return false;
      retryDelay_ = failing_ ? std::min(retryDelay_ * 2.0, settings_.maxRetryDelay) : settings_.retryDelay;
      const LogLevel level = failing_ ? LogLevel::Info : LogLevel::Warning;
      Message(level, "the collector did not take " + std::to_string(n) + " " + q.service + " event(s) (" +
                         result.error + "); they stay queued, next try in " + Seconds(retryDelay_));
      failing_ = true;
      retryAt_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(retryDelay_));
      return false;
    }
    if (failing_) Message(LogLevel::Info, "the collector takes events again");
    failing_ = false;
    q.lines.erase(q.lines.begin(), q.lines.begin() + static_cast<std::ptrdiff_t>(n));
    acknowledged_ += n;
    // The file follows every few batches and at the end: a crash in between sends the
    // batches since again, and the collector knows them by their ids.
    if (++sinceSaved >= kBatchesPerRewrite || q.lines.empty()) {
      Persist(q);
      sinceSaved = 0;
    }
  }
  if (sinceSaved > 0) Persist(q);
  return !stop_;
}

}  // namespace eng
