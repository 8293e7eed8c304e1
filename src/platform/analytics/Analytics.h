// What every analytics service reports through: events stamped with an id, the time and the
// play session, handed to the event pipeline (EventPipeline.h), which keeps them in queue
// files in the data folder and sends them to a collector when one is set. The running world
// also keeps a short record of what was reported, for tests and a developer's eye.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/EventPipeline.h"
#include "platform/core/World.h"

namespace eng {

class Analytics {
 public:
  // Frame thread; never waits for the disk or the network.
  static void ReportEvent(AnalyticsEvent event);
  // The services buffer events; a flush asks the pipeline to send a service's queue now.
  static void SendEventsBuffer(std::string_view service);
  // Where queued events are posted (an http or https address), and the game's write key for
  // that collector (empty: none is sent); an empty address keeps them in the files.
  static void SetCollector(std::string url, std::string key = {});
  // Real seconds the app may spend in the background before its next event opens a new
  // play session.
  static void SetSessionTimeout(double seconds);
  // The pipeline of the running world, started on first use in the data folder's
  // "analytics" folder.
  static EventPipeline& pipeline();
  // That folder.
  static std::filesystem::path QueueFolder();

  // Events reported in the running world, oldest first (at most the last 1024).
  static const std::vector<AnalyticsEvent>& sent();
  // Events of that service and name, in order.
  static std::vector<const AnalyticsEvent*> Sent(std::string_view service, std::string_view name);
  static std::int64_t flushCount(std::string_view service);
  static void ClearRecord();
};

// The play session events belong to: one starts with the process, and another whenever the
// app comes back after more than the timeout in the background.
class SessionClock {
 public:
  void SetTimeout(double seconds) { timeout_ = seconds; }
  double timeout() const { return timeout_; }
  // Every frame: real seconds on a steady clock, and whether the app is in the background.
  void Tick(double now, bool inBackground);
  std::uint32_t session() const { return session_; }

 private:
  double timeout_ = 10.0;
  std::uint32_t session_ = 1;
  std::optional<double> backgroundSince_;
};

// The running world's analytics: its pipeline, session clock and record.
class AnalyticsSystem : public System {
 public:
  AnalyticsSystem();
  // Stops the pipeline (what was handed over reaches the files) and logs its last lines.
  ~AnalyticsSystem() override;

  EventPipeline& pipeline();
  // The session clock, and the pipeline's log lines written on the frame thread.
  void ReadInput() override;

  std::string runId;  // random, new with every world: tells runs apart in merged reports
  std::uint64_t nextSeq = 1;
  std::string collectorUrl;
  std::string collectorKey;
  SessionClock session;
  std::vector<AnalyticsEvent> sent;
  std::vector<std::pair<std::string, std::int64_t>> flushes;

 private:
  void DeliverMessages();
  std::unique_ptr<EventPipeline> pipeline_;
};

}  // namespace eng
