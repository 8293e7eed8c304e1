// The colour zones: every few levels the track, its walls, the figure and the ground take the
// next colour scheme of the chosen set, on the shared materials, so every object using them
// follows.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

class Zoning : public eng::Behaviour {
 public:
  // One scheme: the colours of the five zone materials.
  struct ColorSet {
    eng::Color main{0, 0, 0, 1};
    eng::Color mainOutline{0, 0, 0, 1};
    eng::Color stickman{0, 0, 0, 1};
    eng::Color ground{0, 0, 0, 1};
    eng::Color groundTop{0, 0, 0, 1};
  };
  // The same five colours, as an earlier way of listing zones kept them; nothing reads them.
  using Zone = ColorSet;
  struct ZoneSets {
    std::string SetName;
    std::vector<ColorSet> colors;
  };

  std::vector<Zone> zonen;
  std::vector<ZoneSets> sets;
  eng::MaterialPtr main, mainOutline, stickman, ground, groundTop;
  // The backpack's materials keep their colours in every zone.
  eng::MaterialPtr BackPack, BackPackBand;

  void Start() override { SetColor(); }

  // Recolours the materials for the level being played (Values::currentLevel).
  void SetColor();

  // The scheme of a level: zones of modulo levels each, wrapping round count schemes.
  // A modulo below 1 counts as 1; count must be at least 1.
  static int ZoneIndex(int level, int modulo, int count);
};
