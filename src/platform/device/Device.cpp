// Device queries through SDL and the web-address check.
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace eng {
namespace {

// Answers device queries and opens web addresses, keeping its changeable state in the running
// world's DeviceSystem. Overrides are looked up there first, with the build's platform or SDL's
// figure as the default. OpenURL checks the address before passing it to the installed opener,
// which starts out as OpenInBrowser.
DeviceSystem& Here() { return World::Current().GetSystem<DeviceSystem>(); }

bool OpenInBrowser(const std::string& url) {
  if (!Device::hasDisplay()) {
    Log::Info("no display to open " + url + " on");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

DeviceSystem::DeviceSystem() : urlOpener(OpenInBrowser), hapticPlayer(DeviceHapticPlayer()) {}

RuntimePlatform Device::platform() { return Here().platformOverride.value_or(Application::platform); }
void Device::OverridePlatform(std::optional<RuntimePlatform> kind) { Here().platformOverride = kind; }

int Device::systemMemorySize() {
  if (auto m = Here().memoryOverride) return *m;
  return SDL_GetSystemRAM();
}
void Device::OverrideSystemMemorySize(std::optional<int> megabytes) { Here().memoryOverride = megabytes; }

// Without SDL's video subsystem there is no driver to ask about, and the offscreen and dummy
// drivers show no window.
bool Device::hasDisplay() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

bool Device::IsWebAddress(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
  };
  std::size_t rest = 0;
  if (lower(url.substr(0, 7)) == "http://") rest = 7;
  else if (lower(url.substr(0, 8)) == "https://") rest = 8;
  else return false;
  // A host must follow, and nothing in the address may be a space or a control character.
  if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  // Taking the bytes as unsigned keeps those above 0x7F from turning negative and counting as
  // control characters.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool Device::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("OpenURL refused '" + std::string(url) + "': only http and https addresses are opened");
    return false;
  }
  auto& opener = Here().urlOpener;
  // An empty opener gives false instead of throwing when called.
  return opener && opener(std::string(url));
}

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) { Here().urlOpener = std::move(opener); }

}  // namespace eng
