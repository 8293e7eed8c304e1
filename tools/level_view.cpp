// Builds one level and shows it: from high above, or from behind the runner at a point of the
// path, for looking at layouts (and for screenshots with --shot).
//
//   level_view --level 7 --offscreen --frames 3 --shot level7.png
//   level_view --level 7 --at 0.4 --shot level7_run.png      # as the player sees it
//   level_view --level 7 --at 0.97 --reveal --shot end.png   # the end zone, blocks shown
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>

#include "content/LevelObjects.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "platform/app/App.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

namespace {

using eng::Vector3;

struct ViewOptions {
  int level = 0;
  double at = -1.0;  // percent of the path for a runner's view; negative: from above
  bool reveal = false;
};

ViewOptions& options() {
  static ViewOptions o;
  return o;
}

// Frames the built level once it exists: its Start runs after the level's, which was made
// first in the scene.
class ViewCamera : public eng::Behaviour {
 public:
  void Start() override {
    GameManager* gm = GameManager::scr;
    if (!gm || gm->allPoints.empty()) return;
    if (options().reveal) {
      for (eng::GameObject* b : gm->endBlocks) b->SetActive(true);
      gm->endBlocks.clear();
    }
    eng::Transform* t = transform();
    if (options().at >= 0.0) {
      // Behind and above the runner, looking down the path, about as the game camera does.
      eng::SplineSample s = gm->splineComputer->Evaluate(options().at);
      Vector3 back = s.forward * -7.5f + Vector3::up() * 6.5f;
      t->SetPosition(s.position + back);
      t->LookAt(s.position + s.forward * 6.0f + Vector3::up() * 1.0f);
      return;
    }
    Vector3 lo = gm->allPoints.front().position, hi = lo;
    for (const eng::SplinePoint& p : gm->allPoints) {
      lo = Vector3::Min(lo, p.position);
      hi = Vector3::Max(hi, p.position);
    }
    // From the south-east, high up, backing off until every corner of the level is in view.
    Vector3 centre = (lo + hi) * 0.5f;
    auto* cam = gameObject()->GetComponent<eng::Camera>();
    Vector3 forward = Vector3{-0.35f, -1.0f, 0.55f}.normalized();
    float distance = 20.0f;
    auto fits = [&] {
      t->SetPosition(centre - forward * distance);
      t->LookAt(centre);
      for (float x : {lo.x - 4, hi.x + 4})
        for (float z : {lo.z - 4, hi.z + 4})
          for (float y : {-10.0f, 12.0f}) {
            Vector3 v = cam->WorldToViewportPoint({x, y, z});
            if (v.x < 0.02f || v.x > 0.98f || v.y < 0.02f || v.y > 0.98f) return false;
          }
      return true;
    };
    while (!fits() && distance < 2000.0f) distance *= 1.05f;
  }
};

void BuildViewScene() {
  eng::RenderSettings::ambientLight = eng::Color{0.58f, 0.6f, 0.72f};
  eng::RenderSettings::fog = options().at >= 0.0;
  eng::RenderSettings::fogColor = eng::Color::FromHSVDegrees(195, 37.5f, 100);
  eng::RenderSettings::fogStartDistance = 30.0f;
  eng::RenderSettings::fogEndDistance = 140.0f;
  eng::RenderSettings::shadowDistance = options().at >= 0.0 ? 60.0f : 400.0f;

  eng::GameObject* sun = eng::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -35, 0});
  auto* light = sun->AddComponent<eng::Light>();
  light->color = eng::Color{1.0f, 0.96f, 0.88f};
  light->intensity = 0.62f;
  light->shadowStrength = 0.55f;

  Values::currentLevel = options().level;
  content::InstallLevelResources();
  eng::SplineFollower* runner = content::CreateRunner();
  content::LevelRefs refs;
  refs.follower = runner;
  content::CreateLevel(refs);

  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<eng::Camera>();
  c->fieldOfView = 55.0f;
  c->farClipPlane = 1200.0f;
  c->backgroundColor = eng::Color::FromHSVDegrees(195, 37.5f, 100);
  cam->AddComponent<ViewCamera>();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Shows one level from above, or from behind the runner."};
  eng::AppOptions app;
  app.AddTo(cli);
  cli.add_option("--level", options().level, "Level counter")->check(CLI::NonNegativeNumber);
  cli.add_option("--at", options().at, "Look from behind the runner at this share of the path (0..1)")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_flag("--reveal", options().reveal, "Show the end blocks");
  CLI11_PARSE(cli, argc, argv);
  if (app.frames < 0) app.frames = 3;

  eng::SceneManager::Register(0, "LevelView", BuildViewScene);
  eng::InstallSdlVideo();
  eng::App runner(app);
  return runner.Run(0);
}
