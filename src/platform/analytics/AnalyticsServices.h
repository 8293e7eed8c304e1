// The four analytics services as the game starts and reports to them: AppMetrica, Facebook,
// GameAnalytics and AppsFlyer. Each keeps its state in the running world and reports through
// the shared event pipeline (Analytics.h); start-up results arrive on the frame thread between
// frames, as the services' own SDKs deliver them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/core/Behaviour.h"

namespace eng {

// How AppMetrica is activated.
struct AppMetricaConfig {
  std::string apiKey;
  int sessionTimeout = 10;  // seconds in the background before a new session
  bool crashReporting = true;
  bool locationTracking = true;
  bool logs = true;  // the service writes what it does to the log
  bool handleFirstActivationAsUpdate = false;
  bool statisticsSending = true;  // off: events are queued but not sent
};

class AppMetrica {
 public:
  static void Activate(const AppMetricaConfig& config);
  static bool IsActivated();
  static void ReportEvent(std::string name, AnalyticsParams params);
  static void SendEventsBuffer();
};

// The activation component: keeps its object alive across scene loads and activates the
// service once, when it wakes.
class AppMetricaActivation : public Behaviour {
 public:
  AppMetricaActivation() = default;
  explicit AppMetricaActivation(AppMetricaConfig c) : config(std::move(c)) {}

  AppMetricaConfig config;
  void Awake() override;
};

class FacebookSdk {
 public:
  static bool IsInitialized();
  // Initialises the service; onInitComplete runs on the frame thread once it is done, whether
  // it worked or not (ask IsInitialized). It fails when the service cannot keep events.
  static void Init(std::function<void()> onInitComplete);
  // Reports that the app was opened.
  static void ActivateApp();
  static void LogAppEvent(std::string name, std::optional<float> valueToSum = std::nullopt,
                          AnalyticsParams parameters = {});
};

class GameAnalyticsSdk {
 public:
  static void Initialize();
  static bool IsInitialized();
};

class AppsFlyerSdk {
 public:
  // An empty app identifier is allowed (Android builds need none).
  static void InitSDK(const std::string& devKey, const std::string& appId);
  static void StartSDK();
  static bool IsStarted();
};

// The services' state in the running world.
class AnalyticsServicesSystem : public System {
 public:
  // Delivers Facebook's start-up result once the pipeline has opened its folder (or failed to).
  void ReadInput() override;

  bool appMetricaActivated = false;
  AppMetricaConfig appMetricaConfig;
  bool facebookInitialized = false;
  std::vector<std::function<void()>> facebookInitCallbacks;
  bool gameAnalyticsInitialized = false;
  bool appsFlyerInitialized = false;
  bool appsFlyerStarted = false;
};

}  // namespace eng
