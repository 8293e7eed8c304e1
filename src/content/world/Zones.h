// The zone colour schemes of the game, and the Zoning component wired to the level's materials.
#pragma once

#include <vector>

#include "platform/render/Material.h"
#include "world/Zoning.h"

namespace content {

// Set 0 is the game's: six schemes, the first the game's first look.
std::vector<Zoning::ZoneSets> ZoneSets();

// Adds a Zoning to go that recolours the shared level materials and the figure's clothes.
Zoning* AddZoning(eng::GameObject& go, eng::MaterialPtr stickman);

}  // namespace content
