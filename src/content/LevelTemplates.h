// The level's templates: the stair step, the carried brick, the end zone's pieces and the chest,
// and how each kind of layout object is built (ground, walls, pickups, props).
#pragma once

#include "platform/core/Template.h"

namespace content {

// Made on first use and kept for the process, so the game manager may hold pointers to them.
const eng::Template& StairTemplate();
const eng::Template& BrickTemplate();
const eng::Template& EndBlockTemplate();
const eng::Template& EndGroundTemplate();
const eng::Template& FinishLineTemplate();
const eng::Template& ChestTemplate();
// A short flat run with a few bricks: what a catalogue entry builds when its layout files are
// missing or unreadable, so a broken install still plays.
const eng::Template& FallbackPieceTemplate();

// Tells the layout loader how each kind of object looks and collides.
void RegisterLayoutBuilders();

}  // namespace content
