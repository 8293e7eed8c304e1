// Shake envelopes, the noise they follow, and laying the offset over the game's placement.
#include "platform/device/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

// One-dimensional gradient noise: a smooth curve through zero at every whole number with a
// hashed slope there. Roughly -1..1, continuous, the same for the same input.
float Gradient(std::int32_t i) {
  auto h = static_cast<std::uint32_t>(i) * 0x27d4eb2du;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

float Noise(float x) {
  const float cell = std::floor(x);
  const float f = x - cell;
  const auto i = static_cast<std::int32_t>(cell);
  const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  const float a = Gradient(i) * f, b = Gradient(i + 1) * (f - 1.0f);
  return 2.0f * (a + (b - a) * fade);
}

bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

CameraShaker* CameraShaker::Instance() {
  if (!World::HasCurrent()) return nullptr;
  auto* system = World::Current().FindSystem<CameraShakeSystem>();
  return system ? system->last() : nullptr;
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
  Shake s{magnitude, std::max(0.0f, roughness), std::max(0.0f, fadeIn), std::max(0.0f, fadeOut)};
  if (s.fadeIn <= 0.0f) {
    s.fade = 1.0f;
    s.fadingIn = false;
  }
  // Each shake walks its own stretch of noise; counting keeps runs repeatable without
  // drawing on the gameplay random numbers.
  s.seed = 137.31f * float(++started_);
  shakes_.push_back(s);
}

void CameraShaker::Apply(float dt) {
  if (shakes_.empty()) {
    if (applied_) Restore();
    return;
  }
  Transform& t = *transform();
  // Whatever the game wrote since our last frame is the new placement to shake around;
  // if it wrote nothing, the placement is still the one from before our offset.
  if (!applied_ || !t.localPosition().ExactlyEquals(writtenPosition_)) basePosition_ = t.localPosition();
  if (!applied_ || !Same(t.localRotation(), writtenRotation_)) baseRotation_ = t.localRotation();

  Vector3 pos, rot;
  for (Shake& s : shakes_) {
    if (s.fadingIn) {
      s.fade = std::min(1.0f, s.fade + (s.fadeIn > 0.0f ? dt / s.fadeIn : 1.0f));
      s.fadingIn = s.fade < 1.0f;
    } else {
      s.fade = s.fadeOut > 0.0f ? std::max(0.0f, s.fade - dt / s.fadeOut) : 0.0f;
    }
    s.tick += dt * s.roughness;
    const float amount = s.magnitude * s.fade;
    const Vector3 n{Noise(s.tick + s.seed), Noise(s.tick + s.seed + 31.7f), Noise(s.tick + s.seed + 63.1f)};
    pos += Vector3::Scale(n, positionInfluence) * amount;
    rot += Vector3::Scale(n, rotationInfluence) * amount;
  }
  std::erase_if(shakes_, [](const Shake& s) { return !s.fadingIn && s.fade <= 0.0f; });

  appliedPosition_ = pos;
  appliedRotation_ = rot;
  t.SetLocalPositionAndRotation(basePosition_ + pos, baseRotation_ * Quaternion::Euler(rot));
  // Kept as the transform stores them (it normalises rotations), to recognise them next frame.
  writtenPosition_ = t.localPosition();
  writtenRotation_ = t.localRotation();
  applied_ = true;
}

void CameraShaker::Restore() {
  Transform& t = *transform();
  // Only undo our own offset: a placement the game wrote since stays.
  if (t.localPosition().ExactlyEquals(writtenPosition_)) t.SetLocalPosition(basePosition_);
  if (Same(t.localRotation(), writtenRotation_)) t.SetLocalRotation(baseRotation_);
  applied_ = false;
  appliedPosition_ = appliedRotation_ = Vector3::zero();
}

void CameraShaker::OnEnable() { gameObject()->world().GetSystem<CameraShakeSystem>().Add(this); }

void CameraShaker::OnDisable() {
  gameObject()->world().GetSystem<CameraShakeSystem>().Remove(this);
  if (applied_) Restore();
  shakes_.clear();
}

void CameraShakeSystem::Remove(CameraShaker* s) { std::erase(shakers_, s); }

void CameraShakeSystem::Render() {
  for (std::size_t i = 0; i < shakers_.size(); ++i) {
    CameraShaker* s = shakers_[i];
    s->Apply(s->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
}

}  // namespace eng
