// What the game asks of the device it runs on: its platform kind, memory and version, and
// opening a web address in the browser. Tests pretend to be other devices through the
// overrides, which last as long as the running world.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/device/Haptics.h"

namespace eng {

class Device {
 public:
  // The platform kind: an override if one is set, else what the app was built for.
  static RuntimePlatform platform();
  static void OverridePlatform(std::optional<RuntimePlatform> kind);

  // Physical memory in megabytes: an override if one is set, else what SDL reports.
  static int systemMemorySize();
  static void OverrideSystemMemorySize(std::optional<int> megabytes);

  static const std::string& applicationVersion() { return Application::version; }

  // True when a real window system runs: native dialogs and a browser can appear. False
  // headless and offscreen.
  static bool hasDisplay();

  // Opens an http or https address in the browser. Anything else (file:, javascript:, a
  // program name, text with spaces or control characters) is refused with a warning, so
  // an address from a setting or a file can never start something other than a browser.
  // False when refused, when there is no display to show it, or when opening failed.
  static bool OpenURL(std::string_view url);
  static bool IsWebAddress(std::string_view url);
  // Who opens accepted addresses in the running world (tests record them instead).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

// The running world's device state: the overrides, the URL opener and the haptic player.
class DeviceSystem : public System {
 public:
  DeviceSystem();
  std::optional<RuntimePlatform> platformOverride;
  std::optional<int> memoryOverride;
  std::function<bool(const std::string&)> urlOpener;
  std::unique_ptr<HapticPlayer> hapticPlayer;
};

}  // namespace eng
