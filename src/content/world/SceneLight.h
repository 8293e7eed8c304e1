// The game scene's light: the cool fill of the sky and the warm sun. The scene gives them to
// the renderer; the scenery carries them in its colours.
#pragma once

#include "flow/Config.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace content::SceneLight {

// The template's light settings (the boot applies them too).
inline eng::Color Ambient() { return Config::LightSettings::ambientLight; }
inline eng::Color Sun() { return eng::Color::FromHSVDegrees(40, 12, 100); }
inline constexpr float kSunIntensity = 0.65f;
// From behind the camera's shoulder.
inline constexpr eng::Vector3 kSunEuler{50, -30, 0};

}  // namespace content::SceneLight
