// Pause toggle and numbered screenshots.
#include "flow/SA_Screenshots.h"

#include <filesystem>
#include <system_error>

#include "flow/Config.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"

// bl_exists is shared by all instances, kept_ belongs to one. A second instance destroys itself
// with its kept_ still false, so its OnDestroy leaves bl_exists set for the instance that stays.
void SA_Screenshots::Awake() {
  if (bl_exists) {
    eng::Destroy(this);
    return;
  }
  bl_exists = kept_ = true;
  eng::DontDestroyOnLoad(gameObject());
}

void SA_Screenshots::OnDestroy() {
  // Only when the world itself goes: a new world may keep its own.
  if (kept_) bl_exists = false;
}

void SA_Screenshots::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::P)) TogglePause();
  if (eng::Input::GetKeyDown(eng::KeyCode::S)) Capture();
}

void SA_Screenshots::TogglePause() { eng::Time::timeScale = eng::Time::timeScale == 1.0f ? 0.0f : 1.0f; }

std::string SA_Screenshots::Folder() { return eng::Application::persistentDataPath + "/SA/Screenshots"; }

std::string SA_Screenshots::Capture() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  // The error code decides, not the return value: create_directories also returns false when the
  // folder is already there.
  if (ec) {
    eng::Log::Error("SA_Screenshots: cannot make " + Folder() + ": " + ec.message());
    return {};
  }
  // The lambda reads the static s at each call, so every ++s in the loop below changes the name
  // tested next. With _0 and _1 on disk and s at 0, the loop stops at 2.
  auto name = [] { return Folder() + "/" + Config::Settings::gameTitle + "_" + std::to_string(s) + ".png"; };
  while (fs::exists(name(), ec)) ++s;
  const std::string path = name();
  eng::ScreenCapture::CaptureScreenshot(path);
  return path;
}
