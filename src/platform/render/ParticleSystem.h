// Particle effects: camera-facing billboards emitted over time and in bursts, moving
// under their own speed and gravity, growing or shrinking and fading as they age.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace eng {

struct MinMaxCurve {
  float min = 1, max = 1;
};

class ParticleSystem : public Behaviour, public SpriteDrawer {
 public:
  enum class Shape { Sphere, Hemisphere, Cone };
  struct Burst {
    float time;  // seconds into each cycle
    int count;
  };

  // How it runs.
  float duration = 1.0f;  // one cycle, in seconds
  bool loop = true;
  bool playOnAwake = true;
  int maxParticles = 500;
  bool worldSpace = true;  // false: particles move with the object

  // What each particle starts with.
  MinMaxCurve startLifetime{1.0f, 1.0f};
  MinMaxCurve startSpeed{2.0f, 4.0f};
  MinMaxCurve startSize{0.2f, 0.4f};
  Color startColor = Color::white();
  Color startColor2 = Color::white();  // each particle takes a colour between the two
  float gravityModifier = 0.0f;        // times 9.81 downwards
  float drag = 0.0f;                   // fraction of speed lost per second

  // Emission and shape.
  float rateOverTime = 10.0f;
  std::vector<Burst> bursts;
  Shape shape = Shape::Sphere;
  float radius = 0.5f;
  float coneAngle = 25.0f;  // degrees from the object's up axis

  // Over the lifetime: size times this at the end, and the alpha at the end.
  float endSizeFactor = 1.0f;
  float endAlpha = 0.0f;
  bool additive = false;
  TexturePtr texture;  // null: a soft round dot

  // Play and Stop reach the effects on child objects too, as one effect is often several.
  void Play(bool withChildren = true);
  // Stops emitting; what is alive fades out unless cleared.
  void Stop(bool clear = false, bool withChildren = true);
  void Emit(int count);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  // Playing, or still showing particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Where the live particles are (world space, or local when not worldSpace).
  void GetPositions(std::vector<Vector3>& out) const {
    out.clear();
    for (const Particle& p : particles_) out.push_back(p.position);
  }
  void SetSeed(std::uint32_t seed) { rng_.seed(seed); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Vector3 sortPosition() const override;
  void Draw(SpriteBatchContext& ctx) override;

  // The shared soft dot texture.
  static const TexturePtr& DefaultTexture();

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size;
    Color color;
  };

  float Range(MinMaxCurve c);
  void Simulate(float dt);

  std::vector<Particle> particles_;
  std::vector<SpriteVertex> quads_;
  std::minstd_rand rng_{12345};
  bool playing_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::size_t nextBurst_ = 0;
  RenderSystem* renderer_ = nullptr;  // the world's, taken as it is enabled
};

}  // namespace eng
