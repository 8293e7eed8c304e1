// The four services' start-ups and reports, on the shared event pipeline.
#include "platform/analytics/AnalyticsServices.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// The same string tags a service's events, picks the queue to flush and switches its sending, so
// all uses must share the constant.
constexpr const char* kAppMetrica = "AppMetrica";
constexpr const char* kFacebook = "Facebook";

AnalyticsServicesSystem& State() { return World::Current().GetSystem<AnalyticsServicesSystem>(); }

}  // namespace

// The first call with a key wins; later ones return before touching the settings. A call without a
// key changes nothing, so a later one can still activate.
void AppMetrica::Activate(const AppMetricaConfig& config) {
  AnalyticsServicesSystem& s = State();
  if (s.appMetricaActivated) return;
  if (config.apiKey.empty()) {
    Log::Warning("AppMetrica: no API key: not activated");
    return;
  }
  s.appMetricaActivated = true;
  s.appMetricaConfig = config;
  // The session clock is shared, so this timeout also decides the session numbers on the other
  // services' events.
  Analytics::SetSessionTimeout(config.sessionTimeout);
  Analytics::pipeline().SetSending(kAppMetrica, config.statisticsSending);
  // The key is a secret of the build: it is never written out.
  if (config.logs)
    Log::Info("AppMetrica: activated (session timeout " + std::to_string(config.sessionTimeout) +
              " s, statistics sending " + (config.statisticsSending ? "on" : "off") + ")");
}

bool AppMetrica::IsActivated() { return State().appMetricaActivated; }

void AppMetrica::ReportEvent(std::string name, AnalyticsParams params) {
  Analytics::ReportEvent({kAppMetrica, std::move(name), std::move(params), std::nullopt});
}

void AppMetrica::SendEventsBuffer() { Analytics::SendEventsBuffer(kAppMetrica); }

void AppMetricaActivation::Awake() {
  DontDestroyOnLoad(gameObject());
  AppMetrica::Activate(config);
}

bool FacebookSdk::IsInitialized() { return State().facebookInitialized; }

void FacebookSdk::Init(std::function<void()> onInitComplete) {
  Log::Info("Facebook: initialising");
  // Starting the pipeline opens the queue folder on its own thread; the result comes back
  // between frames.
  Analytics::pipeline();
  State().facebookInitCallbacks.push_back(std::move(onInitComplete));
}

// Waits, frame after frame, until the pipeline reports success or failure, then answers all
// waiting callbacks together.
void AnalyticsServicesSystem::ReadInput() {
  if (facebookInitCallbacks.empty()) return;
  EventPipeline& pipeline = Analytics::pipeline();
  if (!pipeline.ready() && !pipeline.failed()) return;
  // Set before the callbacks run, since they learn the result by asking IsInitialized.
  facebookInitialized = pipeline.ready();
  // The list is emptied before the loop. A callback that calls Init again therefore adds to a
  // fresh list, answered at a later ReadInput, and does not disturb this iteration.
  for (auto& callback : std::exchange(facebookInitCallbacks, {}))
    if (callback) callback();
}

void FacebookSdk::ActivateApp() { LogAppEvent("fb_mobile_activate_app"); }

void FacebookSdk::LogAppEvent(std::string name, std::optional<float> valueToSum, AnalyticsParams parameters) {
  Analytics::ReportEvent({kFacebook, std::move(name), std::move(parameters), valueToSum});
}

void GameAnalyticsSdk::Initialize() {
  State().gameAnalyticsInitialized = true;
  Log::Info("GameAnalytics: initialised");
}

bool GameAnalyticsSdk::IsInitialized() { return State().gameAnalyticsInitialized; }

// Only the developer key decides whether this succeeds; the app identifier just changes the log
// line.
void AppsFlyerSdk::InitSDK(const std::string& devKey, const std::string& appId) {
  if (devKey.empty()) {
    Log::Warning("AppsFlyer: no developer key: not initialised");
    return;
  }
  State().appsFlyerInitialized = true;
  Log::Info(appId.empty() ? "AppsFlyer: initialised" : "AppsFlyer: initialised for app " + appId);
}

// InitSDK must have succeeded first. Otherwise the state stays as it was, and the call can be
// repeated after initialising.
void AppsFlyerSdk::StartSDK() {
  AnalyticsServicesSystem& s = State();
  if (!s.appsFlyerInitialized) {
    Log::Warning("AppsFlyer: started before it was initialised: not started");
    return;
  }
  s.appsFlyerStarted = true;
  Log::Info("AppsFlyer: started");
}

bool AppsFlyerSdk::IsStarted() { return State().appsFlyerStarted; }

}  // namespace eng
