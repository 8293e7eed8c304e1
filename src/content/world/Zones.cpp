// Six colour schemes: each a track and its walls in two neighbouring tones, clothes that stand
// out against both, and hues far enough apart that a new zone reads as new at a glance. The
// orange of the bricks is left to the bricks.
#include "content/world/Zones.h"

#include "content/LevelMaterials.h"
#include "platform/core/GameObject.h"

namespace content {
namespace {

eng::Color Hsv(float h, float s, float v) { return eng::Color::FromHSVDegrees(h, s, v); }

struct Scheme {
  float trackHue, trackSat, wallHue, wallSat, clothesHue, clothesSat, clothesVal;
};

// The track's body darker than its top, the walls' outline (their walkable top) paler than
// their sides: the same recipe in every zone keeps the shapes reading alike.
Zoning::ColorSet Make(const Scheme& s) {
  Zoning::ColorSet c;
  c.ground = Hsv(s.trackHue, s.trackSat + 15, 65);
  c.groundTop = Hsv(s.trackHue, s.trackSat, 95);
  c.main = Hsv(s.wallHue, s.wallSat, 96);
  c.mainOutline = Hsv(s.wallHue + 5, s.wallSat - 30, 100);
  c.stickman = Hsv(s.clothesHue, s.clothesSat, s.clothesVal);
  return c;
}

}  // namespace

std::vector<Zoning::ZoneSets> ZoneSets() {
  const Scheme game[] = {
      {265, 55, 330, 72, 352, 78, 96},  // violet track, pink walls, red shirt: the first look
      {185, 60, 28, 70, 220, 75, 92},   // teal track, apricot walls, blue shirt
      {100, 50, 48, 75, 280, 60, 88},   // lime track, sunflower walls, plum shirt
      {215, 55, 5, 65, 45, 85, 100},    // sky-blue track, coral walls, yellow shirt
      {340, 45, 250, 55, 175, 80, 80},  // rose track, indigo walls, teal shirt
      {160, 50, 295, 55, 20, 80, 98},   // mint track, orchid walls, tangerine shirt
  };
  Zoning::ZoneSets set{"game", {}};
  for (const Scheme& s : game) set.colors.push_back(Make(s));
  return {set};
}

Zoning* AddZoning(eng::GameObject& go, eng::MaterialPtr stickman) {
  const LevelMaterials& m = LevelMaterials::Get();
  auto* z = go.AddComponent<Zoning>();
  z->sets = ZoneSets();
  z->main = m.main;
  z->mainOutline = m.mainOutline;
  z->ground = m.ground;
  z->groundTop = m.groundTop;
  z->stickman = std::move(stickman);
  return z;
}

}  // namespace content
