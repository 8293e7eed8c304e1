// How long the save file takes: encoding, decoding, and a whole crash-safe save on this disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "flow/SA.h"
#include "flow/SaveFormat.h"
#include "flow/Values.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

const StandardAssets::Data sample{true, 12, false, true, 40, false, 1234};

void Serialize(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SaveFormat::Serialize(sample));
}
BENCHMARK(Serialize);

void Deserialize(benchmark::State& state) {
  const auto bytes = SaveFormat::Serialize(sample);
  StandardAssets::Data out;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(SaveFormat::Deserialize(bytes, out, error));
}
BENCHMARK(Deserialize);

// The folder the save goes to: the build's temporary folder, on the disk the game would use.
struct SaveFolder {
  SaveFolder() {
    path = std::filesystem::temp_directory_path() / "quorvel-save-bench";
    std::filesystem::create_directories(path);
    eng::Application::persistentDataPath = path.string();
  }
  ~SaveFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// A whole save: temporary file, flush to disk, rename. Real time: most of it is the disk.
void SaveToDisk(benchmark::State& state) {
  SaveFolder folder;
  eng::World world;
  for (auto _ : state) {
    ++Values::gems;
    SA::Hide::Save();
  }
}
BENCHMARK(SaveToDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

void LoadFromDisk(benchmark::State& state) {
  SaveFolder folder;
  eng::World world;
  SA::Hide::Save();
  for (auto _ : state) SA::Hide::Load();
}
BENCHMARK(LoadFromDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
