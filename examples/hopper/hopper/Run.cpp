// The run's motion, the crates ahead, and the run's end and continue.
#include "hopper/Run.h"

#include <algorithm>
#include <cmath>

#include "flow/GameScript.h"
#include "flow/RunTally.h"
#include "flow/SA.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace hopper {
namespace {

// The block is a metre cube; a crate a metre wide and as high as it was made.
constexpr float kHalf = 0.5f;

}  // namespace

LevelPlan LevelPlan::For(int level) {
  const float n = static_cast<float>(std::clamp(level, 0, 12));
  return {8.0f + 0.4f * n, 100.0f + 20.0f * n};
}

void HopperRun::Awake() {
  scr = this;
  plan = LevelPlan::For(SA::GetLevel());
  float at = kFirstCrate;
  for (eng::Transform* crate : crates) {
    PlaceCrate(crate, at);
    at += eng::Random::Range(kGapMin, kGapMax);
  }
  Place();
}

void HopperRun::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void HopperRun::StartRun() {
  running_ = true;
  startFrame_ = eng::Time::frameCount;
}

void HopperRun::Update() {
  // The tap that started the run is OnClick's, in this frame or this update; only the taps
  // after it jump.
  if (!running_ || !SA::IsGame() || eng::Time::frameCount == startFrame_) return;
  if (eng::Input::GetMouseButtonDown(0) && !eng::EventSystem::IsPointerOverGameObject() && grounded())
    jumpAsked_ = true;
}

void HopperRun::FixedUpdate() {
  if (!running_) return;
  const float dt = eng::Time::fixedDeltaTime;
  if (jumpAsked_) vy_ = kJumpSpeed;
  jumpAsked_ = false;
  x_ += plan.speed * dt;
  vy_ -= kGravity * dt;
  y_ = std::max(0.0f, y_ + vy_ * dt);
  if (y_ <= 0.0f) vy_ = std::min(vy_, 0.0f);
  // Crates left behind come round again ahead.
  for (eng::Transform* crate : crates)
    if (crate->position().x < x_ - 12.0f) PlaceCrate(crate, FarthestCrate() + eng::Random::Range(kGapMin, kGapMax));
  Place();
  SA::SetFill(std::min(1.0f, x_ / plan.distance));
  if (Hits()) {
    running_ = false;
    SA::End(false, kEndTime);
  } else if (x_ >= plan.distance) {
    running_ = false;
    SA::End(true, kEndTime);
  }
}

void HopperRun::Revive() {
  RunTally::Revived();
  for (eng::Transform* crate : crates)
    if (crate->position().x > x_ - 2.0f && crate->position().x < x_ + kGapMax)
      PlaceCrate(crate, FarthestCrate() + eng::Random::Range(kGapMin, kGapMax));
  y_ = vy_ = 0.0f;
  running_ = true;
  SA::IsGame(true);
  if (GameScript* game = GameScript::scr) {
    if (game->currentVersion.losePanel) game->currentVersion.losePanel->SetActive(false);
    game->StartGame();
  }
}

bool HopperRun::NextCrate(float& gap, float& crateHeight) const {
  bool found = false;
  for (const eng::Transform* crate : crates) {
    const float near = crate->position().x - kHalf - (x_ + kHalf);
    if (crate->position().x + kHalf < x_ - kHalf || (found && near >= gap)) continue;
    gap = near;
    crateHeight = crate->localScale().y;
    found = true;
  }
  return found;
}

void HopperRun::PlaceCrate(eng::Transform* crate, float at) {
  const float h = eng::Random::Range(0.8f, 1.4f);
  crate->SetLocalScale({1.0f, h, 1.0f});
  crate->SetPosition({at, h * 0.5f, 0.0f});
}

float HopperRun::FarthestCrate() const {
  float far = x_;
  for (const eng::Transform* crate : crates) far = std::max(far, crate->position().x);
  return far;
}

bool HopperRun::Hits() const {
  for (const eng::Transform* crate : crates) {
    const float cx = crate->position().x, h = crate->localScale().y;
    if (x_ + kHalf > cx - kHalf && x_ - kHalf < cx + kHalf && y_ < h) return true;
  }
  return false;
}

void HopperRun::Place() {
  if (block) block->SetPosition({x_, y_ + kHalf, 0.0f});
  if (ground) ground->SetPosition({x_ + 20.0f, -10.0f, 0.0f});
  const float first = std::floor(x_ / kStripeGap) * kStripeGap - 2.0f * kStripeGap;
  for (std::size_t i = 0; i < stripes.size(); ++i)
    stripes[i]->SetPosition({first + kStripeGap * static_cast<float>(i), 0.01f, -1.5f});
  // Behind and to the side, the block left of the middle so more of what comes is in sight.
  if (camera) camera->SetPosition({x_ + 3.0f, 4.0f, -18.0f});
}

}  // namespace hopper
