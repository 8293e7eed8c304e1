// The boot's start-ups of the analytics services: Facebook, GameAnalytics, AppsFlyer, AppMetrica.
#include "flow/Config.h"
#include "flow/Initialize.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

void OnFacebookInitialized() {
  if (eng::FacebookSdk::IsInitialized())
    eng::FacebookSdk::ActivateApp();
  else
    eng::Log::Info("Failed to Initialize the Facebook SDK");
}

}  // namespace

void Initialize::LoadAnalytics() {
  eng::Analytics::SetCollector(Config::Settings::analyticsURL, Config::Settings::analyticsKey);
  LoadFacebookSDK();
  LoadGameAnalyticsSDK();
  LoadAppsFlyerSDK();
  LoadAppMetrica();
}

void Initialize::LoadFacebookSDK() {
  if (eng::FacebookSdk::IsInitialized())
    eng::FacebookSdk::ActivateApp();
  else
    eng::FacebookSdk::Init(OnFacebookInitialized);
}

void Initialize::LoadGameAnalyticsSDK() { eng::GameAnalyticsSdk::Initialize(); }

void Initialize::LoadAppsFlyerSDK() {
  eng::AppsFlyerSdk::InitSDK(Config::Settings::AFKey, "");
  eng::AppsFlyerSdk::StartSDK();
}

void Initialize::LoadAppMetrica() {
  eng::AppMetricaConfig c;
  c.apiKey = Config::Settings::AMKey;
  c.sessionTimeout = 10;
  c.crashReporting = true;
  c.locationTracking = true;
  c.logs = true;
  c.handleFirstActivationAsUpdate = false;
  c.statisticsSending = true;
  // The component activates the service as it wakes, so it gets its settings when it is made.
  eng::GameObject::Create("AppMetrica")->AddComponent<eng::AppMetricaActivation>(c);
}
