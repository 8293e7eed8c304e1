// Where on the screen a finger would go: a point over no interface element, and the centre of
// a named button. Autopilots and tests press through them as a player would.
#pragma once

#include "platform/math/Vector.h"

namespace eng {
class GameObject;
}

namespace content {

// A point of the screen over no UI element, near the middle, or false when the screen is
// covered.
bool FreeScreenPoint(eng::Vector2& out);
// The centre of the named button inside root, if it is shown and the pointer would reach it
// there.
bool ButtonCentre(eng::GameObject* root, const char* name, eng::Vector2& out);

}  // namespace content
