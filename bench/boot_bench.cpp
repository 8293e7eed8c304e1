// The boot as a player meets it, offscreen and in real time: to the first frame in which the
// menu takes a tap (the boot scene's fade-in with the boot's work inside it, its fade-out, the
// game scene's fade-in: three fades of 1 / 3.75 s, 0.8 s by design), from an empty world and
// from the start of a fresh process, with where the process's time went; the longest frame of
// the first level played after it in that process. And the hitch of a reload behind the fade:
// how long the frames that destroy and build the scene take, and how opaque the last picture
// shown before them was.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "support/CountingAllocator.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/FlowHooks.h"
#include "content/Autopilot.h"
#include "content/GameScene.h"
#include "flow/BootScene.h"
#include "flow/Config.h"
#include "flow/Fade.h"
#include "flow/GameScript.h"
#include "flow/Initialize.h"
#include "flow/LoadScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/app/FrameLimiter.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/GLContext.h"
#include "platform/render/Screen.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

eng::GLContext* Context() {
  static std::unique_ptr<eng::GLContext> ctx = [] {
    std::string error;
    return eng::GLContext::Create(true, 405, 720, "bench", &error);
  }();
  return ctx.get();
}

// A process-fresh boot: the statics as at start, the consent given before (the path without
// a dialog), the scenes registered as the app registers them.
std::unique_ptr<eng::World> FreshBoot() {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  const auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-boot";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  eng::Application::persistentDataPath = dir.string();
  eng::Screen::SetSize(405, 720);
  Initialize::scriptExists = false;
  LoadScript::maxOperation = 0;
  LoadScript::loadProgress = 0.0f;
  SA::Hide::isGame = false;
  Values::privacyPolicyAccepted = true;
  Values::currentLevel = 0;
  SA::Hide::Save();
  content::FillFlowHooks();
  eng::SceneManager::Register(content::kBootSceneIndex, "Boot", content::BuildBootScene);
  eng::SceneManager::Register(content::kGameSceneIndex, "Game", content::BuildGameScene);
  auto world = std::make_unique<eng::World>();
  return world;
}

bool MenuTakesATap() {
  if (eng::SceneManager::activeSceneBuildIndex() != content::kGameSceneIndex || !GameScript::scr) return false;
  eng::Vector2 p;
  return content::FreeScreenPoint(p);
}

// Steps the world as a window does: real frame times, each frame drawn to the end (the
// software renderer would otherwise queue the work) and paced to the target frame rate, until
// done() or the time is out.
// The work of frames run, in seconds.
struct FrameWork {
  double first = 0.0, longest = 0.0;
};

template <class Done>
int RunRealTime(eng::World& world, Done done, double timeout, FrameWork* work = nullptr) {
  auto last = Clock::now();
  const auto start = last;
  eng::FrameLimiter limiter;
  limiter.Start(start);
  int frames = 0;
  while (!done() && Seconds(Clock::now() - start) < timeout) {
    const auto now = Clock::now();
    world.Step(static_cast<float>(Seconds(now - last)));
    last = now;
    glFinish();
    Context()->Swap();
    if (work) {
      const double took = Seconds(Clock::now() - now);
      if (frames == 0) work->first = took;
      work->longest = std::max(work->longest, took);
    }
    ++frames;
    limiter.Wait(eng::Application::targetFrameRate);
  }
  return frames;
}

void BootToTheFirstTapOfTheMenu(benchmark::State& state) {
  if (!Context()) {
    state.SkipWithError("no offscreen context");
    return;
  }
  Context()->MakeCurrent();
  int frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto world = FreshBoot();
    world->LoadSceneNow(content::kBootSceneIndex);
    frames = RunRealTime(*world, MenuTakesATap, 5.0);
    state.SetIterationTime(Seconds(Clock::now() - start));
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  const double designed = 3.0 / Config::AnimationSettings::fadeSceneSpeed;
  state.counters["frames"] = frames;
  state.counters["designed_s"] = designed;
}
BENCHMARK(BootToTheFirstTapOfTheMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

long long SinceEpochNs(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The child's side of a fresh process (this program started again with --boot-child): times
// in milliseconds since the parent started it, one line on standard output. With "level", it
// then plays the first level with the autopilot and adds the longest frame's work.
int BootChild(long long spawnedNs, bool level) {
  const auto spawned = Clock::time_point(std::chrono::nanoseconds(spawnedNs));
  const auto ms = [&](Clock::time_point t) { return Seconds(t - spawned) * 1000.0; };
  const auto entered = Clock::now();
  if (!Context()) return 1;
  Context()->MakeCurrent();
  const auto context = Clock::now();
  auto world = FreshBoot();
  world->LoadSceneNow(content::kBootSceneIndex);
  const auto built = Clock::now();
  FrameWork boot, play;
  RunRealTime(*world, MenuTakesATap, 5.0, &boot);
  const auto tap = Clock::now();
  if (level) {
    content::Autopilot pilot;
    RunRealTime(*world, [&] {
      pilot.Step();
      return Values::levelCompleted.has_value();
    }, 60.0, &play);
  }
  std::printf("%.3f %.3f %.3f %.3f %.3f %.3f\n", ms(entered), ms(context), ms(built), boot.first * 1000.0, ms(tap),
              play.longest * 1000.0);
  return 0;
}

// Starts this program again as a fresh process and reads its line of times.
bool RunChild(bool level, double (&times)[6]) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string spawned = std::to_string(SinceEpochNs(Clock::now()));
  std::string flag = "--boot-child", what = level ? "level" : "boot";
  char* args[] = {self.data(), flag.data(), const_cast<char*>(spawned.c_str()), what.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char line[256] = {};
  FILE* in = fdopen(out[0], "r");
  const bool read = in && std::fgets(line, sizeof(line), in);
  if (in) std::fclose(in);
  int status = 0;
  if (!failed) waitpid(pid, &status, 0);
  return !failed && read && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(line, "%lf %lf %lf %lf %lf %lf", &times[0], &times[1], &times[2], &times[3], &times[4],
                     &times[5]) == 6;
}

// From the start of a fresh process to the first frame in which the menu takes a tap. Beside
// the time, where it went: the process's own start (loading and linking its libraries, up to
// main), making the window and its context, building the boot scene, and the boot's first
// frame (the first programs compiled, the first glyphs rasterised).
void BootProcessToTheFirstTap(benchmark::State& state) {
  double sums[6] = {};
  for (auto _ : state) {
    double t[6];
    if (!RunChild(false, t)) {
      state.SkipWithError("the boot in a fresh process failed");
      return;
    }
    state.SetIterationTime(t[4] / 1000.0);
    sums[0] += t[0];
    sums[1] += t[1] - t[0];
    sums[2] += t[2] - t[1];
    sums[3] += t[3];
  }
  const char* names[] = {"start_ms", "context_ms", "scene_ms", "first_frame_ms"};
  for (int i = 0; i < 4; ++i) state.counters[names[i]] = benchmark::Counter(sums[i], benchmark::Counter::kAvgIterations);
}
BENCHMARK(BootProcessToTheFirstTap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first level of a fresh process played through by the autopilot in real time, after its
// boot: its longest frame. Whatever the boot leaves for later (a program compiled on first
// use, a sound made when first played) shows here.
void LongestFrameOfTheFirstLevel(benchmark::State& state) {
  for (auto _ : state) {
    double t[6];
    if (!RunChild(true, t)) {
      state.SkipWithError("the first level in a fresh process failed");
      return;
    }
    state.SetIterationTime(t[5] / 1000.0);
  }
}
BENCHMARK(LongestFrameOfTheFirstLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A retry: the reload asked for on the menu, stepped at 60 frames a second. Reports the
// frame that destroys the old scene (its end) and the one that builds the new level (its
// start), each with its allocations and the opacity of the picture on screen while it ran.
void ReloadBehindTheFade(benchmark::State& state) {
  if (!Context()) {
    state.SkipWithError("no offscreen context");
    return;
  }
  Context()->MakeCurrent();
  auto world = FreshBoot();
  world->LoadSceneNow(content::kBootSceneIndex);
  RunRealTime(*world, MenuTakesATap, 5.0);
  struct Frame {
    double ms = 0;
    long long allocations = 0;
    float cover = 0;  // of the picture shown while the frame ran
  } destroy, build;
  for (auto _ : state) {
    SA::LoadScene(-1);
    eng::Ref<GameScript> old(GameScript::scr);
    float shown = Fade::scr->alpha;
    bool destroyed = false;
    for (int i = 0; i < 60; ++i) {
      const long long before = bench::HeapAllocations();
      const auto t0 = Clock::now();
      world->Step(1.0f / 60.0f);
      glFinish();
      const Frame f{Seconds(Clock::now() - t0) * 1000.0, bench::HeapAllocations() - before, shown};
      Context()->Swap();
      shown = Fade::scr ? Fade::scr->alpha : 0.0f;
      if (destroyed) {
        build = f;
        break;
      }
      if (!old) {
        destroy = f;
        destroyed = true;
      }
    }
    RunRealTime(*world, MenuTakesATap, 5.0);
  }
  state.counters["destroy_ms"] = destroy.ms;
  state.counters["destroy_allocs"] = static_cast<double>(destroy.allocations);
  state.counters["destroy_cover"] = destroy.cover;
  state.counters["build_ms"] = build.ms;
  state.counters["build_allocs"] = static_cast<double>(build.allocations);
  state.counters["build_cover"] = build.cover;
}
BENCHMARK(ReloadBehindTheFade)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CPU a window's frames cost at the target frame rate, offscreen at real time: the share of
// one core the process used over a few seconds of the menu, then of a level the autopilot
// plays, and the frame rate it held. Real time is the point here, so the figures move with
// the machine's load.
void CpuAtTheTargetRate(benchmark::State& state) {
  if (!Context()) {
    state.SkipWithError("no offscreen context");
    return;
  }
  Context()->MakeCurrent();
  const bool playing = state.range(0) == 1;
  double share = 0.0, fps = 0.0;
  for (auto _ : state) {
    auto world = FreshBoot();
    world->LoadSceneNow(content::kBootSceneIndex);
    RunRealTime(*world, MenuTakesATap, 5.0);
    content::Autopilot pilot;
    const std::clock_t cpu0 = std::clock();
    const auto wall0 = Clock::now();
    int frames = RunRealTime(*world, [&] {
      if (playing) pilot.Step();
      return Seconds(Clock::now() - wall0) >= 3.0;
    }, 10.0);
    const double wall = Seconds(Clock::now() - wall0);
    share = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC / wall;
    fps = frames / wall;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_share"] = share;
  state.counters["fps"] = fps;
}
BENCHMARK(CpuAtTheTargetRate)->Arg(0)->Arg(1)->ArgNames({"level"})->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--boot-child")
    return BootChild(std::atoll(argv[2]), std::string_view(argv[3]) == "level");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
