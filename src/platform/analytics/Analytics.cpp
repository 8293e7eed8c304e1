// Stamping and handing over events, the session clock, the record of what was reported.
#include "platform/analytics/Analytics.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// A full record drops its oldest 512 entries at once, then takes the new one, leaving 513.
// Dropping half at a time keeps the costly shift of the vector rare.
constexpr std::size_t kRecordLimit = 1024;

AnalyticsSystem& Here() { return World::Current().GetSystem<AnalyticsSystem>(); }

// Two 32-bit draws make one 64-bit number. Zero padding fixes the length at 16 digits, and the
// buffer's 17th byte holds the terminator.
std::string RandomRunId() {
  std::random_device device;
  const std::uint64_t n = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(n));
  return buf;
}

// For measuring background time: unlike the wall clock, it does not jump when the device's time is
// changed.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t EpochMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// With duplicate keys the first one wins. The pointer leads into params and is good only until
// params changes.
const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const {
  for (auto& [k, v] : params)
    if (k == key) return &v;
  return nullptr;
}

std::string AnalyticsEvent::ToLine() const {
  std::string out = service + " " + name;
  if (valueToSum) {
    char sum[32];
    std::snprintf(sum, sizeof sum, " sum %g", static_cast<double>(*valueToSum));
    out += sum;
  }
  return out + " " + EncodeParams(params);
}

// Keeps the first background time and judges it on return. With a timeout of 10, leaving at 100
// and returning at 111 opens a new session; returning at 110 does not.
void SessionClock::Tick(double now, bool inBackground) {
  if (inBackground) {
    if (!backgroundSince_) backgroundSince_ = now;
    return;
  }
  if (backgroundSince_ && now - *backgroundSince_ > timeout_) ++session_;
  backgroundSince_.reset();
}

AnalyticsSystem::AnalyticsSystem() : runId(RandomRunId()) {}

// Stops first and delivers afterwards, so messages written while stopping still reach the log.
AnalyticsSystem::~AnalyticsSystem() {
  if (!pipeline_) return;
  pipeline_->Stop();
  DeliverMessages();
}

EventPipeline& AnalyticsSystem::pipeline() {
  if (!pipeline_) {
    PipelineSettings settings;
    settings.folder = Analytics::QueueFolder();
    settings.runId = runId;
    settings.collectorUrl = collectorUrl;
    settings.collectorKey = collectorKey;
    pipeline_ = std::make_unique<EventPipeline>(std::move(settings));
  }
  return *pipeline_;
}

void AnalyticsSystem::ReadInput() {
  session.Tick(SteadySeconds(), Application::inBackground);
  // Tests the member rather than calling pipeline(), which would start one in a world that reports
  // nothing.
  if (pipeline_ && pipeline_->hasMessages()) DeliverMessages();
}

void AnalyticsSystem::DeliverMessages() {
  for (auto& [level, text] : pipeline_->TakeMessages()) Log::Write(level, text);
}

void Analytics::ReportEvent(AnalyticsEvent event) {
  if (Log::Enabled(LogLevel::Info)) Log::Info("analytics: " + event.ToLine());
  AnalyticsSystem& s = Here();
  // Long runs (the autopilot plays for hours) keep the newer half.
  if (s.sent.size() >= kRecordLimit) s.sent.erase(s.sent.begin(), s.sent.begin() + kRecordLimit / 2);
  // The record takes a copy before the next line moves the event into the pipeline; the order
  // matters.
  s.sent.push_back(event);
  s.pipeline().Push({s.nextSeq++, EpochMilliseconds(), s.session.session(), std::move(event)});
}

void Analytics::SendEventsBuffer(std::string_view service) {
  AnalyticsSystem& s = Here();
  s.pipeline().Flush(service);
  for (auto& [name, count] : s.flushes)
    if (name == service) {
      ++count;
      return;
    }
  s.flushes.emplace_back(std::string(service), 1);
}

void Analytics::SetCollector(std::string url, std::string key) {
  AnalyticsSystem& s = Here();
  s.collectorUrl = url;
  s.collectorKey = key;
  s.pipeline().SetCollector(std::move(url), std::move(key));
}

void Analytics::SetSessionTimeout(double seconds) { Here().session.SetTimeout(seconds); }

EventPipeline& Analytics::pipeline() { return Here().pipeline(); }

std::filesystem::path Analytics::QueueFolder() {
  // No data folder (the app found none), no queue folder: the events stay in memory.
  if (Application::persistentDataPath.empty()) return {};
  return std::filesystem::path(Application::persistentDataPath) / "analytics";
}

const std::vector<AnalyticsEvent>& Analytics::sent() { return Here().sent; }

// The pointers lead into the record itself, so the next ReportEvent or ClearRecord can invalidate
// them.
std::vector<const AnalyticsEvent*> Analytics::Sent(std::string_view service, std::string_view name) {
  std::vector<const AnalyticsEvent*> out;
  for (const AnalyticsEvent& e : Here().sent)
    if (e.service == service && e.name == name) out.push_back(&e);
  return out;
}

std::int64_t Analytics::flushCount(std::string_view service) {
  for (auto& [name, count] : Here().flushes)
    if (name == service) return count;
  return 0;
}

// Sequence numbers, the session and the pipeline's queues carry on unchanged.
void Analytics::ClearRecord() {
  Here().sent.clear();
  Here().flushes.clear();
}

}  // namespace eng
