// The squared Euclidean distance transform, one dimension at a time.
#include "platform/render/DistanceField.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr float kFar = 1e20f;

// In place: f[i] becomes min over j of (i - j)^2 + f[j].
void Transform1D(std::vector<float>& f, int n, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s;
    for (;;) {
      const int p = v[static_cast<std::size_t>(k)];
      s = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) - (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
          static_cast<float>(2 * q - 2 * p);
      if (s > z[static_cast<std::size_t>(k)] || k == 0) break;
      --k;
    }
    if (s <= z[static_cast<std::size_t>(k)]) {
      // Only reachable with k == 0: the new parabola replaces the first one.
      v[0] = q;
      z[0] = -std::numeric_limits<float>::infinity();
      z[1] = std::numeric_limits<float>::infinity();
      continue;
    }
    ++k;
    v[static_cast<std::size_t>(k)] = q;
    z[static_cast<std::size_t>(k)] = s;
    z[static_cast<std::size_t>(k) + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q)) ++k;
    const int p = v[static_cast<std::size_t>(k)];
    d[static_cast<std::size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
  }
  for (int q = 0; q < n; ++q) f[static_cast<std::size_t>(q)] = d[static_cast<std::size_t>(q)];
}

// Squared distance from each pixel to the nearest pixel where seed is true.
std::vector<float> SquaredDistanceTo(const std::vector<bool>& seed, int w, int h) {
  const int n = w > h ? w : h;
  std::vector<float> grid(static_cast<std::size_t>(w) * h), f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n)),
      z(static_cast<std::size_t>(n) + 1);
  std::vector<int> v(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = seed[i] ? 0.0f : kFar;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y) * w + x];
    Transform1D(f, h, d, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = f[static_cast<std::size_t>(y)];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[static_cast<std::size_t>(x)] = grid[static_cast<std::size_t>(y) * w + x];
    Transform1D(f, w, d, v, z);
    for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y) * w + x] = f[static_cast<std::size_t>(x)];
  }
  return grid;
}

}  // namespace

std::vector<float> SignedDistance(const std::uint8_t* coverage, int w, int h) {
  std::vector<bool> inside(static_cast<std::size_t>(w) * h), outside(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < inside.size(); ++i) {
    inside[i] = coverage[i] >= 128;
    outside[i] = !inside[i];
  }
  std::vector<float> toInside = SquaredDistanceTo(inside, w, h), toOutside = SquaredDistanceTo(outside, w, h);
  std::vector<float> out(inside.size());
  // Half a pixel either way puts the outline between the last inside and first outside pixel.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = inside[i] ? std::sqrt(toOutside[i]) - 0.5f : 0.5f - std::sqrt(toInside[i]);
  return out;
}

}  // namespace eng
