// Writes the game's 29 level layouts from a seed and a difficulty curve, and checks each one.
//
//   level_gen [--seed N] [--out DIR] [--only N] [--quiet]
//
// Every layout is built feature by feature (walls, platforms, hurdles, gaps, rotating bars,
// trampolines, gem lines, magnets) with the bricks each feature needs laid out just before
// it. The first levels teach one thing at a time with bricks to spare; each later level
// introduces or mixes more, with higher walls, longer gaps and fewer spare bricks. A level is
// kept only when the level check can play it with a person's reaction time to spare;
// otherwise the next variant of the seed is tried.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "content/LevelValues.h"
#include "level/ClimbCheck.h"
#include "level/LevelLayout.h"

namespace {

using eng::Vector3;

enum class Feature { Wall, Platform, Hurdle, Stairs, Gap, Rotator, Trampoline, Magnet };

// The layout number at which each feature first appears; that level opens with it.
int IntroLevel(Feature f) {
  switch (f) {
    case Feature::Wall: return 0;
    case Feature::Platform: return 1;
    case Feature::Hurdle: return 2;
    case Feature::Stairs: return 3;
    case Feature::Gap: return 5;
    case Feature::Rotator: return 8;
    case Feature::Trampoline: return 10;
    case Feature::Magnet: return 12;
  }
  return 0;
}

constexpr float kTrackWidth = 3.0f;
constexpr float kGroundBottom = -9.5f;
constexpr float kBrickSpacing = 0.65f;

class PieceWriter {
 public:
  PieceWriter(const ClimbModel& m, std::mt19937& rng, float difficulty, int layoutNumber, float base, float groundStart)
      : m_(m), rng_(&rng), t_(difficulty), layoutNumber_(layoutNumber), base_(base), groundStart_(groundStart) {
    tau_ = m.buildDirection.y / m.upSpeed;
    run_ = m.followerSpeed * tau_;
  }

  float z = 0;

  float Top() const { return base_ + 0.5f; }
  float Rand(float a, float b) { return std::uniform_real_distribution<float>(a, b)(*rng_); }
  int RandInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(*rng_); }
  bool Chance(float p) { return Rand(0, 1) < p; }
  float Lerp(float a, float b) const { return a + (b - a) * t_; }

  int StepsFor(float height) const { return static_cast<int>(std::ceil((height + 0.12f) / m_.buildDirection.y)); }
  int StepsToCross(float length) const { return static_cast<int>(std::ceil(length / run_)); }
  // Spare bricks on top of what a feature needs: plenty early, a couple late.
  int Spare() { return static_cast<int>(std::lround(Lerp(4.0f, 1.2f))) + RandInt(0, 1); }
  // Distance from the press to the point the climb must have finished, with reaction time.
  float Lead() const { return m_.reactionTime * m_.followerSpeed + 0.8f; }
  float CalmRun() { return Lerp(5.5f, 2.5f) + Rand(0.0f, 1.5f); }
  // After a hazard: the figure lands by `landing`, then runs a calm stretch, often over a few
  // gems as a reward for getting across.
  void After(float landing) {
    z = landing;
    float calm = CalmRun();
    if (Chance(0.55f)) {
      int count = std::clamp(static_cast<int>(calm), 2, 4);
      AddRow(LayoutKind::Gem, {0, Top() + 0.9f, z + 0.5f}, count, {0, 0, 1.0f});
      calm = std::max(calm, static_cast<float>(count) + 1.0f);
    }
    z += calm;
  }
  float FallRun(float height) const {
    return m_.followerSpeed * std::sqrt(2.0f * std::max(height, 0.5f) / m_.gravity) + 1.0f;
  }

  void Add(LayoutKind kind, Vector3 pos, Vector3 size = {}) {
    LayoutObject o;
    o.kind = kind;
    o.position = pos;
    o.size = size;
    out_.objects.push_back(o);
  }
  void AddRow(LayoutKind kind, Vector3 pos, int count, Vector3 step) {
    if (count <= 0) return;
    LayoutObject o;
    o.kind = kind;
    o.position = pos;
    o.count = count;
    if (count > 1) o.step = step;
    out_.objects.push_back(o);
  }
  // A box from y0 to y1 over [z0, z1], across the track.
  void AddBox(LayoutKind kind, float z0, float z1, float y0, float y1, float width) {
    Add(kind, {0, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {width, y1 - y0, z1 - z0});
  }

  // A row of bricks on the running surface starting at z; returns where it ends.
  float Bricks(int count, float surface) {
    AddRow(LayoutKind::Brick, {0, surface + 0.35f, z}, count, {0, 0, kBrickSpacing});
    float end = z + kBrickSpacing * static_cast<float>(std::max(count - 1, 0));
    z = end + 0.6f;
    return end;
  }
  void GroundGems(int count, float surface) {
    AddRow(LayoutKind::Gem, {0, surface + 0.9f, z}, count, {0, 0, 1.0f});
    z += static_cast<float>(count) + 1.0f;
  }

  // Bricks for `need` steps (and spares), then the run-up; returns the point by which the
  // climb must be done. Early levels lay out every brick a hazard needs right before it; later
  // ones count on part of what the player should still carry from earlier.
  float Approach(int need, float surface, int steps) {
    Bricks(Offer(need), surface);
    return z + Lead() + static_cast<float>(steps) * run_ + m_.bodyRadius + 0.3f;
  }
  int Offer(int need) {
    int credit = std::min(static_cast<int>(carried), static_cast<int>(static_cast<float>(need) * 0.6f * t_));
    int offer = std::max(2, need + Spare() - credit);
    // A person spends a step or two more than the fewest the hazard takes.
    carried = std::max(0.0f, carried + static_cast<float>(offer - need) - 1.5f);
    return offer;
  }

  // Bricks the player should still carry: spare ones not spent yet.
  float carried = 0.0f;

  void Ring(float zc, float y) { Add(LayoutKind::Ring, {0, y, zc}); }

  // Gems along the line a staircase takes from `press`, for the player who climbs early.
  void StairGems(float front, float surface, int steps) {
    int count = std::max(2, steps / 2);
    float z0 = front - static_cast<float>(count * 2) * run_;
    for (int i = 0; i < count; ++i) {
      float zi = z0 + static_cast<float>(i * 2) * run_;
      float yi = surface + static_cast<float>(i * 2 + 1) * m_.buildDirection.y + 1.0f;
      Add(LayoutKind::Gem, {0, yi, zi});
    }
  }

  void Wall(float height, float thick) {
    int n = StepsFor(height);
    float front = Approach(n, Top(), n);
    AddBox(LayoutKind::Block, front, front + thick, Top() - 0.1f, Top() + height, kTrackWidth + 0.4f);
    if (Chance(0.5f)) StairGems(front, Top(), n);
    if (layoutNumber_ >= 3 && Chance(0.35f)) Ring(front + thick * 0.5f, Top() + height + 1.3f);
    After(front + thick + FallRun(height));
  }

  void Platform(float height, float length) {
    int n = StepsFor(height);
    float front = Approach(n, Top(), n);
    AddBox(LayoutKind::Block, front, front + length, Top() - 0.1f, Top() + height, kTrackWidth + 0.4f);
    float onTop = Top() + height;
    z = front + 1.8f;
    if (Chance(0.6f)) GroundGems(std::max(2, static_cast<int>(length) - 3), onTop);
    else Bricks(std::max(2, static_cast<int>((length - 3.0f) / kBrickSpacing)), onTop);
    After(front + length + FallRun(height));
  }

  void Hurdle(float height) {
    const float thick = 0.4f;
    int n = StepsFor(height);
    int over = StepsToCross(thick + 2.0f * m_.bodyRadius + 0.4f);
    float front = Approach(n + over, Top(), n);
    AddBox(LayoutKind::Obstacle, front, front + thick, Top() - 0.1f, Top() + height, kTrackWidth);
    After(front + thick + FallRun(height + 1.0f));
  }

  // Two walls close together, the second higher: the player keeps holding over both.
  void Stairs(float first, float rise) {
    float second = first + rise;
    int n = StepsFor(second);
    float front = Approach(n, Top(), StepsFor(first));
    AddBox(LayoutKind::Block, front, front + 1.5f, Top() - 0.1f, Top() + first, kTrackWidth + 0.4f);
    float front2 = front + 1.5f + 1.2f + static_cast<float>(StepsFor(rise)) * run_;
    AddBox(LayoutKind::Block, front2, front2 + 2.0f, Top() - 0.1f, Top() + second, kTrackWidth + 0.4f);
    if (Chance(0.5f)) Ring(front2 + 1.0f, Top() + second + 1.3f);
    After(front2 + 2.0f + FallRun(second));
  }

  void Gap(float length) {
    int n = StepsToCross(length + 2.0f * m_.bodyRadius + Lead() + 0.6f);
    Bricks(Offer(n), Top());
    float edge = z + Lead();
    gaps_.push_back({edge, edge + length});
    AddBox(LayoutKind::KillZone, edge + 0.1f, edge + length - 0.1f, kGroundBottom + 0.5f, Top() - 0.3f, 6.0f);
    // The staircase over the gap rises; gems above it reward holding straight across.
    if (Chance(0.6f)) {
      int count = std::max(2, static_cast<int>(length / 1.5f));
      for (int i = 0; i < count; ++i) {
        float zi = edge + 0.75f + static_cast<float>(i) * 1.5f;
        float yi = Top() + (zi - edge + Lead()) / run_ * m_.buildDirection.y + 0.9f;
        Add(LayoutKind::Gem, {0, yi, zi});
      }
    }
    float rise = (length + Lead()) / run_ * m_.buildDirection.y;
    After(edge + length + FallRun(rise));
  }

  void Rotator(float length, float speed) {
    float axle = Top() + length * 0.5f + 0.3f;
    float reach = length * 0.5f + 0.15f;
    int n = StepsFor(axle + reach - Top() + 0.1f);
    int over = StepsToCross(2.0f * reach + 2.0f * m_.bodyRadius + 0.6f);
    float front = Approach(n + over, Top(), n);
    LayoutObject o;
    o.kind = LayoutKind::Rotator;
    o.position = {0, axle, front + reach};
    o.length = length;
    o.speed = speed;
    out_.objects.push_back(o);
    After(front + 2.0f * reach + FallRun(axle + reach - Top() + 1.0f));
  }

  // A pad that throws the figure over a tall wall or a long gap, with gems along its arc.
  void Trampoline(bool overGap) {
    Bricks(RandInt(3, 5), Top());
    float pad = z + 2.0f;
    Add(LayoutKind::Trampoline, {0, Top(), pad});
    const float v = m_.followerSpeed, up = m_.jumpSpeed, g = m_.gravity;
    const float air = 2.0f * up / g;
    for (float s = 0.35f; s < air - 0.3f; s += 0.35f) {
      float zi = pad + v * s, yi = Top() + up * s - 0.5f * g * s * s + 0.7f;
      Add(LayoutKind::Gem, {0, yi, zi});
    }
    if (overGap) {
      float edge = pad + 3.0f, length = Rand(9.0f, 12.0f + 2.0f * t_);
      gaps_.push_back({edge, edge + length});
      AddBox(LayoutKind::KillZone, edge + 0.1f, edge + length - 0.1f, kGroundBottom + 0.5f, Top() - 0.3f, 6.0f);
    } else {
      float wall = Rand(6.0f, 7.0f + 2.0f * t_);
      AddBox(LayoutKind::Block, pad + 6.5f, pad + 8.5f, Top() - 0.1f, Top() + wall, kTrackWidth + 0.4f);
    }
    After(pad + v * air);
  }

  // A magnet, then bricks and gems just off the figure's line that only magnet power (from
  // the pickup, or fever from a long staircase) brings in.
  void Magnet() {
    Add(LayoutKind::Magnet, {0, Top() + 0.9f, z + 1.0f});
    float side = Chance(0.5f) ? 1.1f : -1.1f;
    int count = RandInt(8, 12);
    AddRow(LayoutKind::Brick, {side, Top() + 0.35f, z + 4.0f}, count, {0, 0, 1.2f});
    AddRow(LayoutKind::Gem, {-side, Top() + 0.9f, z + 4.6f}, count, {0, 0, 1.2f});
    z += 4.0f + 1.2f * static_cast<float>(count) + 2.0f;
  }

  // Ends the piece on a raised level: the corner after it, and the next piece, stand there.
  // False (and nothing placed) when there is no room left for it.
  bool Rise(float height, float distance) {
    int n = StepsFor(height);
    PieceWriter before = *this;
    float front = Approach(n, Top(), n);
    if (front + 6.0f > distance) {
      *this = before;
      return false;
    }
    AddBox(LayoutKind::Block, front, distance + 0.5f, Top() - 0.1f, Top() + height, kTrackWidth + 0.4f);
    exitHeight_ = base_ + height;
    z = front + 2.0f;
    if (distance - z > 4.0f) GroundGems(std::min(6, static_cast<int>(distance - z) - 3), Top() + height);
    z = distance;
    return true;
  }

  LevelLayout Finish(float distance, bool last, const std::string& name) {
    out_.name = name;
    out_.distance = distance;
    out_.height = exitHeight_;
    // Ground in one box per stretch between gaps, from deep down to the piece's surface.
    std::sort(gaps_.begin(), gaps_.end());
    float from = groundStart_;
    auto ground = [&](float a, float b) {
      if (b - a > 0.05f) AddBox(LayoutKind::Ground, a, b, kGroundBottom, Top(), kTrackWidth);
    };
    for (auto [a, b] : gaps_) {
      ground(from, a);
      from = b;
    }
    ground(from, distance + 0.5f);
    if (last) Add(LayoutKind::EndCamera, {0, exitHeight_ + 3.5f, distance - 6.0f}, {5.0f, 6.0f, 1.0f});
    // Ground first, so a reader of the file sees the track before what stands on it.
    std::stable_partition(out_.objects.begin(), out_.objects.end(),
                          [](const LayoutObject& o) { return o.kind == LayoutKind::Ground; });
    return out_;
  }

  std::mt19937& rng() { return *rng_; }

 private:
  ClimbModel m_;
  std::mt19937* rng_;
  float t_;
  int layoutNumber_;
  float base_;
  float groundStart_;
  float exitHeight_ = base_;
  float tau_ = 0, run_ = 0;
  std::vector<std::pair<float, float>> gaps_;
  LevelLayout out_;
};

struct Recipe {
  int number;
  float difficulty;
  std::vector<Feature> allowed;
  Feature intro;
  bool introduces;
};

Recipe RecipeFor(int number) {
  Recipe r;
  r.number = number;
  r.difficulty = static_cast<float>(number) / static_cast<float>(content::kLayoutCount - 1);
  r.intro = Feature::Wall;
  r.introduces = false;
  for (Feature f : {Feature::Wall, Feature::Platform, Feature::Hurdle, Feature::Stairs, Feature::Gap, Feature::Rotator,
                    Feature::Trampoline, Feature::Magnet}) {
    if (IntroLevel(f) <= number) r.allowed.push_back(f);
    if (IntroLevel(f) == number) {
      r.intro = f;
      r.introduces = true;
    }
  }
  return r;
}

void PlaceFeature(PieceWriter& w, Feature f, const Recipe& r, bool lesson) {
  const float t = r.difficulty;
  // A lesson shows the new thing at its gentlest.
  auto pick = [&](float lo, float hi) { return lesson ? lo : w.Rand(lo, hi); };
  switch (f) {
    case Feature::Wall: w.Wall(pick(1.0f + 1.4f * t, 1.6f + 3.4f * t), pick(1.0f, 1.0f + 1.5f * t)); break;
    case Feature::Platform: w.Platform(pick(0.9f + 0.8f * t, 1.3f + 2.2f * t), pick(6.0f, 10.0f + 4.0f * t)); break;
    case Feature::Hurdle: w.Hurdle(pick(0.7f, 0.9f + 0.6f * t)); break;
    case Feature::Stairs: w.Stairs(pick(1.0f + 0.8f * t, 1.4f + 1.6f * t), pick(1.2f, 1.4f + 1.0f * t)); break;
    case Feature::Gap: w.Gap(pick(5.0f, 5.5f + 6.0f * t)); break;
    case Feature::Rotator: w.Rotator(pick(2.2f, 2.2f + 0.8f * t), pick(90.0f, 90.0f + 60.0f * t)); break;
    case Feature::Trampoline: w.Trampoline(lesson ? false : w.Chance(0.5f)); break;
    case Feature::Magnet: w.Magnet(); break;
  }
}

Feature Choose(PieceWriter& w, const Recipe& r, Feature previous) {
  // Newer features come up more often in the levels just after their introduction.
  std::vector<float> weights;
  for (Feature f : r.allowed) {
    float age = static_cast<float>(r.number - IntroLevel(f));
    float weight = f == Feature::Wall ? 2.0f : 1.0f + 1.5f / (1.0f + age * 0.5f);
    if (f == Feature::Magnet) weight *= 0.5f;
    if (f == Feature::Trampoline) weight *= 0.6f;
    if (f == previous) weight *= 0.3f;
    weights.push_back(weight);
  }
  std::discrete_distribution<std::size_t> d(weights.begin(), weights.end());
  return r.allowed[d(w.rng())];
}

std::vector<LevelLayout> MakeLevel(const Recipe& r, const ClimbModel& m, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<LevelLayout> pieces;
  const bool single = r.number == 0;
  const int count = single ? 1 : 2;
  float base = 0.0f;
  float carried = 0.0f;
  bool lessonDone = !r.introduces;
  for (int j = 0; j < count; ++j) {
    const bool last = j == count - 1;
    // The last piece keeps room for the bricks to spend on the end blocks.
    const int bonus = static_cast<int>(12.0f + 20.0f * r.difficulty);
    const float endRoom = last ? kBrickSpacing * static_cast<float>(bonus) + 12.0f : 5.0f;
    float distance = std::round(58.0f + 62.0f * r.difficulty + std::uniform_real_distribution<float>(-4, 6)(rng));
    PieceWriter w(m, rng, r.difficulty, r.number, base, j == 0 ? -8.0f : -0.5f);
    w.z = j == 0 ? 6.0f : 4.0f;
    w.carried = carried;
    if (single) {
      // The very first level: walls only, each a little higher than the one before and
      // right after the bricks it needs, then a platform to land on.
      for (float h : {1.0f, 1.3f, 1.7f}) w.Wall(h, 1.0f);
      w.Platform(1.0f, 7.0f);
      distance = std::ceil(w.z + endRoom);
    }
    Feature previous = Feature::Magnet;
    for (int misses = 0; !single && misses < 8;) {
      Feature f = lessonDone ? Choose(w, r, previous) : r.intro;
      PieceWriter before = w;
      PlaceFeature(w, f, r, !lessonDone);
      if (w.z > distance - endRoom) {
        w = before;  // it does not fit: try something shorter, then stop
        ++misses;
        continue;
      }
      lessonDone = true;
      previous = f;
    }
    // What is left before the end goes to gems and bricks, so no stretch runs empty.
    while (!single && w.z + 7.0f < distance - endRoom) {
      w.GroundGems(w.RandInt(3, 5), w.Top());
      if (w.z + 5.0f < distance - endRoom) w.Bricks(w.RandInt(3, 5), w.Top());
      w.z += 1.5f;
    }
    if (last) {
      // Bricks to spend on the end blocks, with gems between the rows.
      w.z = std::max(w.z, distance - endRoom + 1.0f);
      for (int row = 0; row < 2; ++row) {
        w.Bricks(bonus / 2, w.Top());
        w.GroundGems(3, w.Top());
      }
      distance = std::max(distance, std::ceil(w.z + 8.0f));
    } else if (r.number >= 6 && std::uniform_real_distribution<float>(0, 1)(rng) < 0.4f) {
      w.Rise(std::uniform_real_distribution<float>(1.0f, 1.6f + r.difficulty)(rng), distance);
    }
    carried = w.carried;
    pieces.push_back(w.Finish(distance, last, std::to_string(r.number) + "_" + std::to_string(j)));
    base = pieces.back().height;
  }
  return pieces;
}

bool Acceptable(const ClimbReport& rep, int endCubes, std::string& why) {
  if (!rep.passable) {
    why = rep.failure;
    return false;
  }
  for (const ClimbHazard& h : rep.hazards)
    if (h.tight) {
      why = "no time to react at " + h.what;
      return false;
    }
  int wanted = std::min(endCubes, 4);
  if (rep.bestMultiplier < wanted) {
    why = "the end blocks are out of reach (best " + std::to_string(rep.bestMultiplier) + "x)";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes the level layouts from a seed and checks each one."};
  std::uint32_t seed = 7;
  std::string out = std::string(QUORVEL_ASSET_DIR) + "/levels";
  int only = -1;
  bool quiet = false;
  cli.add_option("--seed", seed, "Seed of the whole set");
  cli.add_option("--out", out, "Folder for the layout files");
  cli.add_option("--only", only, "Write only this layout number")->check(CLI::Range(0, content::kLayoutCount - 1));
  cli.add_flag("--quiet", quiet, "Print only problems");
  CLI11_PARSE(cli, argc, argv);

  std::filesystem::create_directories(out);
  const ClimbModel model = content::MakeClimbModel(content::GameLevelValues());
  const auto& cubes = content::CatalogueEndCubes();
  int failures = 0;
  for (int n = 0; n < content::kLayoutCount; ++n) {
    if (only >= 0 && n != only) continue;
    Recipe recipe = RecipeFor(n);
    std::vector<LevelLayout> pieces;
    ClimbReport report;
    std::string why;
    bool ok = false;
    int attempt = 0;
    for (; attempt < 60 && !ok; ++attempt) {
      pieces = MakeLevel(recipe, model, seed * 7919u + static_cast<std::uint32_t>(n * 131 + attempt));
      report = ClimbCheck::Run(pieces, cubes[static_cast<std::size_t>(n)], model);
      ok = Acceptable(report, cubes[static_cast<std::size_t>(n)], why);
    }
    if (!ok) {
      std::fprintf(stderr, "layout %d: no playable variant (last: %s)\n", n, why.c_str());
      ++failures;
      continue;
    }
    bool writable = true;
    for (std::size_t j = 0; j < pieces.size() && writable; ++j) {
      // What the game will read must be what was checked: read the text back first.
      std::string text = WriteLevelLayout(pieces[j]), error;
      LevelLayout back;
      if (!ParseLevelLayout(text, back, error)) {
        std::fprintf(stderr, "layout %d piece %zu does not read back: %s\n", n, j, error.c_str());
        writable = false;
      }
    }
    if (!writable) {
      ++failures;
      continue;
    }
    for (std::size_t j = 0; j < pieces.size(); ++j) {
      std::string file = out + "/" + std::to_string(n) + "_" + std::to_string(j) + ".json";
      std::ofstream(file) << WriteLevelLayout(pieces[j]);
    }
    // A layout that shrank to one piece must not leave an old second piece behind.
    if (pieces.size() == 1) std::filesystem::remove(out + "/" + std::to_string(n) + "_1.json");
    if (!quiet)
      std::printf("layout %2d: %zu piece%s, %5.1f units, %2zu hazards, bricks %3d offered, %3d into the end, best %2dx of %2d, variant %d\n",
                  n, pieces.size(), pieces.size() == 1 ? " " : "s", report.length, report.hazards.size(),
                  report.bricksOffered, report.bricksAtEnd, report.bestMultiplier, cubes[static_cast<std::size_t>(n)],
                  attempt - 1);
  }
  return failures == 0 ? 0 : 1;
}
