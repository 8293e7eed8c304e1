// The full-screen fade every scene opens with and closes behind, in the edition's colour.
#pragma once

#include "flow/UIEnums.h"
#include "platform/math/Color.h"

class Fade;

namespace content {

// Above every other canvas of a scene.
inline constexpr int kFadeSortingOrder = 1000;

// The colour the screen passes through between scenes.
eng::Color FadeColor(Version edition);

// A canvas with the fade on it, opaque and catching taps until it has faded in.
Fade* BuildSceneFade();

}  // namespace content
