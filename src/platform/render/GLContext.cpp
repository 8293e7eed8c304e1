// Window and context creation through SDL.
#include "platform/render/GLContext.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#ifdef QUORVEL_SANITIZE
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <vector>
#endif

#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

#ifdef QUORVEL_SANITIZE
// Sanitizer builds keep the GL driver's libraries loaded to the end. Mesa unloads them at
// shutdown, before the leak check runs, and a report about memory they allocated could then
// name neither them nor anything the suppression file (scripts/sanitizer/lsan.supp) can match.
void KeepDriverLoaded() {
  std::vector<std::string> driver;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "/dri/") || std::strstr(name, "libgallium") || std::strstr(name, "libLLVM")))
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &driver);
  // Opened again outside the walk, which holds the loader's lock.
  for (const std::string& name : driver) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepDriverLoaded() {}
#endif

}  // namespace

std::unique_ptr<GLContext> GLContext::Create(bool offscreen, int width, int height, const std::string& title,
                                             std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<GLContext> {
    if (error) *error = why;
    return nullptr;
  };
  if (!offscreen && !DisplayAvailable()) return fail("no display");
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // Another context is open; SDL keeps one video driver per process.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool isOffscreen = driver && std::string(driver) == "offscreen";
    if (isOffscreen != offscreen) return fail("the video driver is already in use in the other mode");
  } else if (offscreen) {
    // Above the environment's choice: offscreen means no display, whatever it names.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
  if (!offscreen) {
    // SDL may settle on a driver that shows nothing; that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return fail("no display (video driver " + driver + ")");
    }
  }

  auto ctx = std::unique_ptr<GLContext>(new GLContext());
  ctx->offscreen_ = offscreen;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? 0u : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  ctx->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!ctx->window_) return fail(std::string("window: ") + SDL_GetError());
  ctx->context_ = SDL_GL_CreateContext(ctx->window_);
  if (!ctx->context_) return fail(std::string("OpenGL ES 3 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
  KeepDriverLoaded();
  try {
    ctx->device_ = std::make_unique<GraphicsDevice>();
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  ctx->RefreshSize();
  return ctx;
}

GLContext::~GLContext() {
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  device_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLContext::RefreshSize() {
  int w = 0, h = 0;
  DrawableSize(w, h);
  device_->SetSize(w, h);
  Screen::SetSize(w, h);
}

bool GLContext::RebuildDevice() {
  std::unique_ptr<GraphicsDevice> fresh;
  try {
    fresh = std::make_unique<GraphicsDevice>();
  } catch (const std::exception&) {
    if (device_) device_->MakeCurrent();
    return false;
  }
  device_ = std::move(fresh);
  device_->MakeCurrent();
  RefreshSize();
  return true;
}

void GLContext::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
  device_->MakeCurrent();
  RefreshSize();
}

void GLContext::Swap() {
  // The vertical sync asked for takes effect at the next swap; an offscreen surface has no
  // display to wait for.
  if (!offscreen_ && swapInterval_ != QualitySettings::vSyncCount) {
    swapInterval_ = QualitySettings::vSyncCount;
    SDL_GL_SetSwapInterval(swapInterval_);
  }
  SDL_GL_SwapWindow(window_);
}

}  // namespace eng
