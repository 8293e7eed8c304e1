// The world's scene objects: the zone colours, the backdrop and the cloud ring.
#pragma once

#include "platform/render/Material.h"

namespace eng {
class Camera;
}

namespace content {

// Made after the sky backdrop, so the backdrop's sky is there to be chosen. stickman is the
// material of the figure's clothes, which the zones recolour; camera the game camera, which
// stops drawing scenery where the fog ends.
void BuildWorld(eng::MaterialPtr stickman, eng::Camera* camera);

}  // namespace content
