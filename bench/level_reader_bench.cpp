// Reading level layout files: a shipped piece, a piece at every limit, and refusing files the
// game must not read (a huge one, a link to an endless device).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level/LevelLayout.h"
#include "level/LevelLoader.h"

namespace fs = std::filesystem;

namespace {

fs::path Scratch() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "quorvel-reader-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

// A row of 500 bricks and one of 500 gems: as many objects, bricks and gems as a piece may hold.
std::string PieceAtEveryLimit() {
  std::string objects;
  auto add = [&](const char* kind, int count) {
    if (!objects.empty()) objects += ",\n";
    objects += std::string(R"({"kind": ")") + kind + R"(", "position": [0.25, 1.35, 12.5])";
    if (count > 1) objects += R"(, "count": )" + std::to_string(count) + R"(, "step": [0, 0, 0.75])";
    objects += "}";
  };
  add("brick", 500);
  add("gem", 500);
  return R"({"version": 1, "distance": 120, "height": 0, "objects": [)" + objects + "]}";
}

void Read(benchmark::State& state, const fs::path& file, bool expectOk) {
  LevelLayout layout;
  std::string error;
  for (auto _ : state) {
    bool ok = LevelLoader::ReadFile(file.string(), layout, error);
    if (ok != expectOk) state.SkipWithError(("unexpected outcome: " + error).c_str());
    benchmark::DoNotOptimize(layout);
  }
  state.SetLabel(expectOk ? std::to_string(fs::file_size(file)) + " bytes" : error.substr(0, 60));
}

void ReadAShippedPiece(benchmark::State& state) {
  Read(state, fs::path(QUORVEL_ASSET_DIR) / "levels" / "26_1.json", true);
}
BENCHMARK(ReadAShippedPiece)->Unit(benchmark::kMicrosecond);

void ReadAPieceAtEveryLimit(benchmark::State& state) {
  const fs::path file = Scratch() / "limit.json";
  std::ofstream(file) << PieceAtEveryLimit();
  Read(state, file, true);
}
BENCHMARK(ReadAPieceAtEveryLimit)->Unit(benchmark::kMicrosecond);

void RefuseA50MegabyteFile(benchmark::State& state) {
  const fs::path file = Scratch() / "huge.json";
  { std::ofstream out(file); std::string line(1000, ' '); for (int i = 0; i < 50 * 1024; ++i) out << line << '\n'; }
  Read(state, file, false);
}
BENCHMARK(RefuseA50MegabyteFile)->Unit(benchmark::kMicrosecond);

void RefuseALinkToAnEndlessDevice(benchmark::State& state) {
  const fs::path file = Scratch() / "urandom.json";
  fs::remove(file);
  fs::create_symlink("/dev/urandom", file);
  Read(state, file, false);
}
BENCHMARK(RefuseALinkToAnEndlessDevice)->Unit(benchmark::kMicrosecond);

// A file of the largest size read at all, holding a parse error at its very end.
void RefuseTheLargestFileReadWithAnErrorAtItsEnd(benchmark::State& state) {
  const fs::path file = Scratch() / "largest.json";
  std::string text = PieceAtEveryLimit();
  text.insert(text.size() - 2, std::string(LayoutLimits::kMaxFileBytes - text.size() - 1, ' '));
  text += "x";
  std::ofstream(file) << text;
  Read(state, file, false);
}
BENCHMARK(RefuseTheLargestFileReadWithAnErrorAtItsEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  fs::remove_all(Scratch());
  return 0;
}
