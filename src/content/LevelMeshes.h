// Meshes of the level's own shapes: the corner cross-section, gems, rings, and textures.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace content {

// A unit cube standing on y = 0 (x and z centred): the track's cross-section, so a scale of h
// in y makes a body h high.
eng::MeshPtr StandingCube();
// A cut gem: a six-sided double pyramid, 0.6 tall, flat shaded.
eng::MeshPtr GemMesh();
// A coin standing in the x/y plane, 0.55 across and 0.08 thick.
eng::MeshPtr CoinMesh();
// A horseshoe magnet, arms down, 0.7 wide and 0.6 tall, centred.
eng::MeshPtr MagnetMesh();
// A ring in the x/y plane (a hoop the path runs through along z).
eng::MeshPtr RingMesh(float radius, float thickness);
// Diagonal two-colour stripes, for hazards and the trampoline's surface.
eng::TexturePtr StripeTexture(eng::Color a, eng::Color b);
// A chequer of the given cells, for the finish line.
eng::TexturePtr CheckerTexture(int columns, int rows);

}  // namespace content
