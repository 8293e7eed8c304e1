// Frames with an ad on screen, headless: the game held behind an interstitial and behind a
// rewarded video (the ad's own frame: its clock, its input, its progress and countdown), and
// a game frame with the banner up. The main thread's heap allocations are counted.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <filesystem>
#include <memory>

#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/GLContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The boot component without its boot-scene start.
class Boot : public Initialize {
 public:
  void Start() override {}
};

// A world whose ad service is up, with one ad of each kind loaded and the banner shown.
std::unique_ptr<eng::World> AdWorld(float adSeconds) {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  eng::Screen::SetSize(405, 720);
  // The ad reports go to the analytics queue in the data folder.
  const auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-ads";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  eng::Application::persistentDataPath = dir.string();
  auto world = std::make_unique<eng::World>();
  eng::AdNetworkSettings network;
  network.initSeconds = 0.0f;
  network.latency = 0.1f;
  network.jitter = 0.0f;
  network.interstitialSeconds = network.rewardedSeconds = adSeconds;
  network.bannerRefreshSeconds = 1e6f;  // a refresh is an event, not a steady frame
  eng::AdMediation::Configure(network);
  eng::GameObject* go = eng::GameObject::Create("Initialize");
  eng::DontDestroyOnLoad(go);
  go->AddComponent<Boot>()->LoadAppLovin();
  for (int i = 0; i < 60; ++i) world->Step(kFrame);
  return world;
}

template <class Show, class Finish = void (*)()>
void HeldFrames(benchmark::State& state, Show show, Finish finish = [] {}) {
  // Long enough an ad that the benchmark never sees its end: every frame counts down.
  auto world = AdWorld(1e6f);
  show();
  for (int i = 0; i < 120; ++i) world->Step(kFrame);
  long long frames = 0, before = bench::HeapAllocationsOnThisThread();
  for (auto _ : state) {
    world->Step(kFrame);
    finish();
    ++frames;
  }
  state.counters["allocations/frame"] = static_cast<double>(bench::HeapAllocationsOnThisThread() - before) / static_cast<double>(frames);
  state.counters["held"] = world->held() ? 1 : 0;
  state.counters["ui_draws"] = world->GetSystem<eng::RenderSystem>().stats().uiDrawCalls;
}

void InterstitialOnScreenFrame(benchmark::State& state) {
  HeldFrames(state, [] {
    SA::readyToShowIntersitial = true;
    SA::ShowInterstitial();
  });
}
BENCHMARK(InterstitialOnScreenFrame)->Unit(benchmark::kMicrosecond);

void RewardedOnScreenFrame(benchmark::State& state) {
  HeldFrames(state, [] { SA::ShowReward(); });
}
BENCHMARK(RewardedOnScreenFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn: the creative's texts, progress line and countdown on the GPU.
void RewardedOnScreenFrameDrawn(benchmark::State& state) {
  std::string error;
  auto ctx = eng::GLContext::Create(true, 405, 720, "bench", &error);
  if (!ctx) {
    state.SkipWithError(("no offscreen context: " + error).c_str());
    return;
  }
  HeldFrames(state, [] { SA::ShowReward(); }, [] { glFinish(); });
}
BENCHMARK(RewardedOnScreenFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

void FrameWithTheBannerUp(benchmark::State& state) {
  auto world = AdWorld(5.0f);
  long long frames = 0, before = bench::HeapAllocationsOnThisThread();
  for (auto _ : state) {
    world->Step(kFrame);
    ++frames;
  }
  state.counters["allocations/frame"] = static_cast<double>(bench::HeapAllocationsOnThisThread() - before) / static_cast<double>(frames);
  state.counters["banner"] = eng::AdMediation::onScreen().banner ? 1 : 0;
}
BENCHMARK(FrameWithTheBannerUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
