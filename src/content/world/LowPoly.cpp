// Building the faceted scenery meshes.
#include "content/world/LowPoly.h"

#include <cmath>
#include <vector>

#include "content/world/SceneLight.h"
#include "platform/math/Mathf.h"

namespace content {

using eng::Color;
using eng::Vector3;

namespace {

// Darker, for the faces that turn away from the sky.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

// Each call advances the state once, even when lo equals hi, so the number and order of calls fix
// every later value. An extra call in a mesh builder reshapes whatever is drawn after it.
float Scatter::Range(float lo, float hi) {
  // xorshift32: small, fast and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the quotient stays below 1: a state of 0x80000000
  // gives 0.5, the middle of the range.
  return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

// Every face gets three vertices of its own with one normal and colour; sharing them between faces
// would lose the flat shading. Only the side that outward points to matters, not its length.
void LowPoly::Triangle(Vector3 a, Vector3 b, Vector3 c, Color col, Vector3 outward) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  // Faces with almost no area have no usable normal and are dropped before normalising. Prism
  // relies on this when rBottom is 0, as b0 and b1 then coincide.
  if (n.sqrMagnitude() < 1e-12f) return;
  if (Vector3::Dot(n, outward) < 0) {
    // Swapping two corners reverses the winding, so the normal is flipped along with it.
    std::swap(b, c);
    n = n * -1.0f;
  }
  n = n.normalized();
  // The four vertex arrays grow in step, which lets Finish pair normals[i] with colors[i].
  const auto first = static_cast<std::uint32_t>(mesh_->vertices.size());
  for (const Vector3& p : {a, b, c}) {
    mesh_->vertices.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->uv.push_back({0, 0});
    mesh_->colors.push_back(col);
  }
  tris_.insert(tris_.end(), {first, first + 1, first + 2});
}

void LowPoly::Prism(Vector3 base, float rBottom, float rTop, float height, int sides, Color side, Color top, float turn,
                    bool topCap) {
  const Vector3 apex = base + Vector3{0, height, 0};
  const Vector3 middle = base + Vector3{0, height * 0.5f, 0};
  // Corner number sides comes back round to corner 0, which closes the ring.
  auto corner = [&](int i, float r, float y) {
    const float a = turn + 2.0f * eng::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
    return base + Vector3{r * std::cos(a), y, r * std::sin(a)};
  };
  for (int i = 0; i < sides; ++i) {
    Vector3 b0 = corner(i, rBottom, 0), b1 = corner(i + 1, rBottom, 0);
    Vector3 t0 = corner(i, rTop, height), t1 = corner(i + 1, rTop, height);
    // From the middle of the axis to the middle of the wall; with y removed it points straight
    // outward however much the wall tapers.
    Vector3 out = (b0 + b1 + t0 + t1) * 0.25f - middle;
    out.y = 0;
    Triangle(b0, b1, t1, side, out);
    // With rTop 0 both top corners meet at the apex, so the triangle above already completes the
    // wall and there is no top to close.
    if (rTop > 0) {
      Triangle(b0, t1, t0, side, out);
      if (topCap) Triangle(apex, t0, t1, top, Vector3::up());
    }
    if (rBottom > 0) Triangle(base, b0, b1, Shade(side, 0.8f), Vector3::down());
  }
}

void LowPoly::Tiers(float radius, const std::vector<float>& heights, const std::vector<Color>& bands, Color top,
                    int sides, float shrinkLo, float shrinkHi, float twist, Scatter& scatter) {
  float r = radius, y = 0;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    // Each tier starts at the radius the last one ended on: from 10, shares of 0.8 and 0.9 give 8
    // and then 7.2.
    const float narrower = r * scatter.Range(shrinkLo, shrinkHi);
    // Bands repeat when there are more tiers than colours, so bands must not be empty. Each tier
    // has its own turn, so its corners need not line up with those below; the caps close the
    // ledges this leaves.
    Prism({0, y, 0}, r, narrower, heights[i], sides, bands[i % bands.size()], top, scatter.Range(0, twist));
    y += heights[i];
    r = narrower;
  }
}

void LowPoly::Box(Vector3 c, Vector3 s, Color side, Color top) {
  const Vector3 h = s * 0.5f;
  const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : axes) {
    // Up crossed with a vertical normal is zero, so the top and bottom faces take the x axis
    // instead.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3::Cross(Vector3::up(), n);
    Vector3 v = Vector3::Cross(n, u);
    // With a and b at -1 or 1 the sum is a corner of a cube reaching 1 each way, which the half
    // size h then scales to the box.
    auto at = [&](float a, float b) { return c + Vector3::Scale(n + u * a + v * b, h); };
    const Color col = n.y > 0.5f ? top : n.y < -0.5f ? Shade(side, 0.7f) : side;
    Triangle(at(-1, -1), at(1, -1), at(1, 1), col, n);
    Triangle(at(-1, -1), at(1, 1), at(-1, 1), col, n);
  }
}

void LowPoly::Blob(Vector3 centre, Vector3 r, int segments, int rings, Color col, Color under, Scatter* scatter,
                   float rough) {
  // A grid of corners over the ball, each pushed by its own amount; the poles are shared.
  std::vector<Vector3> grid(static_cast<std::size_t>((rings + 1) * segments));
  for (int j = 0; j <= rings; ++j) {
    // Latitude from the bottom pole to the top one: four rings give -90, -45, 0, 45 and 90
    // degrees.
    const float t = eng::Mathf::PI * static_cast<float>(j) / static_cast<float>(rings) - eng::Mathf::PI * 0.5f;
    // Drawn for every row, though only the pole rows use it, so it is part of the number sequence
    // that shapes the ball. At a pole all segments need the same push, or their corners would come
    // apart.
    const float poleBump = scatter ? 1.0f + scatter->Range(-rough, rough) : 1.0f;
    for (int i = 0; i < segments; ++i) {
      // Odd rows are turned by half a segment, which staggers the facets.
      const float a = 2.0f * eng::Mathf::PI * (static_cast<float>(i) + 0.5f * static_cast<float>(j % 2)) /
                      static_cast<float>(segments);
      const bool pole = j == 0 || j == rings;
      const float k = pole ? poleBump : (scatter ? 1.0f + scatter->Range(-rough, rough) : 1.0f);
      Vector3 d{std::cos(t) * std::cos(a), std::sin(t), std::cos(t) * std::sin(a)};
      grid[static_cast<std::size_t>(j * segments + i)] = centre + Vector3::Scale(d, r) * k;
    }
  }
  // The modulo joins the last segment to the first.
  auto at = [&](int j, int i) { return grid[static_cast<std::size_t>(j * segments + (i % segments))]; };
  for (int j = 0; j < rings; ++j) {
    const float y = static_cast<float>(j) / static_cast<float>(rings - 1 > 0 ? rings - 1 : 1);
    // The under colour fades out before the top: with four rings the blend is 0, 0.53, 1 and 1
    // from the bottom up.
    const Color c = Color::Lerp(under, col, std::min(1.0f, y * 1.6f));
    for (int i = 0; i < segments; ++i) {
      Vector3 a = at(j, i), b = at(j, i + 1), p = at(j + 1, i), q = at(j + 1, i + 1);
      // The way from the centre to the face's middle serves as outward, which holds while rough
      // stays well below 1.
      Triangle(a, b, q, c, (a + b + q) * (1.0f / 3.0f) - centre);
      Triangle(a, q, p, c, (a + q + p) * (1.0f / 3.0f) - centre);
    }
  }
}

void LowPoly::Terrain(Vector3 centre, float size, int cells, float bump, Color col, Color alt, Scatter& scatter) {
  const int n = cells + 1;
  // Cells look up their corners here, so neighbours share the same heights and the ground has no
  // gaps.
  std::vector<Vector3> grid(static_cast<std::size_t>(n * n));
  const float step = size / static_cast<float>(cells);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      grid[static_cast<std::size_t>(z * n + x)] =
          centre + Vector3{static_cast<float>(x) * step - size * 0.5f, scatter.Range(-bump, bump),
                           static_cast<float>(z) * step - size * 0.5f};
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      auto g = [&](int dx, int dz) { return grid[static_cast<std::size_t>((z + dz) * n + x + dx)]; };
      // The two halves of a cell take opposite colours, and the order swaps from cell to cell like
      // a chequerboard.
      Triangle(g(0, 0), g(1, 0), g(1, 1), (x + z) % 2 ? col : alt, Vector3::up());
      Triangle(g(0, 0), g(1, 1), g(0, 1), (x + z) % 2 ? alt : col, Vector3::up());
    }
}

// Bakes the light into the vertex colours, hands the mesh over and leaves the builder empty for
// another one.
eng::MeshPtr LowPoly::Finish(const char* name) {
  const Color ambient = SceneLight::Ambient(), sun = SceneLight::Sun() * SceneLight::kSunIntensity;
  for (std::size_t i = 0; i < mesh_->colors.size(); ++i) {
    const Vector3 n = mesh_->normals[i];
    // Two tones as the toon light has them, the step set by how much a face looks up.
    const float lit = eng::Mathf::SmoothStep(0.0f, 1.0f, (n.y + 0.25f) / 0.5f);
    // A faint difference between a face and its neighbours keeps the facets apart.
    const float facet = 1.0f + 0.05f * std::cos(3.0f * std::atan2(n.z, n.x));
    // Faces with n.y at -0.25 or less get the ambient colour alone, those at 0.25 or more the full
    // sun as well, and an upright wall half of it.
    const Color light{ambient.r + sun.r * lit, ambient.g + sun.g * lit, ambient.b + sun.b * lit, 1};
    mesh_->colors[i] = Shade(mesh_->colors[i] * light, facet);
  }
  mesh_->name = name;
  mesh_->SetTriangles(std::move(tris_));
  mesh_->RecalculateBounds();
  auto done = mesh_;
  // A fresh mesh keeps later faces out of the one being returned. The index list was moved from,
  // so it is cleared to a known empty state too.
  mesh_ = std::make_shared<eng::Mesh>();
  tris_.clear();
  return done;
}

}  // namespace content
