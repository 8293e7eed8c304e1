// The world's scene objects: the zone colours, the backdrop and the cloud ring.
#pragma once

#include "platform/render/Material.h"

namespace content {

// Made after the sky backdrop, so the backdrop's sky is there to be chosen. stickman is the
// material of the figure's clothes, which the zones recolour.
void BuildWorld(eng::MaterialPtr stickman);

}  // namespace content
