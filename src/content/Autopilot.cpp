// The autopilot's eyes and hands.
#include "content/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Panels.h"
#include "flow/ConsentDialog.h"
#include "flow/GameScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerScript.h"
#include "world/ObstacleRotate.h"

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

// The nearest trigger of that tag along a ray, looking through the other triggers (gems,
// bricks) in front of it.
bool TriggerAhead(Vector3 origin, Vector3 dir, float length, const char* tag, float& distance) {
  float travelled = 0.0f;
  for (int i = 0; i < 16 && travelled < length; ++i) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin + dir * travelled, dir, hit, length - travelled, eng::Physics::DefaultRaycastLayers,
                               eng::QueryTriggerInteraction::Collide))
      return false;
    if (TagOf(hit) == tag) {
      distance = travelled + hit.distance;
      return true;
    }
    // A solid thing ends the look; a trigger of another kind is looked through.
    if (hit.collider && !hit.collider->isTrigger) return false;
    travelled += hit.distance + 0.05f;
  }
  return false;
}

// Where the figure is and how the path runs ahead of it. The path winds, so "ahead" is
// measured along it: a point d further on is the path's point there, at the figure's height.
struct Pose {
  Vector3 feet;
  Vector3 lift;  // the feet above the follower's place on the path
  const eng::SplineComputer* path = nullptr;
  double percent = 0.0;
  float verticalSpeed = 0.0f;
  bool grounded = false;
  bool climbing = false;
  // The turning crosses of the level.
  const std::vector<eng::Ref<ObstacleRotate>>* rotators = nullptr;

  Vector3 At(float d) const {
    if (d <= 0.0f) return feet;
    return path->EvaluatePosition(path->Travel(percent, d)) + lift;
  }
};

bool CurrentPose(Pose& pose) {
  PlayerScript* player = PlayerScript::scr;
  GameManager* gm = GameManager::scr;
  if (!player || !player->tr || !gm || !gm->splineFollower || !gm->splineComputer) return false;
  pose.feet = player->tr->position();
  pose.path = gm->splineComputer;
  pose.percent = gm->splineFollower->percent();
  pose.lift = pose.feet - gm->splineFollower->transform()->position();
  pose.verticalSpeed = player->rb ? player->rb->velocity().y : 0.0f;
  pose.grounded = player->isGrounded();
  pose.climbing = player->isClimbing();
  return true;
}

// A turning cross sweeps a whole disc: the figure must pass above all of it, whatever the
// arms' angle is at the moment the rays look.
struct Disc {
  float along;  // path distance from the figure to the hub (negative: behind)
  float top;    // the highest its arms reach
  float radius;
};

bool OnRotator(const eng::Collider* c) {
  return c && c->gameObject() && c->gameObject()->GetComponentInParent<ObstacleRotate>();
}

void DiscsNear(const Pose& p, float range, std::vector<Disc>& out) {
  out.clear();
  if (!p.rotators) return;
  for (ObstacleRotate* r : *p.rotators) {
    if (!r) continue;
    const Vector3 hub = r->transform()->position();
    if ((hub - p.feet).magnitude() > range + 4.0f) continue;
    float radius = 0.0f;
    for (eng::Transform* arm : r->transform()->children()) radius = std::max(radius, arm->localScale().y * 0.5f);
    const eng::SplineSample at = p.path->Project(hub, std::max(0.0, p.percent - 0.05), 1.0);
    const Vector3 side = at.position - hub;
    if (Vector3{side.x, 0, side.z}.magnitude() > 2.5f) continue;  // beside another stretch of the path
    const float length = static_cast<float>(p.path->CalculateLength(std::min(p.percent, at.percent), std::max(p.percent, at.percent)));
    out.push_back({at.percent >= p.percent ? length : -length, hub.y + radius, radius});
  }
}

// The first solid thing along the path between from and to (distances ahead), h above the
// figure's line; false when the way is clear. distance says how far along the path it is.
bool SolidAlong(const Pose& p, float from, float to, float h, eng::RaycastHit& hit, float& distance) {
  const Vector3 up{0, h, 0};
  // Straight pieces of a metre follow the path's gentle curves closely enough.
  for (float d = from; d < to; d += 1.0f) {
    const float next = std::min(to, d + 1.0f);
    const Vector3 a = p.At(d) + up, b = p.At(next) + up;
    const Vector3 step = b - a;
    const float length = step.magnitude();
    if (length < 1e-4f) continue;
    if (Solid(a, step / length, length, hit)) {
      distance = d + hit.distance;
      return true;
    }
  }
  return false;
}

// The nearest wall or hurdle ahead at the figure's body heights: how far, and how high its
// top stands above the feet.
bool WallAhead(const Pose& p, float& distance, float& rise) {
  bool found = false;
  distance = kLookAhead;
  for (float h : {0.12f, 0.6f, 1.1f, kBodyHeight - 0.05f}) {
    eng::RaycastHit hit;
    float at = 0.0f;
    if (!SolidAlong(p, kBodyRadius + 0.02f, distance, h, hit, at) || TagOf(hit) != "obstacle") continue;
    if (OnRotator(hit.collider)) continue;  // taken as its whole disc below
    distance = at;
    found = true;
    // Its top: straight down onto it from high above, a little past its face.
    eng::RaycastHit top;
    const Vector3 past = p.At(at + 0.25f);
    float topY = hit.point.y + 1.0f;
    if (Solid(Vector3{past.x, hit.point.y + 40.0f, past.z}, Vector3::down(), 60, top)) topY = top.point.y;
    rise = topY - p.feet.y;
  }
  static std::vector<Disc> discs;  // kept: no allocation from frame to frame
  DiscsNear(p, kLookAhead, discs);
  for (const Disc& d : discs) {
    const float edge = d.along - d.radius - kBodyRadius;
    if (edge < 0.0f || edge >= distance) continue;
    distance = edge;
    rise = d.top + 0.3f - p.feet.y;
    found = true;
  }
  return found;
}

// Where the figure comes down when it lets go here: something solid to land on (not a
// hurdle, not a gap) all along the way it falls, and nothing to run into on the way.
bool SafeToComeDown(const Pose& p) {
  eng::RaycastHit below;
  const Vector3 front = p.At(kBodyRadius + 0.05f);
  if (!Solid(front + Vector3{0, 0.3f, 0}, Vector3::down(), 60, below)) return false;
  // Its height over what is under it decides how far it travels falling.
  const float drop = std::max(0.0f, p.feet.y - below.point.y);
  const float speed = GameManager::scr ? std::max(1.0f, GameManager::scr->followerSpeed) : 6.0f;
  const float travel = speed * std::sqrt(2.0f * drop / 9.81f) + 0.9f;
  for (float d = kBodyRadius + 0.05f; d <= travel + 1e-3f; d += 0.3f) {
    // Nothing below is a gap; a hurdle below is death. Anything else solid (the track, a
    // block's top, a brick knocked off the stack) holds the figure up.
    if (!Solid(p.At(d) + Vector3{0, 0.3f, 0}, Vector3::down(), 60, below) || TagOf(below) == "obstacle") return false;
    // A hole deeper than a fall onto the next piece of track is a gap.
    if (p.feet.y - below.point.y > drop + 1.5f) return false;
  }
  for (float h : {0.12f, 0.6f, 1.1f}) {
    eng::RaycastHit hit;
    float at = 0.0f;
    if (SolidAlong(p, kBodyRadius + 0.02f, travel, h - drop, hit, at) && TagOf(hit) == "obstacle") return false;
  }
  // Not down through a turning cross's sweep.
  static std::vector<Disc> discs;
  DiscsNear(p, travel + 3.0f, discs);
  for (const Disc& d : discs)
    if (d.along + d.radius > -kBodyRadius - 0.3f && d.along - d.radius < travel + 0.3f) return false;
  return true;
}

// Track missing under the path within that distance ahead: a gap seen coming.
bool GapWithin(const Pose& p, float distance) {
  eng::RaycastHit below;
  for (float d = kBodyRadius + 0.05f; d <= kBodyRadius + distance; d += 0.3f)
    if (!Solid(p.At(d) + Vector3{0, 0.3f, 0}, Vector3::down(), 60, below)) return true;
  return false;
}

// The multiplier blocks are in sight: climb them with every brick left.
bool EndBlocksAhead(const Pose& p) {
  if (PlayerScript::onEndStair) return true;
  for (float h : {0.12f, 0.8f}) {
    eng::RaycastHit hit;
    float at = 0.0f;
    if (SolidAlong(p, kBodyRadius + 0.02f, 5.0f, h, hit, at) && (TagOf(hit) == "end" || TagOf(hit) == "EndTop"))
      return true;
  }
  return false;
}

// A trampoline before what is ahead, or under the feet: it launches the figure over it.
bool TrampolineAhead(const Pose& p, float before) {
  float distance = 0.0f;
  for (float d = 0.0f; d <= before; d += 0.4f)
    if (TriggerAhead(p.At(d) + Vector3{0, 1.0f, 0}, Vector3::down(), 1.6f, "Trampolin", distance)) return true;
  return false;
}

// Gems floating above the figure's head just ahead, out of reach without a staircase.
bool GemsOverhead(const Pose& p) {
  constexpr float kFrom = 6.0f, kHead = kBodyHeight + 0.2f;
  float distance = 0.0f;
  for (float d : {0.5f, 1.5f, 2.5f})
    if (TriggerAhead(p.At(d) + Vector3{0, kFrom, 0}, Vector3::down(), kFrom - kHead, "Gem", distance)) return true;
  return false;
}

}  // namespace

PlayerSkill PlayerSkill::Novice() {
  // Sees walls coming and holds early (bricks go before the wall), reacts slowly and
  // unevenly, lets go too soon one hold in ten, and likes gems.
  return {.anticipation = 0.45f, .pressReaction = 0.25f, .releaseReaction = 0.3f, .timingNoise = 0.15f,
          .earlyRelease = 0.1f, .gemReach = 0.5f};
}

PlayerSkill PlayerSkill::Average() {
  return {.anticipation = 0.3f, .pressReaction = 0.2f, .releaseReaction = 0.2f, .timingNoise = 0.1f,
          .earlyRelease = 0.04f, .gemReach = 0.3f};
}

PlayerSkill PlayerSkill::Expert() {
  return {.anticipation = 0.15f, .pressReaction = 0.12f, .releaseReaction = 0.1f, .timingNoise = 0.03f,
          .earlyRelease = 0.0f, .gemReach = 0.1f};
}

std::optional<PlayerSkill> PlayerSkill::Named(const std::string& name) {
  if (name == "novice") return Novice();
  if (name == "average") return Average();
  if (name == "expert") return Expert();
  return std::nullopt;
}

Autopilot::Autopilot(const PlayerSkill& skill, std::uint32_t seed) : skill_(skill) {
  // Its own generator: drawing from the game's would change what the game draws next.
  std::seed_seq seq{seed, 0x51ab1e5u};
  dice_.seed(seq);
}

float Autopilot::Delay(float mean) {
  if (skill_->timingNoise <= 0.0f) return std::max(0.0f, mean);
  return std::max(0.0f, mean + std::normal_distribution<float>(0.0f, skill_->timingNoise)(dice_));
}

bool Autopilot::Chance(float p) { return p > 0.0f && std::uniform_real_distribution<float>(0.0f, 1.0f)(dice_) < p; }

bool Autopilot::GemsAbove() const {
  Pose p;
  // Gems over a trampoline's arc are the pad's to bring in: nobody climbs for them.
  return CurrentPose(p) && (p.grounded || p.climbing) && GemsOverhead(p) && !TrampolineAhead(p, 4.0f);
}

bool Autopilot::HumanHold(double now, bool wanted) {
  const PlayerSkill& s = *skill_;
  // Gems overhead tempt once per sighting; the climb for them lasts while they are in sight.
  const bool gems = GameManager::brickCount > 0 && GemsAbove();
  if (gems != gemsInSight_) reaching_ = gems && Chance(s.gemReach);
  gemsInSight_ = gems;
  wanted = wanted || reaching_;

  if (wanted != wanted_) {
    wanted_ = wanted;
    actAt_ = now + Delay(wanted ? s.pressReaction : s.releaseReaction);
    earlyAt_ = wanted && Chance(s.earlyRelease)
                   ? actAt_ + std::uniform_real_distribution<double>(0.05, 0.4)(dice_)
                   : -1.0;
  }
  bool hold = holding_;
  if (actAt_ >= 0.0 && now >= actAt_) {
    hold = wanted_;
    actAt_ = -1.0;
  }
  if (hold && earlyAt_ >= 0.0 && now >= earlyAt_) {
    // Let go too soon; the danger still ahead brings the finger back after a reaction.
    hold = false;
    earlyAt_ = -1.0;
    actAt_ = now + Delay(s.pressReaction);
  }
  return hold;
}

Autopilot::HoldFor Autopilot::WhyHold(float lead) {
  if (GameManager::brickCount <= 0) return HoldFor::Nothing;
  FindRotators();
  Pose p;
  if (!CurrentPose(p)) return HoldFor::Nothing;
  p.rotators = &rotators_;
  // The multiplier blocks show once the end is near: then every brick goes into the climb.
  if (GameManager::scr->activated && EndBlocksAhead(p)) return HoldFor::EndBlocks;
  // Flying up off a trampoline: a staircase now would only stop the flight.
  if (!p.grounded && !p.climbing && p.verticalSpeed > 0.5f) return HoldFor::Nothing;
  float distance = 0.0f, rise = 0.0f;
  const bool wall = WallAhead(p, distance, rise);
  // Steps enough to stand above the wall, and the run they take.
  HoldFor why = HoldFor::Nothing;
  if (wall && rise > 0.05f && distance <= std::ceil((rise + 0.25f) / kRisePerStep) * kRunPerStep + kReactionRun + lead)
    why = HoldFor::Wall;
  else if (GapWithin(p, lead))
    why = HoldFor::Gap;
  else if (!SafeToComeDown(p))
    why = HoldFor::Landing;
  // A trampoline on the way launches the figure over it without a brick.
  if (why != HoldFor::Nothing && TrampolineAhead(p, wall ? distance : 2.0f)) return HoldFor::Nothing;
  return why;
}

void Autopilot::FindRotators() {
  if (rotatorsFound_ || !SA::Hide::isGame) return;
  rotators_.clear();
  for (ObstacleRotate* r : eng::World::Current().FindObjectsOfType<ObstacleRotate>(true)) rotators_.emplace_back(r);
  rotatorsFound_ = true;
}

void Autopilot::Step() {
  const double now = eng::Time::unscaledTime;
  if (tapUpPending_) {
    eng::Input::PointerUp(pointer_);
    tapUpPending_ = false;
    return;
  }
  if (eng::GameObject* alert = ShownAlert()) {
    PlayAlert(now, alert);
    return;
  }
  if (PlayAd()) return;
  if (scene_.get() != GameScript::scr) {
    // A new scene: whatever the finger did belongs to the old one.
    scene_ = GameScript::scr;
    sceneSince_ = now;
    panel_ = nullptr;
    rotatorsFound_ = false;
    wanted_ = reaching_ = gemsInSight_ = endSeen_ = false;
    actAt_ = earlyAt_ = -1.0;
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

bool Autopilot::PlayAd() {
  const eng::AdMediation::OnScreen ad = eng::AdMediation::onScreen();
  if (!ad.fullscreen) {
    closeSeenFor_ = -1.0f;
    return false;
  }
  if (holding_) Release();
  // A video it asked to see for the revive plays to its end; any other ad is closed as soon
  // as it lets itself be.
  const bool waitsForReward = ad.kind == eng::AdKind::Rewarded && ad.elapsed < ad.length;
  if (!ad.closeShown || waitsForReward) return true;
  // The game is held behind the ad, so its clock stands: the frames count the pause instead.
  if (closeSeenFor_ < 0.0f) closeSeenFor_ = 0.0f;
  closeSeenFor_ += eng::Time::unscaledDeltaTime;
  if (closeSeenFor_ >= lookTime) {
    Tap(ad.closeButton.center());
    closeSeenFor_ = -1.0f;
  }
  return true;
}

void Autopilot::PlayMenu(double now) {
  if (now - sceneSince_ < lookTime) return;
  eng::Vector2 p;
  if (FreeScreenPoint(p)) Tap(p);
}

void Autopilot::PlayRun() {
  if (!endSeen_) {
    Pose p;
    if (GameManager::scr && GameManager::scr->activated && CurrentPose(p) && EndBlocksAhead(p)) {
      endSeen_ = true;
      bricksAtEnd = GameManager::brickCount;
    }
  }
  bool hold = false;
  if (!skill_) {
    hold = WantsToHold();
  } else {
    const float speed = GameManager::scr ? GameManager::scr->followerSpeed : 6.0f;
    hold = HumanHold(eng::Time::unscaledTime, WantsToHold(skill_->anticipation * speed));
  }
  if (hold && !holding_) {
    eng::Vector2 p;
    if (FreeScreenPoint(p)) Press(p);
  } else if (!hold && holding_) {
    Release();
  }
}

void Autopilot::PlayPanel(double now, eng::GameObject* panel) {
  if (panel_.get() != panel) {
    panel_ = panel;
    panelSince_ = now;
    if (panel == scene_->currentVersion.losePanel) {
      // Losses in a row on the same level.
      lossesHere_ = Values::currentLevel == lostLevel_ ? lossesHere_ + 1 : 1;
      lostLevel_ = Values::currentLevel;
    }
  }
  if (now - panelSince_ < lookTime) return;
  eng::Vector2 p;
  // A level lost again is worth a video for the revive, when one is offered.
  if (lossesHere_ >= 2 && panel == scene_->currentVersion.losePanel && ButtonCentre(panel, kReviveButton, p)) {
    lossesHere_ = 0;
    Tap(p);
    return;
  }
  // On to the next level, or another go at this one; a video offer is declined once the
  // decline shows.
  for (const char* name : {kContinueButton, kRetryButton, kNoThanksButton})
    if (ButtonCentre(panel, name, p)) {
      Tap(p);
      return;
    }
}

void Autopilot::PlayAlert(double now, eng::GameObject* alert) {
  if (alert_.get() != alert) {
    alert_ = alert;
    alertSince_ = now;
  }
  eng::Vector2 p;
  // Read it, then agree.
  if (now - alertSince_ >= lookTime && ButtonCentre(alert, kAlertPositiveButton, p)) Tap(p);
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
