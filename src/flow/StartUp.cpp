// The boot's work without a boot scene.
#include "flow/StartUp.h"

#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace content {
namespace {

// The boot component whose once-only work was done at start-up rather than after a pause in
// a boot scene of its own: it keeps only the per-frame timers.
class StartedBoot : public Initialize {
 public:
  void Start() override {}
};

}  // namespace

void StartUpOnce(std::optional<int> level) {
  if (Initialize::scriptExists) return;
  eng::GameObject* go = eng::GameObject::Create("Initialize");
  eng::DontDestroyOnLoad(go);
  auto* boot = go->AddComponent<StartedBoot>();
  Initialize::scriptExists = true;
  const bool ask = Config::MarketingSettings::showPrivacyPolicy;
  Config::MarketingSettings::showPrivacyPolicy = false;
  boot->ExecuteOnlyOnce();
  boot->ExecuteAlways();
  Config::MarketingSettings::showPrivacyPolicy = ask;
  if (level) PlayLevel(*level);
}

void PlayLevel(int level) {
  Values::savedLevel = Values::currentLevel;
  Values::currentLevel = level;
}

}  // namespace content
