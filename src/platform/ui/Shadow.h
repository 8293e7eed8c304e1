// A drop shadow under the graphic on the same object: a copy in the shadow colour, offset.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

class Shadow : public Behaviour {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};  // canvas units: right and down by default
  bool useGraphicAlpha = true;    // the shadow fades with the graphic
};

}  // namespace eng
