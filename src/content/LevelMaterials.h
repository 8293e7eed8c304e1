// The level's shared materials: one object per look, so a colour change shows everywhere.
//
// The zone colours (track, walls) are recoloured per zone of levels; they start at the first
// zone's colours.
#pragma once

#include <vector>

#include "platform/render/Material.h"

namespace content {

struct LevelMaterials {
  // The track: its body and its top surface (the corner pieces use the same two).
  eng::MaterialPtr ground, groundTop;
  // Walls and platforms: their sides and their walkable tops.
  eng::MaterialPtr main, mainOutline;
  eng::MaterialPtr hazard;    // hurdles, striped
  eng::MaterialPtr rotator;
  eng::MaterialPtr brick;     // carried bricks and brick pickups
  eng::MaterialPtr stair;     // built steps
  eng::MaterialPtr gem, coin;
  eng::MaterialPtr magnet, magnetTip;
  eng::MaterialPtr ring;
  eng::MaterialPtr padSurface, padFrame, spring;
  eng::MaterialPtr endGround, finishLine, pole, sign, signText;
  eng::MaterialPtr chestWood, chestTrim;
  std::vector<eng::MaterialPtr> endCubes;  // the multiplier blocks, in turn

  // Made on first use and kept for the process.
  static LevelMaterials& Get();
};

}  // namespace content
