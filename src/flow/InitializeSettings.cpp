// The boot component's light and quality settings, applied in every scene that holds one.
#include "flow/Config.h"
#include "flow/Initialize.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

void Initialize::SetLightSettings() {
  using LS = Config::LightSettings;
  eng::RenderSettings::ambientLight = LS::ambientLight;
  // Flat, one colour everywhere: the one ambient mode this renderer has.
  eng::RenderSettings::ambientMode = LS::ambientMode;
  if (!LS::searchAllLightsInScene) return;
  for (eng::Light* light : eng::World::Current().FindObjectsOfType<eng::Light>(true)) {
    light->color = LS::lightColor;
    light->shadowStrength = LS::shadowStrength;
    light->shadowNormalBias = LS::shadowNormalBias;
    light->shadowBias = LS::shadowBias;
    light->shadowNearPlane = LS::shadowNearPlane;
  }
}

Initialize::Quality Initialize::GetQuality() {
  if (eng::Device::platform() != eng::RuntimePlatform::Android) return Quality::High;
  return eng::Device::systemMemorySize() < Config::QualitySettings::systemMemorySize ? Quality::Low : Quality::High;
}

// The rows of the template's quality table that mean something to this renderer are applied;
// the others have no counterpart:
// - pixel light count 4: the renderer lights with the one main directional light;
// - texture limit 0, anisotropic filtering, mipmap streaming off: every texture is small and
//   drawn at full resolution, sampled as it was made;
// - soft particles, real-time reflection probes, billboards facing the camera position:
//   particles are flat billboards that always face the camera, and there are no probes;
// - shadows hard only, distance shadow-mask, close fit, no cascades, near-plane offset: the
//   one shadow map is hard, fitted closely round the near view, without cascades or masks;
// - skin weights, level-of-detail bias and maximum level: no skinned or multi-level meshes;
// - particle ray-cast budget: particles do not collide;
// - resolution-scaling DPI factor 1: the window draws at its full pixel size;
// - asynchronous upload time slice, buffer size and persistence: meshes and textures are
//   uploaded when first drawn, as a whole;
// - multi-touch off: the input already follows only the first finger as the pointer.
void Initialize::SetQualitySettings() {
  using QS = Config::QualitySettings;
  eng::QualitySettings::vSyncCount = QS::vSyncCount;
  eng::Application::targetFrameRate = QS::targetFrameRate;
  eng::Time::fixedDeltaTime = QS::fixedDeltaTime;
  eng::RenderSettings::shadowDistance = 100.0f;
  const bool high = GetQuality() == Quality::High;
  eng::QualitySettings::antiAliasing = high ? 2 : 0;
  eng::QualitySettings::shadowResolution = high ? eng::ShadowResolution::High : eng::ShadowResolution::Low;
}
