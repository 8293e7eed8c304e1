// The currency mark the counter and the panels show: a cut gem, or a coin when the game
// counts coins (Settings::gem off), switched by ChangeGem like the pickups on the track.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

// A mark of the given size (canvas units); gemColor colours the gem, the coin is gold.
eng::GameObject* CurrencyIcon(eng::Transform* parent, eng::Vector2 position, float size, eng::Color gemColor);

}  // namespace content
