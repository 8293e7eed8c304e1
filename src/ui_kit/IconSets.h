// The three icon sets of the design editions, drawn by us from shape primitives into
// distance fields, so they stay crisp at every canvas scale. Each set has its own hand:
// vandor bold and solid with round ends, quillet (which zephra shares) lighter outlines
// with soft corners, maro thin strokes with square ends and sharp corners.
#pragma once

#include "flow/UIEnums.h"
#include "ui_kit/Resources.h"

namespace content {

// The set of that edition's look (built once, then shared). zephra gives quillet's.
const Resources::Icons& IconSet(Version edition);

// Puts the three sets on the scene's Resources.
void GiveIcons(Resources& resources);

}  // namespace content
