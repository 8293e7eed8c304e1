// The scenery sets, built from a few faceted meshes scattered round the levels' ground.
#include "content/world/Scenery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "content/Builders.h"
#include "content/world/LowPoly.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {
namespace {

using eng::Color;
using eng::MeshPtr;
using eng::Vector3;

Color Hsv(float h, float s, float v) { return Color::FromHSVDegrees(h, s, v); }

// The levels wind forward and to the left of the start; the scenery covers that ground and a
// margin past what the fog lets through.
constexpr float kCentreX = -80.0f, kCentreZ = 70.0f, kHalf = 260.0f;

// The vertex-coloured meshes' materials: their light is in their colours (LowPoly::Finish).
eng::MaterialPtr PaintedMaterial(const char* name, int queue) {
  auto mat = eng::MakeMaterial("Unlit", Color::white());
  mat->name = name;
  mat->SetRenderQueue(queue);
  return mat;
}

// Drawn after the level's geometry, so what the track hides is never shaded...
eng::MaterialPtr Painted() {
  static const eng::MaterialPtr m = PaintedMaterial("scenery", 2300);
  return m;
}

// ...and the floors after that, behind everything standing on them.
eng::MaterialPtr Floor() {
  static const eng::MaterialPtr m = PaintedMaterial("scenery floor", 2400);
  return m;
}

// A piece of scenery: a child showing mesh, turned about y and scaled.
void Place(eng::GameObject& root, const MeshPtr& mesh, const eng::MaterialPtr& material, Vector3 pos, float yaw,
           Vector3 scale) {
  eng::GameObject* go = Child(root, mesh->name.c_str(), pos, {0, yaw, 0});
  go->transform().SetLocalScale(scale);
  go->layer = kSceneryLayer;
  // Far below the track: the shadows of the track and the figure do not reach it, and it
  // casts on nothing the camera looks at.
  eng::MeshRenderer* r = Show(*go, mesh, material);
  r->castShadows = false;
  r->receiveShadows = false;
}

// Points spread over the scenery's square, no two closer than spacing (fewer than count
// where they will not fit), the same on every build: worked out once, as the tries are many.
const std::vector<Vector3>& Spread(std::uint32_t seed, int count, float spacing) {
  static std::map<std::tuple<std::uint32_t, int, float>, std::vector<Vector3>> done;
  const auto key = std::make_tuple(seed, count, spacing);
  if (auto it = done.find(key); it != done.end()) return it->second;
  Scatter s(seed);
  std::vector<Vector3>& points = done[key];
  for (int tries = 0; tries < count * 20 && static_cast<int>(points.size()) < count; ++tries) {
    Vector3 p{kCentreX + s.Range(-kHalf, kHalf), 0, kCentreZ + s.Range(-kHalf, kHalf)};
    bool clear = true;
    for (const Vector3& q : points)
      if ((p - q).sqrMagnitude() < spacing * spacing) {
        clear = false;
        break;
      }
    if (clear) points.push_back(p);
  }
  return points;
}

MeshPtr Ground(const char* name, float y, float bump, Color a, Color b, std::uint32_t seed) {
  LowPoly m;
  Scatter s(seed);
  m.Terrain({kCentreX, y, kCentreZ}, 2.0f * kHalf + 160.0f, 24, bump, a, b, s);
  return m.Finish(name);
}

// The height scale that makes mesh, standing at floor, reach up to top.
float Stretch(const eng::Mesh& mesh, float floor, float top) { return (top - floor) / mesh.bounds().max().y; }

// --- Islands: floating rock cones with a grass cap, trees and a boulder or two.

void RoundTree(LowPoly& m, Vector3 at, float h, Scatter& s) {
  m.Prism(at, 0.35f, 0.25f, h * 0.45f, 5, Hsv(25, 50, 45), Hsv(25, 50, 45));
  const Color leaf = s.Range(0, 1) < 0.5f ? Hsv(125, 65, 62) : Hsv(95, 60, 72);
  m.Blob(at + Vector3{0, h * 0.7f, 0}, {h * 0.38f, h * 0.34f, h * 0.38f}, 6, 4, leaf, Hsv(140, 70, 42), &s, 0.12f);
}

void Pine(LowPoly& m, Vector3 at, float h) {
  m.Prism(at, 0.3f, 0.2f, h * 0.3f, 5, Hsv(25, 50, 40), Hsv(25, 50, 40));
  m.Prism(at + Vector3{0, h * 0.25f, 0}, h * 0.32f, 0, h * 0.45f, 6, Hsv(150, 65, 48), Hsv(150, 65, 48));
  m.Prism(at + Vector3{0, h * 0.5f, 0}, h * 0.24f, 0, h * 0.5f, 6, Hsv(145, 60, 56), Hsv(145, 60, 56), 0.5f);
}

MeshPtr Island(int variant) {
  LowPoly m;
  Scatter s(101u + static_cast<std::uint32_t>(variant) * 7919u);
  const float r = 9.0f + 2.5f * static_cast<float>(variant);
  const int sides = 7 + variant;
  // The rock's top is hidden under the wider grass cap standing on it, so it is left open.
  m.Prism({0, -r * 1.3f, 0}, 0, r, r * 1.3f, sides, Hsv(22, 48, 52), Hsv(22, 48, 52), 0.0f, false);
  m.Prism({0, -r * 0.45f, 0}, r * 0.7f, r * 1.02f, r * 0.2f, sides, Hsv(18, 52, 42), Hsv(18, 52, 42), 0.2f);
  m.Prism({0, 0, 0}, r * 1.02f, r * 0.96f, 1.2f, sides, Hsv(100, 65, 55), Hsv(102, 68, 72));
  const int trees = 3 + variant * 2;
  for (int i = 0; i < trees; ++i) {
    const float a = s.Range(0, 6.283f), d = s.Range(0.15f, 0.75f) * r;
    const Vector3 at{std::cos(a) * d, 1.2f, std::sin(a) * d};
    if (i % 3 == 2) Pine(m, at, s.Range(4.5f, 7.0f));
    else RoundTree(m, at, s.Range(3.5f, 5.5f), s);
  }
  const float a = s.Range(0, 6.283f);
  m.Blob({std::cos(a) * r * 0.6f, 1.4f, std::sin(a) * r * 0.6f}, {1.6f, 1.1f, 1.4f}, 5, 3, Hsv(220, 8, 78),
         Hsv(220, 12, 55), &s, 0.2f);
  const char* names[] = {"island small", "island", "island large"};
  return m.Finish(names[variant]);
}

void BuildIslands(eng::GameObject& root) {
  static const MeshPtr islands[3] = {Island(0), Island(1), Island(2)};
  Scatter s(11);
  for (const Vector3& p : Spread(12, 220, 24.0f)) {
    const int v = s.Below(3);
    const float k = s.Range(0.8f, 1.6f);
    // The treetops end 14 or more under the track.
    const float y = s.Range(-30.0f, -14.0f) - islands[v]->bounds().max().y * k;
    Place(root, islands[v], Painted(), p + Vector3{0, y, 0}, s.Range(0, 360), {k, k, k});
  }
}

// --- Crystal canyon: rock spires rising from a violet floor, crystal clusters between them.

MeshPtr Spire(int variant) {
  LowPoly m;
  Scatter s(203u + static_cast<std::uint32_t>(variant) * 613u);
  const float h = 26.0f + 8.0f * static_cast<float>(variant);
  m.Tiers(4.5f + 1.0f * static_cast<float>(variant), {h * 0.27f, h * 0.27f, h * 0.27f, h * 0.19f},
          {Hsv(262, 50, 38), Hsv(280, 44, 50), Hsv(250, 50, 32)}, Hsv(290, 35, 72), 6, 0.72f, 0.86f, 1.0f, s);
  const char* names[] = {"spire", "spire tall"};
  return m.Finish(names[variant]);
}

MeshPtr Crystals() {
  LowPoly m;
  Scatter s(307);
  const Color tones[] = {Hsv(185, 55, 100), Hsv(320, 45, 100), Hsv(265, 40, 100)};
  for (int i = 0; i < 6; ++i) {
    const float a = s.Range(0, 6.283f), d = s.Range(0, 3.5f), h = s.Range(5.0f, 12.0f);
    const Color c = tones[i % 3];
    m.Prism({std::cos(a) * d, 0, std::sin(a) * d}, h * 0.16f, 0, h, 5, c, c, s.Range(0, 1));
  }
  return m.Finish("crystals");
}

void BuildCanyon(eng::GameObject& root) {
  constexpr float kFloor = -60.0f;
  static const MeshPtr floor = Ground("canyon floor", kFloor, 2.5f, Hsv(262, 52, 36), Hsv(252, 55, 30), 401);
  static const MeshPtr spires[2] = {Spire(0), Spire(1)};
  static const MeshPtr crystals = Crystals();
  Place(root, floor, Floor(), {}, 0, {1, 1, 1});
  Scatter s(21);
  // Slender pillars out of a floor deep in the haze, some crowned with crystals.
  for (const Vector3& p : Spread(22, 380, 15.0f)) {
    const MeshPtr& spire = spires[s.Below(2)];
    const bool crowned = s.Range(0, 1) < 0.3f;
    const float w = s.Range(0.6f, 1.0f);
    float top = s.Range(-28.0f, -16.0f);
    // A crown sinks a little into its pillar and also ends 14 or more under the track.
    if (crowned) top = std::min(top, -13.5f - crystals->bounds().max().y * w);
    Place(root, spire, Painted(), p + Vector3{0, kFloor, 0}, s.Range(0, 360), {w, Stretch(*spire, kFloor, top), w});
    if (crowned) Place(root, crystals, Painted(), p + Vector3{0, top - 1.0f, 0}, s.Range(0, 360), {w, w, w});
  }
}

// --- Desert: red mesas in layers, soft dunes and cacti on a sand floor.

MeshPtr Mesa(int variant) {
  LowPoly m;
  Scatter s(503u + static_cast<std::uint32_t>(variant) * 97u);
  m.Tiers(16.0f + 6.0f * static_cast<float>(variant), {7, 7, 7, 7},
          {Hsv(12, 70, 68), Hsv(24, 66, 82), Hsv(16, 70, 60), Hsv(28, 60, 88)}, Hsv(34, 48, 94), 7 + variant * 2, 0.86f,
          0.95f, 0.3f, s);
  const char* names[] = {"mesa", "mesa wide"};
  return m.Finish(names[variant]);
}

MeshPtr Dune() {
  LowPoly m;
  Scatter s(601);
  m.Blob({0, 0, 0}, {22, 9, 16}, 9, 5, Hsv(38, 55, 95), Hsv(28, 62, 78), &s, 0.1f);
  return m.Finish("dune");
}

MeshPtr Cactus() {
  LowPoly m;
  const Color green = Hsv(120, 50, 58), top = Hsv(110, 45, 70);
  m.Prism({0, 0, 0}, 0.9f, 0.8f, 8.0f, 6, green, top);
  m.Prism({0.8f, 3.5f, 0}, 0.5f, 0.5f, 1.0f, 6, green, top);
  m.Prism({1.6f, 3.5f, 0}, 0.55f, 0.5f, 3.0f, 6, green, top);
  m.Prism({-0.8f, 5.0f, 0}, 0.5f, 0.5f, 1.0f, 6, green, top);
  m.Prism({-1.5f, 5.0f, 0}, 0.5f, 0.45f, 2.2f, 6, green, top);
  return m.Finish("cactus");
}

void BuildDesert(eng::GameObject& root) {
  static const MeshPtr floor = Ground("desert floor", -36.0f, 1.5f, Hsv(36, 55, 92), Hsv(30, 60, 86), 701);
  static const MeshPtr mesas[2] = {Mesa(0), Mesa(1)};
  static const MeshPtr dune = Dune(), cactus = Cactus();
  Place(root, floor, Floor(), {}, 0, {1, 1, 1});
  Scatter s(31);
  for (const Vector3& p : Spread(32, 320, 17.0f)) {
    const float roll = s.Range(0, 1), yaw = s.Range(0, 360);
    if (roll < 0.3f) {
      const float k = s.Range(0.8f, 1.5f);
      Place(root, dune, Painted(), p + Vector3{0, -37.0f, 0}, yaw, {k, k, k});
    } else if (roll < 0.55f) {
      const float k = s.Range(0.9f, 1.4f);
      Place(root, cactus, Painted(), p + Vector3{0, -36.5f, 0}, yaw, {k, k, k});
    } else {
      // The top lands between 14 and 26 under the track.
      const MeshPtr& mesa = mesas[s.Below(2)];
      const float w = s.Range(0.7f, 1.2f);
      Place(root, mesa, Painted(), p + Vector3{0, -36.0f, 0}, yaw, {w, Stretch(*mesa, -36.0f, s.Range(-26.0f, -14.0f)), w});
    }
  }
}

// --- City: towers on a street grid, each with window bands and a few roof boxes.

MeshPtr Tower(int variant) {
  LowPoly m;
  Scatter s(809u + static_cast<std::uint32_t>(variant) * 31u);
  const Color walls[] = {Hsv(205, 38, 88), Hsv(30, 34, 94), Hsv(350, 34, 92), Hsv(165, 34, 80)};
  const Color glass = Hsv(218, 55, 50), roof = Hsv(220, 10, 78);
  const Color wall = walls[variant];
  const float w = 12.0f + 2.0f * static_cast<float>(variant % 2), d = 12.0f, h = 40.0f;
  m.Box({0, h * 0.5f, 0}, {w, h, d}, wall, roof);
  for (float y = 4.0f; y < h - 2.0f; y += 4.0f) m.Box({0, y, 0}, {w + 0.3f, 1.3f, d + 0.3f}, glass, glass);
  for (int i = 0; i < 2; ++i)
    m.Box({s.Range(-w * 0.3f, w * 0.3f), h + 1.0f, s.Range(-d * 0.3f, d * 0.3f)}, {2.5f, 2.0f, 2.5f}, roof, Hsv(220, 8, 88));
  const char* names[] = {"tower blue", "tower sand", "tower rose", "tower mint"};
  return m.Finish(names[variant]);
}

void BuildCity(eng::GameObject& root) {
  static const MeshPtr floor = Ground("city streets", -50.0f, 0.0f, Hsv(215, 22, 48), Hsv(215, 18, 54), 901);
  static const MeshPtr towers[4] = {Tower(0), Tower(1), Tower(2), Tower(3)};
  Place(root, floor, Floor(), {}, 0, {1, 1, 1});
  Scatter s(41);
  // Wide streets and many squares: the city fills less of the view than a wall of towers would.
  const float block = 32.0f;
  for (float x = kCentreX - kHalf; x <= kCentreX + kHalf; x += block)
    for (float z = kCentreZ - kHalf; z <= kCentreZ + kHalf; z += block) {
      if (s.Range(0, 1) < 0.3f) continue;  // a square
      // The roof ends between 14 and 36 under the track.
      const MeshPtr& tower = towers[s.Below(4)];
      const float k = Stretch(*tower, -50.0f, s.Range(-36.0f, -14.0f));
      const Vector3 p{x + s.Range(-2, 2), -50.0f, z + s.Range(-2, 2)};
      Place(root, tower, Painted(), p, 90.0f * static_cast<float>(s.Below(4)), {1, k, 1});
    }
}

// --- Water: one wide faceted sea just under the track.

void BuildWater(eng::GameObject& root) {
  static const MeshPtr sea = [] {
    LowPoly m;
    Scatter s(1001);
    m.Terrain({kCentreX, -16.0f, kCentreZ}, 1400.0f, 56, 0.8f, Hsv(198, 70, 88), Hsv(200, 62, 94), s);
    return m.Finish("sea");
  }();
  Place(root, sea, Floor(), {}, 0, {1, 1, 1});
}

// --- Primitive shapes: the engine's own shapes floating in a palette of their own.

void BuildShapes(eng::GameObject& root, std::uint32_t seed, const std::vector<float>& hues) {
  std::vector<eng::MaterialPtr> materials;
  for (float h : hues) {
    // The engine's shapes have no light in their colours: these are lit as they are drawn.
    materials.push_back(eng::MakeMaterial("Toon", Hsv(h, 55, 95)));
    materials.back()->SetRenderQueue(Painted()->renderQueue());
  }
  const MeshPtr shapes[] = {eng::Primitives::Sphere(), eng::Primitives::Cube(), eng::Primitives::Cylinder()};
  Scatter s(seed);
  for (const Vector3& p : Spread(seed + 1, 260, 20.0f)) {
    const float k = s.Range(5.0f, 14.0f);
    const MeshPtr& shape = shapes[s.Below(3)];
    // However it turns, its highest point stays 16 or more under the track.
    const float reach = k * shape->bounds().extents.magnitude();
    eng::GameObject* go = Child(root, "shape", p + Vector3{0, s.Range(-40.0f, -16.0f) - reach, 0},
                                {s.Range(0, 360), s.Range(0, 360), s.Range(0, 360)});
    go->transform().SetLocalScale({k, k, k});
    go->layer = kSceneryLayer;
    eng::MeshRenderer* r = Show(*go, shape, materials[static_cast<std::size_t>(s.Below(static_cast<int>(materials.size())))]);
    r->castShadows = false;
    r->receiveShadows = false;
  }
}

// --- Clouds: a few puffs together, white above and a cool grey under.

MeshPtr Cloud(int variant) {
  LowPoly m;
  Scatter s(1201u + static_cast<std::uint32_t>(variant) * 17u);
  const int puffs = 3 + variant;
  const Color under = Hsv(215, 14, 100);
  for (int i = 0; i < puffs; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(puffs - 1) * 0.5f) * 42.0f;
    const float r = i == puffs / 2 ? 62.0f : s.Range(38.0f, 52.0f);
    // Brighter than white before the light is baked in: sunlit clouds stay white and their
    // undersides a soft grey-blue, not a storm's.
    m.Blob({x, s.Range(-6.0f, 10.0f), s.Range(-8.0f, 8.0f)}, {r, r * 0.7f, r * 0.8f}, 7, 4, {1.3f, 1.3f, 1.3f, 1},
           {under.r * 1.45f, under.g * 1.45f, under.b * 1.45f, 1}, &s, 0.08f);
  }
  const char* names[] = {"cloud", "cloud long", "cloud longer"};
  return m.Finish(names[variant]);
}

eng::Template MakeCloud(int variant) {
  return {"Cloud", [variant](eng::GameObject& root) {
            static const MeshPtr meshes[3] = {Cloud(0), Cloud(1), Cloud(2)};
            // The ring turns far past the fog's end: clouds are drawn clear of it.
            static const eng::MaterialPtr white = [] {
              auto mat = eng::MakeMaterial("Unlit", Color::white());
              mat->name = "cloud";
              mat->fog = false;
              return mat;
            }();
            eng::MeshRenderer* r = Show(root, meshes[variant], white);
            r->castShadows = false;
            r->receiveShadows = false;
          }};
}

}  // namespace

const std::vector<const eng::Template*>& ScenerySets() {
  static const eng::Template sets[] = {
      {"Islands", BuildIslands}, {"Crystal Canyon", BuildCanyon}, {"Desert", BuildDesert}, {"City", BuildCity}};
  static const std::vector<const eng::Template*> list = {&sets[0], &sets[1], &sets[2], &sets[3]};
  return list;
}

const std::vector<eng::Color>& SceneryFogColors() {
  // The lowest colour of the blue, purple, orange and blue skies.
  static const std::vector<Color> fog = {Hsv(195, 37.5f, 100), Hsv(320, 37.5f, 100), Hsv(50, 37.5f, 100),
                                         Hsv(195, 37.5f, 100)};
  return fog;
}

const eng::Template& WaterTemplate() {
  static const eng::Template t{"Water", BuildWater};
  return t;
}

const std::vector<const eng::Template*>& PrimitiveSets() {
  static const eng::Template sets[] = {
      {"Shapes Pastel", [](eng::GameObject& r) { BuildShapes(r, 1301, {195, 330, 50, 150}); }},
      {"Shapes Sunset", [](eng::GameObject& r) { BuildShapes(r, 1401, {15, 35, 280, 300}); }}};
  static const std::vector<const eng::Template*> list = {&sets[0], &sets[1]};
  return list;
}

const std::vector<const eng::Template*>& CloudTemplates() {
  static const eng::Template clouds[] = {MakeCloud(0), MakeCloud(1), MakeCloud(2)};
  static const std::vector<const eng::Template*> list = {&clouds[0], &clouds[1], &clouds[2]};
  return list;
}

}  // namespace content
