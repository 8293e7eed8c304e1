// Particle emission, motion and billboards.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {

// Runs particle effects on the CPU and turns the living particles into camera-facing quads. Play
// resets the clock, the emission debt and the burst cursor; Update then hands the frame's time to
// Simulate, which emits through Emit, moves the particles and drops the expired ones. Enabling
// registers the object with the world's RenderSystem, which calls Draw, and disabling takes it out
// again. Random values all come from rng_, so the order of the draws decides what a seed gives.
const TexturePtr& ParticleSystem::DefaultTexture() {
  static const TexturePtr dot = [] {
    const int n = 64;
    auto t = std::make_shared<Texture>(n, n);
    t->name = "particle dot";
    t->wrapMode = TextureWrapMode::Clamp;
    t->filterMode = FilterMode::Trilinear;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Texel centres mapped to -1..1: column 0 gives -0.984 and column 63 gives 0.984, so the
        // dot is symmetric.
        float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // A solid middle with a soft rim reads as a puff at any size.
        float a = std::clamp((1.0f - d) / 0.45f, 0.0f, 1.0f);
        // Smoothstep of the rim: opaque up to d = 0.55, half at 0.775, clear from 1 outwards.
        t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
      }
    return t;
  }();
  return dot;
}

float ParticleSystem::Range(MinMaxCurve c) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  return c.min + (c.max - c.min) * u(rng_);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  renderer_ = &gameObject()->world().GetSystem<RenderSystem>();
  renderer_->Add(this);
}
void ParticleSystem::OnDisable() {
  if (auto* rs = gameObject()->world().FindSystem<RenderSystem>()) rs->Remove(this);
}

namespace {

// Every effect on the objects below (inactive ones too), walked in place: playing an effect
// is a gameplay moment (a landing, a pickup) and allocates nothing.
template <class Fn>
void ForEachChildEffect(const Transform& t, Fn&& fn) {
  for (Transform* c : t.children()) {
    for (const auto& b : c->gameObject()->behaviours())
      if (auto* ps = As<ParticleSystem>(b.get()); ps && ps->alive()) fn(*ps);
    ForEachChildEffect(*c, fn);
  }
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
  // The walk already reaches every depth, so a child is told not to walk again. It comes before
  // the playing_ test, so children start even if this effect is running.
  if (withChildren) ForEachChildEffect(*transform(), [](ParticleSystem& child) { child.Play(false); });
  if (playing_) return;
  playing_ = true;
  // Simulate stops at the first burst that is not yet due, which needs them in time order.
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
  if (withChildren) ForEachChildEffect(*transform(), [clear](ParticleSystem& child) { child.Stop(clear, false); });
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (renderer_ && !renderer_->drawn) return;  // nobody would ever see them
  const Transform& t = *transform();
  // In world space the object's pose is baked in at birth, so particles stay behind when it moves.
  const Vector3 origin = worldSpace ? t.position() : Vector3{};
  const Quaternion rot = worldSpace ? t.rotation() : Quaternion::identity();
  std::uniform_real_distribution<float> u(-1.0f, 1.0f), u01(0.0f, 1.0f);
  // The cap cuts a request short: with 498 alive and a maximum of 500, Emit(10) adds two.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vector3 dir;
    if (shape == Shape::Cone) {
      // The square root keeps directions from crowding round the axis: a draw of 0.25 gives half
      // the cone angle.
      float a = coneAngle * Mathf::Deg2Rad * std::sqrt(u01(rng_)), turn = 2 * Mathf::PI * u01(rng_);
      dir = {std::sin(a) * std::cos(turn), std::cos(a), std::sin(a) * std::sin(turn)};
    } else {
      // Points outside the unit ball are drawn again, so the cube's corners get no extra share;
      // those near zero would not normalise well.
      do dir = {u(rng_), u(rng_), u(rng_)};
      while (dir.sqrMagnitude() > 1.0f || dir.sqrMagnitude() < 1e-4f);
      dir = dir.normalized();
      if (shape == Shape::Hemisphere) dir.y = std::fabs(dir.y);
    }
    dir = rot * dir;
    Particle p;
    p.position = origin + dir * (radius * u01(rng_));
    p.velocity = dir * Range(startSpeed);
    p.age = 0;
    // The floor keeps age / lifetime in Draw finite.
    p.lifetime = std::max(0.01f, Range(startLifetime));
    p.size = Range(startSize);
    p.color = Color::Lerp(startColor, startColor2, u01(rng_));
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (playing_) {
    time_ += dt;
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) Emit(bursts[nextBurst_].count);
    emitDebt_ += rateOverTime * dt;
    // The fraction is carried over: 10 a second at 0.016 s owes 0.16 a frame, so the first
    // particle comes on the seventh.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (time_ >= duration) {
      if (loop) {
        // The overshoot counts toward the new cycle: 1.02 of 1.0 leaves 0.02, and bursts due by
        // then fire now.
        time_ = std::fmod(time_, std::max(duration, 1e-3f));
        nextBurst_ = 0;
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) Emit(bursts[nextBurst_].count);
      } else {
        playing_ = false;
      }
    }
  }
  const Vector3 gravity{0, -9.81f * gravityModifier, 0};
  // Clamped so that strong drag stops a particle instead of turning it round: drag 5 over 0.3 s
  // would give -0.5.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Vector3 ParticleSystem::sortPosition() const { return transform()->position(); }

void ParticleSystem::Draw(SpriteBatchContext& ctx) {
  if (particles_.empty()) return;
  quads_.clear();
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    // Half the side, as corners are measured from the centre: size 0.4 growing to double is 0.3 at
    // mid-life.
    float s = p.size * (1.0f + (endSizeFactor - 1.0f) * t) * 0.5f;
    Color c = p.color;
    c.a *= 1.0f + (endAlpha - 1.0f) * t;
    Vector3 r = ctx.cameraRight * s, u = ctx.cameraUp * s;
    Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
      quads_.push_back({corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
  }
  const Matrix4x4 model = worldSpace ? Matrix4x4::identity() : transform()->localToWorldMatrix();
  RenderSystem::DrawSprites(ctx, quads_, ctx.device.Upload(texture ? texture : DefaultTexture()), false, additive, model);
}

}  // namespace eng
