// Wiring the world's components to their colour sets and templates.
#include "content/world/WorldObjects.h"

#include "content/world/Scenery.h"
#include "content/world/Zones.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "world/CloudScript.h"
#include "world/EnvironmentScript.h"

namespace content {

void BuildWorld(eng::MaterialPtr stickman, eng::Camera* camera) {
  AddZoning(*eng::GameObject::Create("Zoning"), std::move(stickman));
  // Wholly past the fog's end a piece is fog colour against the sky's lowest, fog-coloured
  // band: leaving it out changes nothing on screen.
  if (camera) camera->layerCullDistances[kSceneryLayer] = eng::RenderSettings::fogEndDistance;

  auto* env = eng::GameObject::Create("Environment")->AddComponent<EnvironmentScript>();
  env->water = &WaterTemplate();
  env->envGlide = ScenerySets();
  env->envGlideColor = SceneryFogColors();
  env->envPrimitives = PrimitiveSets();

  eng::GameObject::Create("Clouds")->AddComponent<CloudScript>()->prefCloud = CloudTemplates();
}

}  // namespace content
