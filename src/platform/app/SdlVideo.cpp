// Window events, presentation and --shot / --shots screenshots.
#include "platform/app/SdlVideo.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>

#include "platform/app/HostEvents.h"
#include "platform/app/X11WindowGuard.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/render/GLContext.h"

namespace eng {
namespace {

// Turns SDL's window, mouse and keyboard events into the engine's input, shows finished frames and
// saves screenshots. CreateSdlVideo opens a GL context and hands it to a SdlVideo, which owns it
// from then on. PumpEvents feeds the input system and tells whether the run goes on; Present
// counts frames, reads back those wanted as pictures and swaps. The single shot is only held in
// memory by Present, so Finish, which writes it, belongs after the last frame.
KeyCode MapKey(SDL_Keycode k) {
  // These three ranges need KeyCode to list its letters, digits and function keys in SDL's
  // unbroken order: SDLK_c is 2 past SDLK_a, so it becomes A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key means what Escape does
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

class SdlVideo : public VideoBackend {
 public:
  SdlVideo(std::unique_ptr<GLContext> ctx, const AppOptions& o) : ctx_(std::move(ctx)), host_(*ctx_), options_(o) {
    if (!options_.shotsDir.empty() && options_.shotEvery <= 0) options_.shotEvery = 30;
  }

  bool Finish() override {
    if (options_.shot.empty()) return true;
    if (!ScreenCapture::WritePNG(options_.shot, lastWidth_, lastHeight_, lastFrame_)) return false;
    Log::Info("wrote " + options_.shot);
    return true;
  }

  RunMode mode() const override { return ctx_->offscreen() ? RunMode::Offscreen : RunMode::Window; }
  bool canDraw() const override { return host_.canDraw(); }

  bool PumpEvents(InputSystem& input) override {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ctx_->RefreshSize();
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
            Application::inBackground = true;
          if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            Application::inBackground = false;
          break;
        case SDL_APP_DIDENTERBACKGROUND: Application::inBackground = true; break;
        case SDL_APP_DIDENTERFOREGROUND: Application::inBackground = false; break;
        // On the desktop touches arrive as the mouse too (SDL turns the first finger into
        // button 0); a page's touches come through its HostEvents.
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) input.Push({InputEvent::Type::PointerDown, ToScreen(e.button.x, e.button.y)});
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) input.Push({InputEvent::Type::PointerUp, ToScreen(e.button.x, e.button.y)});
          break;
        case SDL_MOUSEMOTION: input.Push({InputEvent::Type::PointerMove, ToScreen(e.motion.x, e.motion.y)}); break;
        case SDL_KEYDOWN:
          // Ctrl+Q quits, as a desktop player expects; the run ends like a closed window.
          if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) open = false;
          if (!e.key.repeat) input.Push({InputEvent::Type::KeyDown, {}, MapKey(e.key.keysym.sym)});
          break;
        case SDL_KEYUP: input.Push({InputEvent::Type::KeyUp, {}, MapKey(e.key.keysym.sym)}); break;
        default: break;
      }
    }
    host_.Pump(input);
    // A window destroyed from outside sends no quit: it is closed all the same.
    return open && !X11WindowGone();
  }

  bool Present() override {
    // Counted before the tests below, so the first frame is 1 and an interval of 30 first saves
    // frame 30.
    ++frame_;
    bool written = true;
    if (!options_.shotsDir.empty() && frame_ % options_.shotEvery == 0) {
      int w = 0, h = 0;
      // Read before the swap, after which the back buffer's contents are undefined.
      auto pixels = ScreenCapture::ReadPixels(w, h);
      char name[32];
      // Zero padding makes the names sort in frame order: frame 30 becomes frame_000030.png.
      std::snprintf(name, sizeof(name), "frame_%06lld.png", static_cast<long long>(frame_));
      written = ScreenCapture::WritePNG((std::filesystem::path(options_.shotsDir) / name).string(), w, h, pixels);
    }
    // With a known last frame only that one is read back; otherwise every frame is kept,
    // since any of them may turn out to be the last.
    if (!options_.shot.empty() && (options_.frames < 0 || frame_ == options_.frames))
      lastFrame_ = ScreenCapture::ReadPixels(lastWidth_, lastHeight_);
    ctx_->Swap();
    // A failed screenshot is reported only after the swap, so the frame is still shown.
    return written;
  }

 private:
  // SDL counts window points from the top left; we count pixels from the bottom left.
  Vector2 ToScreen(int x, int y) const {
    // SDL may leave these untouched, and the max below keeps a zero size from dividing.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(ctx_->window(), &ww, &wh);
    const float sx = static_cast<float>(ctx_->device().width()) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(ctx_->device().height()) / static_cast<float>(std::max(1, wh));
    // The half point aims at the middle of a row. In a window 720 points high on a 1440 pixel
    // surface sy is 2, so y 0 gives 1439 and y 719 gives 1.
    return {static_cast<float>(x) * sx, static_cast<float>(ctx_->device().height()) - (static_cast<float>(y) + 0.5f) * sy};
  }

  std::unique_ptr<GLContext> ctx_;
  HostEvents host_;
  AppOptions options_;
  std::int64_t frame_ = 0;
  std::vector<std::uint8_t> lastFrame_;
  int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace

std::unique_ptr<VideoBackend> CreateSdlVideo(RunMode mode, const AppOptions& options) {
  if (mode == RunMode::Headless) return nullptr;
  std::string error;
  if (mode == RunMode::Window) GuardX11Errors();
  auto ctx = GLContext::Create(mode == RunMode::Offscreen, options.width, options.height, "Quorvel", &error);
  if (!ctx) {
    // Only an offscreen failure is logged here; a window that cannot open just yields null.
    if (mode == RunMode::Offscreen) Log::Warning("offscreen rendering: " + error);
    return nullptr;
  }
  // Must come before the move below, which leaves ctx empty.
  if (mode == RunMode::Window) WatchX11Window(ctx->window());
  return std::make_unique<SdlVideo>(std::move(ctx), options);
}

// Only registers the factory; no window opens until it is called.
void InstallSdlVideo() { App::SetBackendFactory(CreateSdlVideo); }

}  // namespace eng
