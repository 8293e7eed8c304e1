// Writes the game's 29 level layouts as a course, and checks each one.
//
//   level_gen [--seed N] [--out DIR] [--only N] [--quiet]
//   level_gen --only N [--seed N] [--difficulty T] --elements wall,gap,rotator,...
//
// The course (below) says which element each level brings first and how hard each level is;
// each layout is made from its own seed, picked by measuring the levels with the skilled
// autopilot (tools/level_curve). --seed makes the whole set from one seed instead. With
// --elements the designer lists what one layout holds, in order.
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
#include <optional>
#include <random>
#include <utility>

#include "content/LevelValues.h"
#include "level/ClimbCheck.h"
#include "level/LevelLayout.h"

namespace {

using eng::Vector3;

// Stairs is the long climb that fills the fever meter; Ring a wall with a hoop over it; Gems
// a wall with gems up its staircase; Corner a second piece after a turn; Rise a piece that
// ends on a raised level.
enum class Feature { Wall, Platform, Gems, Magnet, Stairs, Trampoline, Ring, Rotator, Corner, Gap, Hurdle, Rise };

// The course: the layout number at which each element first appears; that level opens with
// it at its gentlest, and the level after it is a breather. Levels 1 to 3 (layouts 0 to 2)
// are written out by hand below: one wall, a platform to let go on, bricks from pickups.
int IntroLevel(Feature f) {
  switch (f) {
    case Feature::Wall: return 0;
    case Feature::Platform: return 1;
    case Feature::Gems: return 3;
    case Feature::Magnet: return 5;
    case Feature::Stairs: return 7;
    case Feature::Trampoline: return 9;
    case Feature::Ring: return 11;
    case Feature::Rotator: return 13;
    case Feature::Corner: return 15;
    case Feature::Gap: return 17;
    case Feature::Hurdle: return 19;
    case Feature::Rise: return 21;
  }
  return 0;
}

// How hard each layout is, 0 to 1: it climbs, dips after most new elements, and ends on a
// peak. Each value is the one its layout's measured variant was made at (see kLayoutSeed).
constexpr float kDifficulty[] = {0.0f, 0.0f, 0.0f, 0.05f, 0.04f, 0.11f, 0.08f, 0.16f, 0.13f, 0.21f,
                                 0.17f, 0.27f, 0.23f, 0.47f, 0.42f, 0.37f, 0.33f, 0.58f, 0.52f, 0.64f,
                                 0.59f, 0.71f, 0.51f, 0.79f, 0.59f, 0.73f, 0.82f, 0.83f, 1.0f};
static_assert(std::size(kDifficulty) == content::kLayoutCount);

// Each layout's seed: of the variants measured (several seeds, at the difficulty above or a
// little harder), the one whose win rates sit best on the curve, the average player's falling
// from level to level while the expert wins every run.
constexpr std::uint32_t kLayoutSeed[] = {7, 7, 7, 7, 13, 13, 11, 11, 11, 19, 13, 57, 41, 117, 111,
                                         49, 17, 125, 129, 129, 103, 115, 79, 119, 83, 75, 191, 19, 45};
static_assert(std::size(kLayoutSeed) == content::kLayoutCount);

// The names a designer lists elements by.
constexpr std::pair<const char*, Feature> kElementNames[] = {
    {"wall", Feature::Wall},         {"platform", Feature::Platform}, {"gems", Feature::Gems},
    {"magnet", Feature::Magnet},     {"stairs", Feature::Stairs},     {"trampoline", Feature::Trampoline},
    {"ring", Feature::Ring},         {"rotator", Feature::Rotator},   {"gap", Feature::Gap},
    {"hurdle", Feature::Hurdle}};

std::vector<std::string> ElementNames() {
  std::vector<std::string> names;
  for (const auto& [name, f] : kElementNames) names.emplace_back(name);
  return names;
}

Feature ElementNamed(const std::string& name) {
  for (const auto& [n, f] : kElementNames)
    if (name == n) return f;
  return Feature::Wall;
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
  // Whether the player has met that element by this layout.
  bool Knows(Feature f) const { return layoutNumber_ >= IntroLevel(f); }

  int StepsFor(float height) const { return static_cast<int>(std::ceil((height + 0.12f) / m_.buildDirection.y)); }
  int StepsToCross(float length) const { return static_cast<int>(std::ceil(length / run_)); }
  // Spare bricks on top of what a feature needs. A lesson has plenty; otherwise one, or two on
  // the easy levels, and now and then none at all, more often as the course gets harder: who
  // spent no step too many gets over, who climbed a little early or let go late runs short.
  int Spare() {
    if (lesson) return 3;
    // The first three levels (difficulty 0) give four or five.
    if (t_ <= 0.0f) return 4 + RandInt(0, 1);
    if (Chance(0.4f * std::sqrt(t_))) return 0;
    return Chance(Lerp(0.7f, 0.0f)) ? 2 : 1;
  }
  // Distance from the press to the point the climb must have finished, with reaction time.
  float Lead() const { return m_.reactionTime * m_.followerSpeed + 0.8f; }
  float CalmRun() { return Lerp(5.5f, 2.5f) + Rand(0.0f, 1.5f); }
  // After a hazard: the figure lands by `landing`, then runs a calm stretch, often over a few
  // gems as a reward for getting across.
  void After(float landing) {
    z = landing;
    float calm = CalmRun();
    if (Knows(Feature::Gems) && Chance(0.55f)) {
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
    int offer = std::max(2, need + Spare() + extraSpare - credit);
    // A person spends a step or two more than the fewest the hazard takes.
    carried = std::max(0.0f, carried + static_cast<float>(offer - need) - 1.5f);
    return offer;
  }

  // Bricks the player should still carry: spare ones not spent yet.
  float carried = 0.0f;
  // More spare bricks before every hazard, for the first lessons.
  int extraSpare = 0;
  // Placing a new element's first, gentlest showing.
  bool lesson = false;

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

  // A wall; the gems up its staircase and the hoop over it come by chance once the player
  // knows them, or always where the wall teaches them.
  void Wall(float height, float thick, Feature shows = Feature::Wall) {
    int n = StepsFor(height);
    float front = Approach(n, Top(), n);
    AddBox(LayoutKind::Block, front, front + thick, Top() - 0.1f, Top() + height, kTrackWidth + 0.4f);
    if (shows == Feature::Gems || (Knows(Feature::Gems) && Chance(0.5f))) StairGems(front, Top(), n);
    if (shows == Feature::Ring || (Knows(Feature::Ring) && Chance(0.35f))) Ring(front + thick * 0.5f, Top() + height + 1.3f);
    After(front + thick + FallRun(height));
  }

  void Platform(float height, float length) {
    int n = StepsFor(height);
    float front = Approach(n, Top(), n);
    AddBox(LayoutKind::Block, front, front + length, Top() - 0.1f, Top() + height, kTrackWidth + 0.4f);
    float onTop = Top() + height;
    z = front + 1.8f;
    if (Knows(Feature::Gems) && Chance(0.6f)) GroundGems(std::max(2, static_cast<int>(length) - 3), onTop);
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

  // Two walls close together, the second higher: the player keeps holding over both, so the
  // bricks laid out are those of one staircase from the press to the second wall's face (a
  // step for every run_ of the way), not just the second wall's height.
  void Stairs(float first, float rise) {
    float second = first + rise;
    const float between = 1.5f + 1.2f + static_cast<float>(StepsFor(rise)) * run_;
    int n = std::max(StepsFor(second), StepsToCross(Lead() + m_.bodyRadius + 0.3f + between) + StepsFor(first));
    float front = Approach(n, Top(), StepsFor(first));
    AddBox(LayoutKind::Block, front, front + 1.5f, Top() - 0.1f, Top() + first, kTrackWidth + 0.4f);
    float front2 = front + between;
    AddBox(LayoutKind::Block, front2, front2 + 2.0f, Top() - 0.1f, Top() + second, kTrackWidth + 0.4f);
    if (Knows(Feature::Ring) && Chance(0.5f)) Ring(front2 + 1.0f, Top() + second + 1.3f);
    After(front2 + 2.0f + FallRun(second));
  }

  void Gap(float length) {
    int n = StepsToCross(length + 2.0f * m_.bodyRadius + Lead() + 0.6f);
    Bricks(Offer(n), Top());
    float edge = z + Lead();
    gaps_.push_back({edge, edge + length});
    AddBox(LayoutKind::KillZone, edge + 0.1f, edge + length - 0.1f, kGroundBottom + 0.5f, Top() - 0.3f, 6.0f);
    // The staircase over the gap rises; gems above it reward holding straight across.
    if (Knows(Feature::Gems) && Chance(0.6f)) {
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
  int number = 0;
  float difficulty = 0.0f;
  std::vector<Feature> allowed;
  Feature intro = Feature::Wall;
  bool introduces = false;
  // A designer's list: these elements in this order instead of the course's choice.
  std::vector<Feature> elements;
};

// The elements a layout is made of; Corner and Rise shape the pieces instead.
bool Placed(Feature f) { return f != Feature::Corner && f != Feature::Rise; }

Recipe RecipeFor(int number) {
  Recipe r;
  r.number = number;
  r.difficulty = kDifficulty[number];
  for (Feature f : {Feature::Wall, Feature::Platform, Feature::Gems, Feature::Magnet, Feature::Stairs,
                    Feature::Trampoline, Feature::Ring, Feature::Rotator, Feature::Corner, Feature::Gap,
                    Feature::Hurdle, Feature::Rise}) {
    if (IntroLevel(f) <= number && Placed(f)) r.allowed.push_back(f);
    if (IntroLevel(f) == number && Placed(f)) {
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
  w.lesson = lesson;
  switch (f) {
    case Feature::Wall:
    case Feature::Gems:
    case Feature::Ring: w.Wall(pick(1.0f + 1.4f * t, 1.6f + 3.4f * t), pick(1.0f, 1.0f + 1.5f * t), f); break;
    case Feature::Platform: w.Platform(pick(0.9f + 0.8f * t, 1.3f + 2.2f * t), pick(6.0f, 10.0f + 4.0f * t)); break;
    case Feature::Hurdle: w.Hurdle(pick(0.7f, 0.9f + 0.6f * t)); break;
    case Feature::Stairs: w.Stairs(pick(1.0f + 0.8f * t, 1.4f + 1.6f * t), pick(1.2f, 1.4f + 1.0f * t)); break;
    case Feature::Gap: w.Gap(pick(5.0f, 5.5f + 6.0f * t)); break;
    case Feature::Rotator: w.Rotator(pick(2.2f, 2.2f + 0.8f * t), pick(90.0f, 90.0f + 60.0f * t)); break;
    case Feature::Trampoline: w.Trampoline(lesson ? false : w.Chance(0.5f)); break;
    case Feature::Magnet: w.Magnet(); break;
    case Feature::Corner:
    case Feature::Rise: break;
  }
  w.lesson = false;
}

Feature Choose(PieceWriter& w, const Recipe& r, Feature previous) {
  // Newer features come up more often in the levels just after their introduction.
  std::vector<float> weights;
  for (Feature f : r.allowed) {
    float age = static_cast<float>(r.number - IntroLevel(f));
    float weight = f == Feature::Wall ? 2.0f : 1.0f + 1.5f / (1.0f + age * 0.5f);
    if (f == Feature::Magnet) weight *= 0.5f;
    if (f == Feature::Trampoline) weight *= 0.6f;
    if (f == Feature::Gems || f == Feature::Ring) weight *= 0.4f;  // walls already bring them
    if (f == previous) weight *= 0.3f;
    weights.push_back(weight);
  }
  std::discrete_distribution<std::size_t> d(weights.begin(), weights.end());
  return r.allowed[d(w.rng())];
}

// The first three levels, one lesson each, with bricks to spare.
void FirstLessons(PieceWriter& w, int number) {
  switch (number) {
    case 0:
      // Hold to climb one low wall: a long run-up to read the hint, then bricks for twice
      // the climb right before it.
      w.z = 14.0f;
      w.extraSpare = 5;
      w.Wall(1.0f, 1.0f);
      break;
    case 1:
      // Let go on top: one platform to climb onto, run along and drop off.
      w.z = 12.0f;
      w.extraSpare = 5;
      w.Platform(1.0f, 10.0f);
      break;
    default:
      // Bricks come back from pickups: a few before each wall, with a spare few since a
      // learner spends more than the climb takes.
      w.extraSpare = 4;
      w.Wall(1.0f, 1.0f);
      w.Wall(1.2f, 1.0f);
      break;
  }
}

std::vector<LevelLayout> MakeLevel(const Recipe& r, const ClimbModel& m, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<LevelLayout> pieces;
  const bool scripted = r.elements.empty() && r.number < IntroLevel(Feature::Gems);
  // Until the corner is taught, a level is one straight piece.
  const int count = r.number >= IntroLevel(Feature::Corner) ? 2 : 1;
  float base = 0.0f;
  float carried = 0.0f;
  bool lessonDone = !r.introduces || !r.elements.empty();
  std::size_t nextElement = 0;
  for (int j = 0; j < count; ++j) {
    const bool last = j == count - 1;
    // The last piece keeps room for the bricks to spend on the end blocks.
    const int bonus = static_cast<int>(12.0f + 20.0f * r.difficulty);
    // The level that teaches the raised level keeps room at the end of its first piece for it.
    const bool teachesRise = !last && r.elements.empty() && r.number == IntroLevel(Feature::Rise);
    const float endRoom = last ? kBrickSpacing * static_cast<float>(bonus) + 12.0f : teachesRise ? 20.0f : 5.0f;
    // One piece carries what two would.
    const float length = (58.0f + 62.0f * r.difficulty) * (count == 1 ? 1.5f : 1.0f);
    float distance = std::round(length + std::uniform_real_distribution<float>(-4, 6)(rng));
    PieceWriter w(m, rng, r.difficulty, r.number, base, j == 0 ? -8.0f : -0.5f);
    w.z = j == 0 ? 6.0f : 4.0f;
    // A new element opens its level after a run-up, as the first lessons do: seen from the
    // start, before the tap, rather than met a second after it.
    if (j == 0 && !lessonDone) w.z = 14.0f;
    w.carried = carried;
    if (scripted) {
      FirstLessons(w, r.number);
      distance = std::ceil(w.z + endRoom);
    }
    Feature previous = Feature::Magnet;
    for (int misses = 0; !scripted && misses < 8;) {
      if (!r.elements.empty() && nextElement >= r.elements.size()) break;
      Feature f = !r.elements.empty() ? r.elements[nextElement] : lessonDone ? Choose(w, r, previous) : r.intro;
      PieceWriter before = w;
      PlaceFeature(w, f, r, !lessonDone);
      if (w.z > distance - endRoom) {
        w = before;  // it does not fit: try something shorter, then stop
        ++misses;
        if (!r.elements.empty() && !last) break;  // the designer's next element opens the next piece
        continue;
      }
      // A new element stands on its own: a calm run before whatever comes next.
      if (!lessonDone) w.z += 8.0f;
      lessonDone = true;
      previous = f;
      ++nextElement;
    }
    // What is left before the end goes to gems and bricks, so no stretch runs empty.
    while (!scripted && w.z + 7.0f < distance - endRoom) {
      w.GroundGems(w.RandInt(3, 5), w.Top());
      if (w.z + 5.0f < distance - endRoom) w.Bricks(w.RandInt(3, 5), w.Top());
      w.z += 1.5f;
    }
    if (last) {
      // Bricks to spend on the end blocks, with gems between the rows.
      w.z = std::max(w.z, distance - endRoom + 1.0f);
      for (int row = 0; row < 2; ++row) {
        w.Bricks(bonus / 2, w.Top());
        // Even the first levels end on a few gems, so the first win pays something.
        w.GroundGems(3, w.Top());
      }
      distance = std::max(distance, std::ceil(w.z + 8.0f));
    } else if (teachesRise) {
      w.lesson = true;
      w.Rise(1.0f, distance);
      w.lesson = false;
    } else if (r.number >= IntroLevel(Feature::Rise) && std::uniform_real_distribution<float>(0, 1)(rng) < 0.4f) {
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
  std::vector<std::string> elementNames;
  std::optional<float> difficulty;
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the whole set (default: each layout's own)");
  cli.add_option("--elements", elementNames, "With --only: the elements of that layout, in order")
      ->delimiter(',')
      ->check(CLI::IsMember(ElementNames()));
  cli.add_option("--difficulty", difficulty, "With --elements: how hard, 0 to 1")->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--out", out, "Folder for the layout files");
  cli.add_option("--only", only, "Write only this layout number")->check(CLI::Range(0, content::kLayoutCount - 1));
  cli.add_flag("--quiet", quiet, "Print only problems");
  CLI11_PARSE(cli, argc, argv);
  if (!elementNames.empty() && only < 0) {
    std::fprintf(stderr, "--elements needs --only: the layout number to write\n");
    return 2;
  }

  std::filesystem::create_directories(out);
  const ClimbModel model = content::MakeClimbModel(content::GameLevelValues());
  const auto& cubes = content::CatalogueEndCubes();
  int failures = 0;
  for (int n = 0; n < content::kLayoutCount; ++n) {
    if (only >= 0 && n != only) continue;
    Recipe recipe = RecipeFor(n);
    for (const std::string& name : elementNames) recipe.elements.push_back(ElementNamed(name));
    if (difficulty) recipe.difficulty = *difficulty;
    const std::uint32_t layoutSeed = seedOption->count() > 0 ? seed : kLayoutSeed[n];
    std::vector<LevelLayout> pieces;
    ClimbReport report;
    std::string why;
    bool ok = false;
    int attempt = 0;
    for (; attempt < 60 && !ok; ++attempt) {
      pieces = MakeLevel(recipe, model, layoutSeed * 7919u + static_cast<std::uint32_t>(n * 131 + attempt));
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
