// Pictures of the feedback labels for looking at: a praise word and the fever banner in
// mid-pop with plus-ones flying and the score line, and the revive countdown, rendered
// offscreen on the 720 x 1280 reference canvas.
//
//   feedback_shots --out build/shots
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "content/FeedbackWidgets.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/GLContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

using namespace eng;

namespace {

// Builds each set of labels in a world of its own, advances it in fixed steps of a sixtieth of a
// second and saves the framebuffer at chosen moments, so the step counts alone decide which phase
// of an animation a picture shows. GameCanvas gives both worlds the same camera and canvas. Save
// reads whatever was drawn last, so it has to follow the steps it is meant to show.
constexpr int kW = 360, kH = 640;

Transform* GameCanvas() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = Color::FromHSVDegrees(200, 45, 100);
  GameObject* go = GameObject::Create("Game Canvas");
  go->AddComponent<RectTransform>();
  go->AddComponent<eng::Canvas>();
  go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  return &go->transform();
}

// The PNG takes its size from what ReadPixels reports in w and h, not from kW and kH.
void Save(const std::string& dir, const std::string& name) {
  int w = 0, h = 0;
  auto rgba = ScreenCapture::ReadPixels(w, h);
  ScreenCapture::WritePNG(dir + "/" + name + ".png", w, h, rgba);
  std::printf("%s/%s.png\n", dir.c_str(), name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Renders the feedback labels offscreen."};
  std::string out = "build/shots";
  cli.add_option("--out", out, "Folder for the PNG files (it must exist)");
  CLI11_PARSE(cli, argc, argv);

  std::string error;
  auto context = GLContext::Create(true, kW, kH, "feedback", &error);
  if (!context) {
    std::fprintf(stderr, "no offscreen OpenGL ES context: %s\n", error.c_str());
    return 1;
  }
  context->MakeCurrent();
  Settings::scoreEnabled = true;
  {
    // The block ends this world, labels included, before the countdown's is made; the context is
    // declared outside and outlives both.
    World world;
    Plus1* pool = nullptr;
    ScoreScript* score = nullptr;
    {
      BuildScope scope;
      Transform* canvas = GameCanvas();
      content::BuildPraiseWord(canvas);
      content::BuildFeverBanner(canvas);
      pool = content::BuildPlusOnePool(canvas);
      score = content::BuildScoreLine(canvas);
    }
    world.Step(1.0f / 60.0f);
    for (int i = 0; i < 5; ++i) score->AddScore(Settings::scoreAdd);
    FeedbackScript::Play();
    FeverFeedbackScript::Play();
    // Three plus-ones start eight steps apart, so in the first picture they are 24, 16 and 8 steps
    // old (0.4, 0.27 and 0.13 s) and spread along their flight.
    for (int i = 0; i < 3; ++i) {
      pool->Activate();
      for (int f = 0; f < 8; ++f) world.Step(1.0f / 60.0f);
    }
    Save(out, "feedback_praise_fever");
    for (int f = 0; f < 40; ++f) world.Step(1.0f / 60.0f);
    Save(out, "feedback_later");
  }
  {
    World world;
    CountdownScript* cd = nullptr;
    {
      BuildScope scope;
      cd = content::BuildCountdownPanel(GameCanvas());
    }
    cd->gameObject()->SetActive(true);
    for (int f = 0; f < 64; ++f) world.Step(1.0f / 60.0f);  // "2", just landed from its bounce
    Save(out, "countdown_two");
    // That makes 188 steps since the panel was switched on, about 3.13 s, just past the third
    // second.
    for (int f = 0; f < 124; ++f) world.Step(1.0f / 60.0f);
    Save(out, "countdown_go");
  }
  return 0;
}
