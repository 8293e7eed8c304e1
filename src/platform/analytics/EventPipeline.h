// The event pipeline every analytics service reports through.
//
// The frame thread only stamps an event and hands it over; a worker thread of the pipeline
// appends it to its service's queue file at once and, when a collector is set, posts the
// queued events in batches, removing them from the queue only once the collector has
// acknowledged them. A failed post is retried with a growing delay. Nothing on the frame
// thread ever waits for the disk or the network. (A build that cannot start threads, the
// browser's, does the worker's part on the frame thread at each hand-over: its files are in
// memory and it has no sender.)
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/analytics/EventQueue.h"
#include "platform/core/Log.h"

namespace eng {

class CollectorClient;

struct PipelineSettings {
  std::filesystem::path folder;  // where the queue files live; created if missing
  std::string runId;             // the prefix of this run's event and session ids
  std::string collectorUrl;      // empty: events stay in the queue files
  std::string collectorKey;      // the game's write key, sent with every batch when set
  std::size_t maxQueuedEvents = kQueueCapacity;  // a service's queue; beyond it the oldest are dropped
  std::size_t batchSize = 200;          // events in one post
  double retryDelay = 1.0;              // seconds before the first retry; doubled per failure...
  double maxRetryDelay = 60.0;          // ...up to this
  double sendInterval = 15.0;  // queued events nobody asked to send go out this often anyway
};

// An event on its way to the queue: numbers only, the worker writes the ids.
struct StampedEvent {
  std::uint64_t seq = 0;
  std::int64_t timeMs = 0;
  std::uint32_t session = 0;
  AnalyticsEvent event;
};

class EventPipeline {
 public:
  explicit EventPipeline(PipelineSettings settings);
  // Writes every event handed over to its queue file, then stops; queued events wait in the
  // files for the next run.
  ~EventPipeline();
  // The same, before the end of the pipeline's life; its last log lines can still be taken.
  void Stop();
  EventPipeline(const EventPipeline&) = delete;
  EventPipeline& operator=(const EventPipeline&) = delete;

  // Frame thread: hands an event over. Cheap: a move into a list under a short lock.
  void Push(StampedEvent&& e);
  // Asks for the service's queued events to be sent now (when a collector is set).
  void Flush(std::string_view service);
  // The collector's address and the game's write key for it; an empty address stops sending.
  // Takes effect at the next send.
  void SetCollector(std::string url, std::string key = {});
  // Sending of one service's events on or off (on by default); its events are queued either way.
  void SetSending(std::string_view service, bool on);

  // The folder was opened and the earlier queues read back (false while starting, or when the
  // folder cannot be used; then failed() is true).
  bool ready() const { return state_.load() == State::Ready; }
  bool failed() const { return state_.load() == State::Failed; }
  // Waits until the pipeline has started, everything handed over is in the queue files, and
  // nothing asked for is still to be sent (or sending failed and waits for its retry). For
  // tests and tools; false when the time ran out first.
  bool WaitIdle(std::chrono::milliseconds timeout);

  // Lines for the log, written by the worker; delivered on the frame thread by the owner.
  std::vector<std::pair<LogLevel, std::string>> TakeMessages();
  bool hasMessages() const { return hasMessages_.load(std::memory_order_relaxed); }

  // Totals since the pipeline started (any thread).
  std::uint64_t eventsWritten() const { return written_.load(); }
  std::uint64_t eventsAcknowledged() const { return acknowledged_.load(); }
  std::uint64_t eventsDropped() const { return dropped_.load(); }

  const PipelineSettings& settings() const { return settings_; }

 private:
  enum class State { Starting, Ready, Failed };
  struct ServiceQueue;
  using Clock = std::chrono::steady_clock;

  // Opens the queues and the HTTP client (on the worker thread, where there is one).
  void Start();
  void Run();
  // One round of the worker's part: writes what was handed over, sends what is due. Called
  // with mu_ held; false once the pipeline stops.
  bool Cycle(std::unique_lock<std::mutex>& lock);
  // Lets the worker know there is work, or does it now where there is no worker thread.
  void Wake();
  void Open();
  // Reads one queue file back at the start, or leaves it alone when it is refused.
  void OpenQueue(const std::filesystem::path& file);
  ServiceQueue& QueueOf(const std::string& service);
  void Append(StampedEvent& e);
  void Trim(ServiceQueue& q);
  void SendDue(Clock::time_point now, const std::string& url, const std::vector<std::string>& off);
  bool SendQueue(ServiceQueue& q, const std::string& url);
  void Persist(ServiceQueue& q);
  void Message(LogLevel level, std::string text);

  PipelineSettings settings_;
  std::atomic<State> state_{State::Starting};
  std::atomic<bool> stop_{false};
  std::atomic<bool> hasMessages_{false};
  std::atomic<std::uint64_t> written_{0}, acknowledged_{0}, dropped_{0};

  // Shared with the worker, under mu_.
  std::mutex mu_;
  std::condition_variable wake_, idle_;
  std::vector<StampedEvent> inbox_;
  std::vector<std::string> flushAsked_;
  std::vector<std::string> sendingOff_;
  std::string collectorUrl_;
  std::string collectorKey_;
  bool busy_ = false;  // the worker is working on what it took from the inbox
  bool sendPending_ = false;  // something asked for is still to be sent
  std::vector<std::pair<LogLevel, std::string>> messages_;

  // The worker's own.
  std::unique_ptr<CollectorClient> client_;
  std::string sendKey_;  // the key of the sends in progress
  int lockFd_ = -1;  // held while the pipeline owns its folder
  std::vector<std::unique_ptr<ServiceQueue>> queues_;
  std::vector<StampedEvent> taken_;
  double retryDelay_ = 0.0;
  Clock::time_point retryAt_{}, nextRoutineSend_{};
  bool failing_ = false;

  std::thread worker_;
};

}  // namespace eng
