// The world's backdrops: four scenery sets (each with the fog colour that matches its sky),
// the water plane, the primitive-shape sets and the clouds.
//
// Everything lies well below the track (tops at least 14 under the path, whose blocks reach
// 9.5 down), so no layout can run into it: the track floats over a landscape that fades into
// the fog. No colliders: nothing stands on it, and a fall passes through. Each set is a few
// shared meshes drawn instanced with one white material; the colours are in the vertices.
#pragma once

#include <vector>

#include "platform/core/Template.h"
#include "platform/math/Color.h"

namespace content {

// The layer of every piece of scenery (the clouds have their own, CloudScript::kCloudLayer).
// The game camera leaves it out past the end of the fog, where it would be fog colour only.
inline constexpr int kSceneryLayer = 9;

// Islands (blue sky), crystal canyon (purple), desert mesas (orange), city blocks (blue).
const std::vector<const eng::Template*>& ScenerySets();
// The fog of each set: its sky's lowest colour, so the distance melts into the sky.
const std::vector<eng::Color>& SceneryFogColors();
const eng::Template& WaterTemplate();
const std::vector<const eng::Template*>& PrimitiveSets();
const std::vector<const eng::Template*>& CloudTemplates();

}  // namespace content
