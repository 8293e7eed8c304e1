// A directional light: its direction is the forward axis of its object.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace eng {

enum class LightType { Directional };
enum class LightShadows { None, Hard };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Hard;
  // 0: shadows leave the lit colour, 1: shadowed parts get ambient light only.
  float shadowStrength = 0.6f;

  // The light the renderer uses: the first one enabled.
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
