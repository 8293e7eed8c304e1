// Faceted, vertex-coloured meshes for the scenery: every face flat-shaded in its own colour,
// so a whole island or tower is one mesh drawn with one plain white material.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

namespace content {

// A fixed sequence of numbers, so the scenery looks the same on every run and machine
// (and drawing it takes nothing from the game's own random numbers).
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  // In [lo, hi).
  float Range(float lo, float hi);
  int Below(int n) { return static_cast<int>(Range(0.0f, static_cast<float>(n))) % n; }

 private:
  std::uint32_t state_;
};

class LowPoly {
 public:
  // A face turned toward outward, whatever order its corners come in.
  void Triangle(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, eng::Color col, eng::Vector3 outward);
  // A ring of sides from a base radius at y0 to a top radius at y1 (0 makes a point), closed
  // top and bottom: trunks, cones, rock spires, mesas. Without topCap it is left open at the
  // top, for a top that something wider stands on and hides (its pixels would be paid for
  // and never seen).
  void Prism(eng::Vector3 base, float rBottom, float rTop, float height, int sides, eng::Color side, eng::Color top,
             float turn = 0.0f, bool topCap = true);
  // A column of prisms standing on each other, each narrowing to a share of the one below
  // between shrinkLo and shrinkHi, in bands of colour: rock spires, layered mesas.
  void Tiers(float radius, const std::vector<float>& heights, const std::vector<eng::Color>& bands, eng::Color top,
             int sides, float shrinkLo, float shrinkHi, float twist, Scatter& scatter);
  void Box(eng::Vector3 centre, eng::Vector3 size, eng::Color side, eng::Color top);
  // A knobbly ball of radii r: tree crowns, bushes, cloud puffs, boulders. With a scatter
  // the corners are pushed in and out by up to rough of the radius.
  void Blob(eng::Vector3 centre, eng::Vector3 r, int segments, int rings, eng::Color col, eng::Color under,
            Scatter* scatter = nullptr, float rough = 0.0f);
  // A square of ground cells rising and falling by up to bump, centred on centre.
  void Terrain(eng::Vector3 centre, float size, int cells, float bump, eng::Color col, eng::Color alt, Scatter& scatter);

  // The mesh, its colours lit once and for all by the scene's light (SceneLight) from
  // above: tops in full sun, sides in part, undersides in the sky's fill alone. It is drawn
  // unlit, the cheapest way to fill the screen, and the same however a copy is turned.
  eng::MeshPtr Finish(const char* name);

 private:
  eng::MeshPtr mesh_ = std::make_shared<eng::Mesh>();
  std::vector<std::uint32_t> tris_;
};

}  // namespace content
