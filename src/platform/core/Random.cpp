// Random numbers from one seeded Mersenne twister, so a seed reproduces a whole run.
#include "platform/core/Random.h"

#include <random>
#include <sstream>

namespace eng {
namespace {

std::mt19937& engine() {
  static std::mt19937 e(Random::kDefaultSeed);
  return e;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { engine().seed(seed); }

std::uint64_t Random::StateHash() {
  // The generator's whole state, as its own text form writes it; only asked for now and then.
  std::ostringstream text;
  text << engine();
  std::uint64_t h = 14695981039346656037ull;
  for (char c : text.str()) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(engine());
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  return static_cast<float>(engine()() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    if (p.sqrMagnitude() > 1e-4f) return p.normalized();
  }
}

}  // namespace eng
