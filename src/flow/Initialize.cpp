// The boot component's start-up and its per-frame timers.
#include "flow/Initialize.h"

#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

void Initialize::Start() {
  // A short real-time pause lets the boot scene show its first frame before the work.
  WaitRealtime(0.125f, [this] { Init(); });
}

void Initialize::Init() {
  if (scriptExists) {
    eng::Destroy(this);
    return;
  }
  eng::DontDestroyOnLoad(gameObject());
  scriptExists = true;
  ExecuteOnlyOnce();
}

void Initialize::ExecuteOnlyOnce() {
  SA::Hide::Load();
  LoadAnalytics();
  LoadAppLovin();
  SA::Hide::IsHapticAvailable();
  SA::Hide::Save();
}

void Initialize::Update() {
  if (SA::Hide::isGame) playTime += eng::Time::deltaTime;
}

void Initialize::LateUpdate() {
  CheckHaptic();
  CheckInterstitialTime();
}

void Initialize::CheckHaptic() {
  if (hapticReady) return;
  hapticTime += eng::Time::unscaledDeltaTime;
  if (hapticTime >= Config::GameSettings::hapticTime) {
    hapticReady = true;
    hapticTime = 0.0f;
  }
}
