// The autopilot's eyes and hands.
#include "content/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "content/Panels.h"
#include "flow/GameScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerScript.h"

namespace content {
namespace {

using eng::Vector3;

// The figure as the rays see it (its capsule is 0.3 round and 1.5 tall).
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.5f;
// The climb: one step of 0.45 up for every 0.6 along the path.
constexpr float kRisePerStep = 0.45f;
constexpr float kRunPerStep = 0.6f;
// Pressing this much earlier than the last moment leaves room for the first step.
constexpr float kReactionRun = 0.7f;
// How far ahead the rays look for walls.
constexpr float kLookAhead = 9.0f;

bool Solid(Vector3 origin, Vector3 dir, float length, eng::RaycastHit& hit) {
  return eng::Physics::Raycast(origin, dir, hit, length, eng::Physics::DefaultRaycastLayers,
                               eng::QueryTriggerInteraction::Ignore);
}

const std::string& TagOf(const eng::RaycastHit& hit) {
  static const std::string none;
  return hit.collider && hit.collider->gameObject() ? hit.collider->gameObject()->tag : none;
}

struct Pose {
  Vector3 feet;
  Vector3 forward;
};

bool CurrentPose(Pose& pose) {
  PlayerScript* player = PlayerScript::scr;
  GameManager* gm = GameManager::scr;
  if (!player || !player->tr || !gm || !gm->splineFollower) return false;
  pose.feet = player->tr->position();
  Vector3 f = gm->splineFollower->transform()->forward();
  f.y = 0;
  if (f.sqrMagnitude() < 1e-6f) return false;
  pose.forward = f.normalized();
  return true;
}

// The nearest wall or hurdle along the path at the figure's body heights: how far, and how
// high its top stands above the feet. False when the way is clear.
bool WallAhead(const Pose& p, float& distance, float& rise) {
  bool found = false;
  distance = kLookAhead;
  for (float h : {0.12f, 0.6f, 1.1f, kBodyHeight - 0.05f}) {
    eng::RaycastHit hit;
    Vector3 origin = p.feet + p.forward * (kBodyRadius + 0.02f) + Vector3{0, h, 0};
    if (!Solid(origin, p.forward, kLookAhead, hit) || TagOf(hit) != "obstacle") continue;
    if (hit.distance >= distance) continue;
    distance = hit.distance;
    found = true;
    // Its top: straight down onto it from high above, a little past its face.
    eng::RaycastHit top;
    Vector3 above = hit.point + p.forward * 0.25f + Vector3{0, 40, 0};
    float topY = hit.point.y + 1.0f;
    if (Solid(above, Vector3::down(), 60, top)) topY = top.point.y;
    rise = topY - p.feet.y;
  }
  return found;
}

// Where the figure comes down when it lets go here: solid ground it may land on (not a
// hurdle, not a gap) all along the way it falls.
bool SafeToComeDown(const Pose& p) {
  eng::RaycastHit below;
  // Height above whatever is under the front of the body decides how far it travels falling.
  float drop = 0.0f;
  if (Solid(p.feet + p.forward * (kBodyRadius + 0.05f) + Vector3{0, 0.3f, 0}, Vector3::down(), 60, below))
    drop = std::max(0.0f, p.feet.y - below.point.y);
  else
    return false;
  const float speed = GameManager::scr ? std::max(1.0f, GameManager::scr->followerSpeed) : 6.0f;
  const float fallTime = std::sqrt(2.0f * drop / 9.81f);
  const float travel = speed * fallTime + 0.9f;
  for (float d = kBodyRadius + 0.05f; d <= travel + 1e-3f; d += 0.3f) {
    Vector3 origin = p.feet + p.forward * d + Vector3{0, 0.3f, 0};
    if (!Solid(origin, Vector3::down(), 60, below)) return false;
    const std::string& tag = TagOf(below);
    if (tag != "ground" && tag != "end" && tag != "EndTop") return false;
    // A hole deeper than a fall onto the next piece of track is a gap.
    if (p.feet.y - below.point.y > drop + 1.5f) return false;
  }
  // Nothing to run into on the way down.
  for (float h : {0.12f, 0.6f, 1.1f}) {
    eng::RaycastHit hit;
    Vector3 origin = p.feet + p.forward * (kBodyRadius + 0.02f) + Vector3{0, h - drop, 0};
    if (Solid(origin, p.forward, travel, hit) && TagOf(hit) == "obstacle") return false;
  }
  return true;
}

// The multiplier blocks are in sight: climb them with every brick left.
bool EndBlocksAhead(const Pose& p) {
  if (PlayerScript::onEndStair) return true;
  for (float h : {0.12f, 0.8f}) {
    eng::RaycastHit hit;
    Vector3 origin = p.feet + p.forward * (kBodyRadius + 0.02f) + Vector3{0, h, 0};
    if (Solid(origin, p.forward, 5.0f, hit) && (TagOf(hit) == "end" || TagOf(hit) == "EndTop")) return true;
  }
  return false;
}

bool Over(eng::GameObject* hit, eng::GameObject* button) {
  for (eng::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == button) return true;
  return false;
}

eng::GameObject* FindShown(eng::Transform& t, const char* name) {
  if (!t.gameObject()->activeInHierarchy()) return nullptr;
  if (t.gameObject()->name == name) return t.gameObject();
  for (eng::Transform* c : t.children())
    if (eng::GameObject* found = FindShown(*c, name)) return found;
  return nullptr;
}

}  // namespace

bool FreeScreenPoint(eng::Vector2& out) {
  auto& ui = eng::World::Current().GetSystem<eng::UISystem>();
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  for (float y : {0.45f, 0.55f, 0.35f, 0.65f, 0.25f})
    for (float x : {0.5f, 0.35f, 0.65f}) {
      eng::Vector2 p{w * x, h * y};
      if (!ui.Raycast(p)) {
        out = p;
        return true;
      }
    }
  return false;
}

bool ButtonCentre(eng::GameObject* root, const char* name, eng::Vector2& out) {
  if (!root) return false;
  eng::GameObject* button = FindShown(root->transform(), name);
  if (!button) return false;
  auto* rect = button->GetComponent<eng::RectTransform>();
  if (!rect) return false;
  eng::Vector3 c = rect->localToScreenMatrix().MultiplyPoint3x4(Vector3{rect->rect().center().x, rect->rect().center().y, 0});
  out = {c.x, c.y};
  return Over(eng::World::Current().GetSystem<eng::UISystem>().Raycast(out), button);
}

bool Autopilot::WantsToHold() {
  if (GameManager::brickCount <= 0) return false;
  Pose p;
  if (!CurrentPose(p)) return false;
  if (EndBlocksAhead(p)) return true;
  float distance = 0.0f, rise = 0.0f;
  if (WallAhead(p, distance, rise) && rise > 0.05f) {
    // Steps enough to stand above it, and the run they take.
    const float steps = std::ceil((rise + 0.25f) / kRisePerStep);
    if (distance <= steps * kRunPerStep + kReactionRun) return true;
  }
  return !SafeToComeDown(p);
}

void Autopilot::Step() {
  const double now = eng::Time::unscaledTime;
  if (tapUpPending_) {
    eng::Input::PointerUp(pointer_);
    tapUpPending_ = false;
    return;
  }
  if (GameScript::scr != scene_) {
    // A new scene: whatever the finger did belongs to the old one.
    scene_ = GameScript::scr;
    sceneSince_ = now;
    panel_ = nullptr;
    if (holding_) Release();
  }
  if (!scene_) return;

  eng::GameObject* shown = nullptr;
  for (eng::GameObject* panel : {scene_->currentVersion.winPanel, scene_->currentVersion.losePanel})
    if (panel && panel->activeInHierarchy()) shown = panel;
  if (shown) {
    if (holding_) Release();
    PlayPanel(now, shown);
  } else if (SA::Hide::isGame) {
    PlayRun();
  } else {
    if (holding_) Release();
    if (!Values::levelCompleted.has_value()) PlayMenu(now);
  }
}

void Autopilot::PlayMenu(double now) {
  if (now - sceneSince_ < lookTime) return;
  eng::Vector2 p;
  if (FreeScreenPoint(p)) Tap(p);
}

void Autopilot::PlayRun() {
  const bool hold = WantsToHold();
  if (hold && !holding_) {
    eng::Vector2 p;
    if (FreeScreenPoint(p)) Press(p);
  } else if (!hold && holding_) {
    Release();
  }
}

void Autopilot::PlayPanel(double now, eng::GameObject* panel) {
  if (panel != panel_) {
    panel_ = panel;
    panelSince_ = now;
  }
  if (now - panelSince_ < lookTime) return;
  eng::Vector2 p;
  // On to the next level, or another go at this one; a video offer is declined once the
  // decline shows.
  for (const char* name : {kContinueButton, kRetryButton, kNoThanksButton})
    if (ButtonCentre(panel, name, p)) {
      Tap(p);
      return;
    }
}

void Autopilot::Tap(eng::Vector2 screen) {
  Press(screen);
  holding_ = false;
  tapUpPending_ = true;
}

void Autopilot::Press(eng::Vector2 screen) {
  pointer_ = screen;
  eng::Input::PointerDown(screen);
  holding_ = true;
}

void Autopilot::Release() {
  eng::Input::PointerUp(pointer_);
  holding_ = false;
}

}  // namespace content
