// Frame cost of a level-sized scene (1,500 active objects) rendered offscreen at 720 x 1280:
// frame time, draw calls per frame and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GLContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace eng;

namespace {

// Create is handed no world, so the caller constructs a World before the first Add. Mesh and
// material are stored as shared pointers: passing the same ones again makes many objects with a
// single mesh and material between them.
void Add(const MeshPtr& mesh, const MaterialPtr& m, Vector3 p, Vector3 s) {
  GameObject* go = GameObject::Create("Object");
  go->transform().SetPosition(p);
  go->transform().SetLocalScale(s);
  go->AddComponent<MeshFilter>()->mesh = mesh;
  go->AddComponent<MeshRenderer>(m);
}

// The shape of a level: a long winding track, the pooled stair steps and carried bricks,
// pickups and props of a dozen kinds, and a small UI on top.
int BuildLevel() {
  auto cube = Primitives::Cube(), sphere = Primitives::Sphere(), cyl = Primitives::Cylinder();
  auto gem = Primitives::BuildSphere(6, 4);
  auto track = MakeMaterial("Toon", Color::FromHSVDegrees(265, 55, 95));
  auto edge = MakeMaterial("Toon", Color::FromHSVDegrees(265, 70, 65));
  auto step = MakeMaterial("Toon", Color::FromHSVDegrees(28, 85, 100));
  auto brick = MakeMaterial("Toon", Color::FromHSVDegrees(20, 85, 100));
  auto gemMat = MakeMaterial("Toon", Color::FromHSVDegrees(150, 80, 95));
  // n counts just the objects made through Add: 200 for the track, 600 steps, 600 bricks and 60
  // gems make 1,460 before the props.
  int n = 0;
  for (int i = 0; i < 100; ++i, n += 2) {
    // Pieces stand every 2.0 along z but are scaled to 2.05, so neighbours overlap slightly and
    // leave no gap. The sine swings x between about -3 and 3.
    float z = static_cast<float>(i) * 2.0f, x = std::sin(z * 0.08f) * 3.0f;
    Add(cube, track, {x, 0, z}, {3.2f, 0.5f, 2.05f});
    // Wider than the track piece above it (3.5 against 3.2) and lower, so it shows as a rim along
    // both sides.
    Add(cube, edge, {x, -0.45f, z}, {3.5f, 0.5f, 2.05f});
  }
  // The steps climb 0.05 each: the last, i = 599, is at a height of 30.45 and z = 299.5, the far
  // end of the scene.
  for (int i = 0; i < 600; ++i, ++n) Add(cube, step, {std::sin(i * 0.01f) * 3, 0.5f + i * 0.05f, i * 0.5f}, {1.5f, 0.3f, 0.7f});
  // Fifteen columns of 40 bricks stand just 0.01 apart in z, so they largely overlap; i = 45 gives
  // column 1, layer 5, at y = 5.0 and z = 6.51.
  for (int i = 0; i < 600; ++i, ++n) Add(cube, brick, {0.2f, 4.0f + (i % 40) * 0.2f, 6.5f + (i / 40) * 0.01f}, {0.5f, 0.17f, 0.24f});
  for (int i = 0; i < 60; ++i, ++n) Add(gem, gemMat, {std::sin(i * 0.3f) * 2.5f, 1.1f, 10.0f + i * 2.7f}, {0.7f, 0.9f, 0.7f});
  // Props share their materials, as scene assets do.
  const MeshPtr shapes[3] = {cube, sphere, cyl};
  // Made before the loop, so the props have eight materials between them instead of one each.
  MaterialPtr props[8];
  for (int i = 0; i < 8; ++i) props[i] = MakeMaterial("Toon", Color::FromHSVDegrees(static_cast<float>(i) * 45.0f, 70, 95));
  // The loop ends on n, not i, and fills up to 1,500: here 40 props. Adding objects above means
  // fewer props, with the total unchanged as long as the earlier loops stay within 1,500.
  for (int i = 0; n < 1500; ++i, ++n)
    Add(shapes[i % 3], props[i % 8], {(i % 2 ? 6.0f : -6.0f), 1.0f, static_cast<float>(i) * 3.0f}, {1, 2, 1});
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({4.6f, 10.5f, -4.0f});
  cam->transform().LookAt({2.4f, 3.2f, 14.0f});
  // Far enough to take in the last stair step, about 304 units from the camera.
  cam->AddComponent<Camera>()->farClipPlane = 400;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({55, -35, 0});
  sun->AddComponent<Light>();
  // Fog is a static setting, not a component, so it isn't tied to an object built here.
  RenderSettings::fog = true;

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  for (int i = 0; i < 6; ++i) {
    GameObject* b = GameObject::Create("Button", &canvas->transform());
    b->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    b->transform().SetLocalPosition({0, -400.0f + i * 130.0f, 0});
    b->AddComponent<Image>()->SetCornerRadius(30);
    GameObject* t = GameObject::Create("Label", &b->transform());
    t->AddComponent<RectTransform>()->sizeDelta = {280, 90};
    t->AddComponent<Text>()->text = "BUTTON";
  }
  // The camera, the sun and the UI objects are not in this count.
  return n;
}

// On Linux ru_maxrss is in kilobytes, hence the division. It is a high-water mark for the whole
// process and never falls, so a later benchmark run reports at least the peak of the runs before
// it.
long PeakMemoryMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

void BM_LevelFrame(benchmark::State& state) {
  std::string error;
  const int samples = static_cast<int>(state.range(0));
  auto ctx = GLContext::Create(true, 720, 1280, "bench", &error);
  if (!ctx) {
    state.SkipWithError(("no offscreen context: " + error).c_str());
    return;
  }
  const int savedSamples = QualitySettings::antiAliasing;
  QualitySettings::antiAliasing = samples;
  RenderStats last;
  {
    World world;
    const int objects = BuildLevel();
    world.Step(1.0f / 60.0f);  // first frame uploads meshes and glyphs
    glFinish();
    for (auto _ : state) {
      world.Step(1.0f / 60.0f);
      glFinish();  // count the GPU's work, not just the submission
    }
    last = world.GetSystem<RenderSystem>().stats();
    state.counters["objects"] = objects;
  }
  QualitySettings::antiAliasing = savedSamples;
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["shadow_draws"] = last.shadowDrawCalls;
  state.counters["ui_draws"] = last.uiDrawCalls;
  state.counters["instances"] = last.instances;
  state.counters["peak_MB"] = static_cast<double>(PeakMemoryMB());
}
// The argument is the multisampling: 4 as the game runs, 0 for the bare cost.
// A fixed count of frames, timed by the wall clock: the work is mostly the renderer's threads.
BENCHMARK(BM_LevelFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
