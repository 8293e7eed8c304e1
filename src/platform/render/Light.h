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
  // Offsets against shadow acne, in world units, on top of the renderer's own (which it sizes
  // from the shadow map's texel, so they hold at every distance and resolution): shadowBias
  // moves the depth a surface is compared at toward the light, shadowNormalBias moves the
  // point looked up along the surface's normal.
  float shadowBias = 0.0f;
  float shadowNormalBias = 0.0f;
  // The map reaches 100 units toward the light from the view it shadows, for casters out of
  // sight; the near plane, measured from there, leaves out the casters nearer the light than
  // it. It never cuts into the view itself.
  float shadowNearPlane = 0.0f;

  // The light the renderer uses: the first one enabled.
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
