// The boot component's start-up and its per-frame timers.
#include "flow/Initialize.h"

#include "flow/Config.h"
#include "flow/LoadScript.h"
#include "flow/SA.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

void Initialize::Start() {
  // A short real-time pause lets the boot scene show its first frame before the work.
  WaitRealtime(0.125f, [this] { Init(); });
}

void Initialize::Init() {
  if (!scriptExists && eng::SceneManager::activeSceneBuildIndex() != kBootScene) {
    // Started somewhere else: every process boots through the boot scene.
    eng::SceneManager::LoadScene(kBootScene);
    return;
  }
  if (scriptExists) {
    eng::Destroy(this);
  } else {
    eng::DontDestroyOnLoad(gameObject());
    scriptExists = true;
    ExecuteOnlyOnce();
  }
  ExecuteAlways();
}

void Initialize::ExecuteOnlyOnce() {
  if (LoadScript::scr) LoadScript::scr->StartLoad();
  ++LoadScript::maxOperation;
  SA::Hide::Load();
  LoadSDKs();
  SA::Hide::IsHapticAvailable();
  SA::Hide::ShowPrivacyPolicy();
  SA::Hide::Save();
  --LoadScript::maxOperation;
}

void Initialize::ExecuteAlways() {
  SetLightSettings();
  SetQualitySettings();
}

void Initialize::LoadSDKs() {
  // Analytics first (Facebook, GameAnalytics, AppsFlyer, AppMetrica), then the ad mediation
  // service.
  LoadAnalytics();
  LoadAppLovin();
}

// After every Update, so the timers count the frame the game has just played.
void Initialize::LateUpdate() {
  CheckHaptic();
  CheckInterstitialTime();
  if (SA::Hide::isGame) playTime += eng::Time::deltaTime;
}

void Initialize::CheckHaptic() {
  if (hapticReady) return;
  hapticTime += eng::Time::unscaledDeltaTime;
  if (hapticTime >= Config::GameSettings::hapticTime) {
    hapticReady = true;
    hapticTime = 0.0f;
  }
}
