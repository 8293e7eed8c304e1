// Water, scenery with its fog and sky, or primitive shapes, chosen by the level.
#include "world/EnvironmentScript.h"

#include <algorithm>

#include "flow/Values.h"
#include "level/KeptPieces.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "ui_kit/UIGradient.h"

namespace {

// The sky that goes with each of the first four scenery sets; later sets keep the sky.
void ChooseSky(int set, UIGradient& gradient) {
  static const UIGradient::SkyColor skies[] = {UIGradient::SkyColor::blue, UIGradient::SkyColor::purple,
                                               UIGradient::SkyColor::orange, UIGradient::SkyColor::blue};
  if (set >= 0 && set < 4) gradient.skyColor = skies[set];
}

}  // namespace

int EnvironmentScript::EnvironmentIndex(int level, int count) {
  return std::max(level, 0) / std::max(Settings::environmentModulo, 1) % count;
}

void EnvironmentScript::Start() {
  if (Settings::environment == 1) {
    // The water of an earlier load is still there.
    if (scr) return;
    scr = this;
    eng::DontDestroyOnLoad(gameObject());
  }
  Spawn();
}

void EnvironmentScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void EnvironmentScript::Spawn() {
  switch (Settings::environment) {
    case 1:
      if (water) eng::Instantiate(*water, transform());
      break;
    case 2: SpawnEnvironment(); break;
    case 3: SpawnPrimitives(); break;
    default: break;
  }
}

void EnvironmentScript::SpawnEnvironment() {
  // A scene without scenery sets has nothing to choose from (and nothing to divide by).
  if (envGlide.empty()) return;
  const int i = EnvironmentIndex(Values::currentLevel, static_cast<int>(envGlide.size()));
  // The same set for the next levels: kept across loads rather than built again each time.
  if (const eng::Template* t = envGlide[static_cast<std::size_t>(i)]) {
    eng::GameObject* scenery = KeptPieces::Of(gameObject()->world()).Lend(*t, 1).front();
    scenery->transform().SetPositionAndRotation(eng::Vector3::zero(), eng::Quaternion::identity());
    scenery->SetActive(true);
  }
  if (i < static_cast<int>(envGlideColor.size())) eng::RenderSettings::fogColor = envGlideColor[static_cast<std::size_t>(i)];

  UIGradient* gradient = UIGradient::uiGradient ? UIGradient::uiGradient : eng::World::Current().FindObjectOfType<UIGradient>();
  if (!gradient) return;
  ChooseSky(i, *gradient);
  gradient->Refresh();
}

void EnvironmentScript::SpawnPrimitives() {
  if (envPrimitives.empty()) return;
  const int i = EnvironmentIndex(Values::currentLevel, static_cast<int>(envPrimitives.size()));
  if (const eng::Template* t = envPrimitives[static_cast<std::size_t>(i)])
    eng::Instantiate(*t, eng::Vector3::zero(), eng::Quaternion::identity());
}
