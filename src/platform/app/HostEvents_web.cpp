// A page's own events: touches taken as one finger, the canvas sized to its box at a capped
// pixel density, a lost WebGL context waited out and rebuilt, and the page's hiding (from
// web/page.js, which also stores progress and silences the sound then).
#include "platform/app/HostEvents.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GLContext.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";

// The most device pixels a CSS pixel is drawn with (web/page.js may set another): past two,
// a phone at arm's length shows the flat-shaded shapes and the big rounded type no sharper,
// while the pixels to fill, and the GPU's time, grow with the square.
EM_JS(double, MaxRenderScale, (), { return Module.maxRenderScale > 0 ? Module.maxRenderScale : 2; });

// A phone's browser is the phone: its haptics and its quality choices are the phone's.
EM_JS(int, PageDeviceKind, (), {
  var ua = navigator.userAgent || "";
  return /Android/i.test(ua) ? 1 : /iPhone|iPad|iPod/i.test(ua) ? 2 : 0;
});

RuntimePlatform PageDevice() {
  const int kind = PageDeviceKind();
  return kind == 1 ? RuntimePlatform::Android : kind == 2 ? RuntimePlatform::IPhonePlayer : RuntimePlatform::LinuxPlayer;
}

EM_JS(void, AskForExtensionsAgain, (), {
  if (GL.currentContext) {
    GL.currentContext.initExtensionsDone = false;
    GL.initExtensions(GL.currentContext);
  }
});

// Sets (or, with a null callback, removes) one kind of touch handler on the canvas. The four
// setters are macros, so they are called by kind here.
void OnCanvasTouch(int kind, void* data, em_touch_callback_func f) {
  switch (kind) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: emscripten_set_touchstart_callback(kCanvas, data, EM_TRUE, f); break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: emscripten_set_touchmove_callback(kCanvas, data, EM_TRUE, f); break;
    case EMSCRIPTEN_EVENT_TOUCHEND: emscripten_set_touchend_callback(kCanvas, data, EM_TRUE, f); break;
    default: emscripten_set_touchcancel_callback(kCanvas, data, EM_TRUE, f); break;
  }
}

constexpr int kTouchKinds[] = {EMSCRIPTEN_EVENT_TOUCHSTART, EMSCRIPTEN_EVENT_TOUCHMOVE, EMSCRIPTEN_EVENT_TOUCHEND,
                               EMSCRIPTEN_EVENT_TOUCHCANCEL};

}  // namespace

struct HostEvents::State {
  GLContext& ctx;
  std::vector<InputEvent> pending;
  std::optional<long> finger;  // the one touch the game follows
  Vector2 lastPosition;
  bool sized = false, lost = false, restored = false;
  int restores = 0;

  // A touch point of the canvas (CSS pixels from its top left) as a screen point (pixels
  // from the bottom left).
  Vector2 ToScreen(const EmscriptenTouchPoint& t) const {
    double cssW = 1, cssH = 1;
    int w = 1, h = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    const double sx = w / std::max(1.0, cssW), sy = h / std::max(1.0, cssH);
    return {static_cast<float>(t.targetX * sx), static_cast<float>(h - (t.targetY + 0.5) * sy)};
  }

  void Touch(int type, const EmscriptenTouchPoint& t) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (finger) return;  // a second finger is not the game's: the first one goes on holding
      finger = t.identifier;
      lastPosition = ToScreen(t);
      pending.push_back({InputEvent::Type::PointerDown, lastPosition});
      return;
    }
    if (!finger || *finger != t.identifier) return;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      lastPosition = ToScreen(t);
      pending.push_back({InputEvent::Type::PointerMove, lastPosition});
      return;
    }
    // Lifted, or taken away by the system (a notification, a palm): either way a release,
    // where the finger last was.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) lastPosition = ToScreen(t);
    pending.push_back({InputEvent::Type::PointerUp, lastPosition});
    finger.reset();
  }

  // The canvas's pixels follow its box on the page (the page's style lays the box out) at the
  // screen's density, up to the cap.
  void FitCanvas() {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double scale = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MaxRenderScale());
    const int w = std::max(1, static_cast<int>(std::lround(cssW * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * scale)));
    int haveW = 0, haveH = 0;
    emscripten_get_canvas_element_size(kCanvas, &haveW, &haveH);
    if (haveW != w || haveH != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    sized = false;
  }

  void Rebuild() {
    // A restored context has none of the extensions it had; WebGL 2 itself is all we draw
    // with, but Emscripten's own bookkeeping asks for them again.
    AskForExtensionsAgain();
    if (!ctx.RebuildDevice()) return;  // lost again at once: wait for the next restore
    restored = lost = false;
    ++restores;
    Log::Info("the graphics came back: drawing again");
  }
};

namespace {

HostEvents::State* page = nullptr;  // for the page's hide and show, which come from JavaScript

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto& s = *static_cast<HostEvents::State*>(data);
  for (int i = 0; i < e->numTouches; ++i)
    if (e->touches[i].isChanged) s.Touch(type, e->touches[i]);
  // Handled: the page neither scrolls nor zooms, and makes no mouse clicks of the touch. A
  // cancel has nothing left to prevent (the browser complains when asked to).
  return type != EMSCRIPTEN_EVENT_TOUCHCANCEL;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
  static_cast<HostEvents::State*>(data)->sized = true;
  return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* data) {
  static_cast<HostEvents::State*>(data)->lost = true;
  Log::Info("the graphics were lost: waiting for them to come back");
  return EM_TRUE;  // handled: the browser may give the context back
}

EM_BOOL OnContextRestored(int, const void*, void* data) {
  static_cast<HostEvents::State*>(data)->restored = true;
  return EM_TRUE;
}

}  // namespace

HostEvents::HostEvents(GLContext& ctx) : state_(new State{ctx, {}, {}, {}, false, false, false, 0}) {
  State* s = state_.get();
  Application::platform = PageDevice();
  // SDL's own touch handlers would make a mouse of the first finger; these take their place.
  for (int kind : kTouchKinds) {
    OnCanvasTouch(kind, nullptr, nullptr);
    OnCanvasTouch(kind, s, OnTouch);
  }
  // After SDL's resize handler, which sizes the canvas at the full density: this one caps it.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnResize);
  emscripten_set_webglcontextlost_callback(kCanvas, s, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, s, EM_TRUE, OnContextRestored);
  s->FitCanvas();
  ctx.RefreshSize();
  page = s;
}

HostEvents::~HostEvents() {
  if (page == state_.get()) page = nullptr;
  for (int kind : kTouchKinds) OnCanvasTouch(kind, nullptr, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

void HostEvents::Pump(InputSystem& input) {
  State& s = *state_;
  for (const InputEvent& e : s.pending) input.Push(e);
  s.pending.clear();
  if (s.restored) s.Rebuild();
  if (s.sized) {
    s.FitCanvas();
    s.ctx.RefreshSize();
  }
}

bool HostEvents::canDraw() const { return !state_->lost; }

}  // namespace eng

// The page says when it is hidden (another tab, the phone locked, a call) and shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_set_hidden(int hidden) { eng::Application::inBackground = hidden != 0; }

// How often a lost context has been given back and drawn with again (the page's tests read it).
extern "C" EMSCRIPTEN_KEEPALIVE int quorvel_gpu_restores() { return eng::page ? eng::page->restores : 0; }
