// The side-view run of a level and the planner that plays it like a careful person.
#include "level/ClimbCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/math/Quaternion.h"

namespace {

enum class Shape {
  Walkable,    // ground: land on its top, never run into its side
  Block,       // deadly sides, walkable top
  Deadly,      // deadly all over
  Disc,        // a turning bar: deadly within its reach
  EndBlock,    // touching it ends the level on that block
  Trampoline,  // launches the figure on entry
};

struct Rect {
  float z0, z1, y0, y1;
  Shape shape;
  int index = 0;  // end block number, trampoline number
  float cz = 0, cy = 0, radius = 0;  // discs
  std::string what;
};

struct Pickup {
  float z, y;
  bool brick;
};

constexpr float kStepTolerance = 0.15f;  // a ground edge this far above the feet is stepped onto
constexpr float kBlockLip = 0.1f;        // a block's top this far down still counts as its top
constexpr float kTouch = 0.02f;

// Distances and heights read best with one or two decimals.
std::string Fmt(double a, int decimals = 1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, decimals == 1 ? "%.1f" : "%.2f", a);
  return buf;
}

// The level seen from the side, with a coarse index along the path for quick look-ups.
class Profile {
 public:
  std::vector<Rect> rects;
  std::vector<Pickup> pickups;
  int trampolines = 0;
  float length = 0;   // path length to the last corner
  float pathEnd = 0;  // where the follower stops (over the top block)
  float startZ = 0;

  void Index() {
    zMin_ = -20.0f;
    float zMax = pathEnd + 20.0f;
    for (const Rect& r : rects) zMax = std::max(zMax, r.z1);
    for (const Rect& r : rects) zMin_ = std::min(zMin_, r.z0);
    cells_.assign(static_cast<std::size_t>(zMax - zMin_) + 2, {});
    pickCells_.assign(cells_.size(), {});
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (int c = Cell(rects[i].z0); c <= Cell(rects[i].z1); ++c) cells_[static_cast<std::size_t>(c)].push_back(static_cast<int>(i));
    for (std::size_t i = 0; i < pickups.size(); ++i)
      pickCells_[static_cast<std::size_t>(Cell(pickups[i].z))].push_back(static_cast<int>(i));
  }

  // Indices of the rectangles that may overlap [z0, z1], each once per call site's cell span.
  template <class Fn>
  void Near(float z0, float z1, Fn fn) const {
    int a = Cell(z0), b = Cell(z1);
    for (int c = a; c <= b; ++c)
      for (int i : cells_[static_cast<std::size_t>(c)]) {
        // A rectangle spanning several cells is visited in its first cell within the span only.
        int first = std::max(a, Cell(rects[static_cast<std::size_t>(i)].z0));
        if (c == first) fn(i);
      }
  }
  template <class Fn>
  void NearPickups(float z0, float z1, Fn fn) const {
    for (int c = Cell(z0); c <= Cell(z1); ++c)
      for (int i : pickCells_[static_cast<std::size_t>(c)]) fn(i);
  }

 private:
  int Cell(float z) const {
    int c = static_cast<int>(std::floor(z - zMin_));
    return std::clamp(c, 0, static_cast<int>(cells_.size()) - 1);
  }
  float zMin_ = 0;
  std::vector<std::vector<int>> cells_, pickCells_;
};

enum class Outcome { Running, Dead, Won };

// The figure, with exactly the state the game's climbing rules need.
struct Body {
  float z = 0, y = 0, vy = 0;
  bool gravity = true, grounded = true;
  bool climbing = false;
  float target = 0;
  bool hasLast = false;
  float last = 0;
  bool heldBefore = false;
  bool canBuild = true, stopped = false, reachEnd = false;
  float delta = 0;  // the end zone's speed-up
  int bricks = 0, spent = 0, collected = 0, gems = 0;
  int frame = 0;
  std::vector<std::uint8_t> taken;  // pickups already collected
  std::vector<std::uint8_t> inPad;  // trampolines the figure is inside
  Outcome outcome = Outcome::Running;
  int killer = -1;
  int multiplier = 0;
};

class Runner {
 public:
  Runner(const Profile& p, const ClimbModel& m) : p_(p), m_(m) {}

  void Step(Body& b, bool held) const {
    const float dt = m_.frameTime;
    const float scale = 1.0f + b.delta;

    // The physics step: gravity, landing, trampolines.
    if (b.gravity) {
      float before = b.y;
      b.vy -= m_.gravity * dt;
      b.y += b.vy * dt;
      b.grounded = false;
      if (b.vy <= 0) {
        float top = -1e9f;
        p_.Near(b.z - m_.bodyRadius, b.z + m_.bodyRadius, [&](int i) {
          const Rect& r = p_.rects[static_cast<std::size_t>(i)];
          if (r.shape != Shape::Walkable && r.shape != Shape::Block) return;
          if (r.z1 < b.z - m_.bodyRadius || r.z0 > b.z + m_.bodyRadius) return;
          if (r.y1 <= before + 0.05f && r.y1 >= b.y) top = std::max(top, r.y1);
        });
        if (top > -1e9f) {
          b.y = top;
          b.vy = 0;
          b.grounded = true;
        }
      }
    }
    p_.Near(b.z - m_.bodyRadius, b.z + m_.bodyRadius, [&](int i) {
      const Rect& r = p_.rects[static_cast<std::size_t>(i)];
      if (r.shape != Shape::Trampoline) return;
      auto k = static_cast<std::size_t>(r.index);
      bool inside = Overlaps(b, r, 0.0f);
      if (inside && !b.inPad[k]) {
        b.vy = m_.jumpSpeed;
        b.gravity = true;
        b.grounded = false;
      }
      b.inPad[k] = inside;
    });

    // The figure's own update: press, climb, release.
    bool down = held && !b.heldBefore, up = !held && b.heldBefore;
    b.heldBefore = held;
    (void)up;
    if (b.canBuild) {
      if (down) {
        if (b.bricks >= 1) {
          LetReset(b, false);
          Build(b, scale);
        }
      } else if (b.climbing) {
        b.y = MoveTowards(b.y, b.target, m_.upSpeed * scale * dt);
        if (std::fabs(b.y - b.target) < 1e-5f) {
          b.last = b.target;
          b.hasLast = true;
          b.climbing = false;
          if (held) Build(b, scale);
          else LetReset(b, true);
        }
      }
    }

    // The follower carries it on; past the last corner everything speeds up.
    if (!b.stopped) {
      b.z += m_.followerSpeed * scale * dt;
      if (b.z >= p_.pathEnd) {
        b.z = p_.pathEnd;
        b.stopped = true;
        b.canBuild = false;
        LetReset(b, true);
      }
    }
    if (b.reachEnd || b.z >= p_.length) {
      b.reachEnd = true;
      b.delta += dt * 0.75f;
    }

    Collect(b);
    Contacts(b);
    ++b.frame;
  }

  const Profile& profile() const { return p_; }

 private:
  static float MoveTowards(float c, float t, float d) { return std::fabs(t - c) <= d ? t : c + (t > c ? d : -d); }

  void Build(Body& b, float scale) const {
    if (b.bricks <= 0) {
      LetReset(b, false);
      return;
    }
    b.grounded = false;
    b.vy = 0;
    b.gravity = false;
    float base = b.hasLast ? b.last : b.y;
    b.target = base + m_.buildDirection.y * scale;
    b.climbing = true;
    --b.bricks;
    ++b.spent;
  }

  static void LetReset(Body& b, bool fall) {
    if (fall) b.vy = 0;
    b.hasLast = false;
    b.gravity = true;
    b.climbing = false;
  }

  bool Overlaps(const Body& b, const Rect& r, float feetLift) const {
    return b.z + m_.bodyRadius > r.z0 + kTouch && b.z - m_.bodyRadius < r.z1 - kTouch &&
           b.y + m_.bodyHeight > r.y0 + kTouch && b.y + feetLift < r.y1 - kTouch;
  }

  void Collect(Body& b) const {
    p_.NearPickups(b.z - 2.0f, b.z + 2.0f, [&](int i) {
      auto k = static_cast<std::size_t>(i);
      if (b.taken[k]) return;
      const Pickup& q = p_.pickups[k];
      float reach = m_.bodyRadius + m_.pickupReach;
      if (std::fabs(q.z - b.z) > reach) return;
      if (q.y < b.y - m_.pickupReach || q.y > b.y + m_.bodyHeight + m_.pickupReach) return;
      b.taken[k] = 1;
      if (q.brick) {
        ++b.bricks;
        ++b.collected;
      } else {
        ++b.gems;
      }
    });
  }

  void Contacts(Body& b) const {
    int won = -1, dead = -1;
    p_.Near(b.z - m_.bodyRadius, b.z + m_.bodyRadius, [&](int i) {
      const Rect& r = p_.rects[static_cast<std::size_t>(i)];
      switch (r.shape) {
        case Shape::EndBlock:
          if (b.z + m_.bodyRadius >= r.z0 - kTouch && b.z - m_.bodyRadius <= r.z1 + kTouch &&
              b.y <= r.y1 + kTouch && b.y + m_.bodyHeight >= r.y0)
            won = std::max(won, r.index);
          break;
        case Shape::Walkable:
          if (Overlaps(b, r, kStepTolerance)) dead = i;
          break;
        case Shape::Block: {
          Rect body = r;
          body.y1 -= kBlockLip;
          if (Overlaps(b, body, 0.0f)) dead = i;
          break;
        }
        case Shape::Deadly:
          if (Overlaps(b, r, 0.0f)) dead = i;
          break;
        case Shape::Disc: {
          float nz = std::clamp(r.cz, b.z - m_.bodyRadius, b.z + m_.bodyRadius);
          float ny = std::clamp(r.cy, b.y, b.y + m_.bodyHeight);
          float dz = nz - r.cz, dy = ny - r.cy;
          if (dz * dz + dy * dy < r.radius * r.radius) dead = i;
          break;
        }
        case Shape::Trampoline: break;
      }
    });
    if (won >= 0) {
      b.outcome = Outcome::Won;
      b.multiplier = won + 1;
    } else if (dead >= 0) {
      b.outcome = Outcome::Dead;
      b.killer = dead;
    } else if (b.y < -12.0f) {
      b.outcome = Outcome::Dead;  // fell out of the world
      b.killer = -1;
    }
  }

  const Profile& p_;
  const ClimbModel& m_;
};

// --- building the side view ---------------------------------------------------------------

struct Box {
  eng::Vector3 min, max;
};

Box RotatedBounds(eng::Vector3 centre, eng::Vector3 half, eng::Vector3 euler) {
  eng::Quaternion q = eng::Quaternion::Euler(euler);
  eng::Vector3 ax = q * eng::Vector3{half.x, 0, 0}, ay = q * eng::Vector3{0, half.y, 0}, az = q * eng::Vector3{0, 0, half.z};
  eng::Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                 std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {centre - e, centre + e};
}

void AddPiece(Profile& p, const LevelLayout& piece, int pieceIndex, float offset, const ClimbModel& m,
              ClimbReport& report) {
  const float r = m.bodyRadius;
  for (std::size_t oi = 0; oi < piece.objects.size(); ++oi) {
    const LayoutObject& o = piece.objects[oi];
    for (int k = 0; k < o.count; ++k) {
      eng::Vector3 pos = o.PositionOf(k);
      if (pos.z < -10.0f || pos.z > piece.distance + 10.0f)
        report.warnings.push_back("piece " + std::to_string(pieceIndex) + " objects[" + std::to_string(oi) +
                                  "] stands outside the piece, at z " + Fmt(pos.z));
      std::string what = "piece " + std::to_string(pieceIndex) + " " + std::string(LayoutKindName(o.kind)) + " at " +
                         Fmt(offset + pos.z);
      switch (o.kind) {
        case LayoutKind::Ground:
        case LayoutKind::Block:
        case LayoutKind::Obstacle:
        case LayoutKind::KillZone: {
          Box b = RotatedBounds(pos, o.size * 0.5f, o.rotation);
          if (b.max.x < -r || b.min.x > r) break;  // beside the figure's line
          Shape s = o.kind == LayoutKind::Ground ? Shape::Walkable
                  : o.kind == LayoutKind::Block  ? Shape::Block
                                                 : Shape::Deadly;
          if (o.kind == LayoutKind::Block) what += ", top " + Fmt(b.max.y, 2);
          p.rects.push_back({offset + b.min.z, offset + b.max.z, b.min.y, b.max.y, s, 0, 0, 0, 0, what});
          break;
        }
        case LayoutKind::Rotator: {
          float reach = o.length * 0.5f + 0.15f;
          Rect d{offset + pos.z - reach, offset + pos.z + reach, pos.y - reach, pos.y + reach, Shape::Disc, 0,
                 offset + pos.z, pos.y, reach, what};
          p.rects.push_back(d);
          break;
        }
        case LayoutKind::Trampoline:
          if (std::fabs(pos.x) > 1.0f + r) break;
          p.rects.push_back({offset + pos.z - 0.8f, offset + pos.z + 0.8f, pos.y, pos.y + 0.6f, Shape::Trampoline,
                             p.trampolines++, 0, 0, 0, what});
          break;
        case LayoutKind::Brick:
        case LayoutKind::Gem:
          if (o.kind == LayoutKind::Brick) ++report.bricksOffered;
          else ++report.gemsOffered;
          // Off the figure's line only a magnet brings it in; the plan does not count on one.
          if (std::fabs(pos.x) <= r + m.pickupReach)
            p.pickups.push_back({offset + pos.z, pos.y, o.kind == LayoutKind::Brick});
          break;
        case LayoutKind::Magnet:
        case LayoutKind::Ring:
        case LayoutKind::EndCamera: break;
      }
    }
  }
}

Profile BuildProfile(std::span<const LevelLayout> pieces, int endCubes, const ClimbModel& m, ClimbReport& report) {
  Profile p;
  const int n = static_cast<int>(pieces.size());
  float offset = 0;
  for (int j = 0; j < n; ++j) {
    const LevelLayout& piece = pieces[static_cast<std::size_t>(j)];
    AddPiece(p, piece, j, offset, m, report);
    float end = offset + piece.distance;
    if (j + 1 < n) {
      // The corner: flat ground at this piece's height, filling the two gaps.
      float next = end + 2.0f * m.dist;
      p.rects.push_back({end - 1.5f, next + 1.5f, -9.5f, piece.height + 0.5f, Shape::Walkable, 0, 0, 0, 0,
                         "corner after piece " + std::to_string(j)});
      offset = next;
    } else {
      offset = end;
    }
  }
  const float h = n > 0 ? pieces.back().height : 0.0f;
  const float groundLength = 3.0f * static_cast<float>(m.endDist);
  p.length = offset + groundLength;
  p.rects.push_back({offset, p.length, h - 0.5f, h + 0.5f, Shape::Walkable, 0, 0, 0, 0, "end ground"});
  for (int i = 0; i < endCubes; ++i) {
    float z0 = p.length + 3.0f * static_cast<float>(i);
    p.rects.push_back({z0, z0 + 3.0f, h - 2.5f + 3.0f * static_cast<float>(i), h + 0.5f + 3.0f * static_cast<float>(i),
                       Shape::EndBlock, i, 0, 0, 0, "end block " + std::to_string(i + 1) + "x"});
  }
  p.pathEnd = p.length + 1.5f + 3.0f * static_cast<float>(std::max(endCubes - 1, 0));
  p.Index();
  return p;
}

// --- the planner ---------------------------------------------------------------------------

struct Hold {
  Body pressAt;    // the state in the frame the finger goes down
  Body releaseAt;  // the state in the frame it comes up
  bool tight = false;
};

class Planner {
 public:
  Planner(const Runner& run, const ClimbModel& m) : run_(run), m_(m) {
    reactionFrames_ = static_cast<int>(std::lround(m.reactionTime / m.frameTime));
    maxFrames_ = static_cast<int>((run.profile().pathEnd + 40.0f) / (m.followerSpeed * m.frameTime)) + 600;
  }

  // Runs without pressing until the figure dies, wins or time runs out.
  std::vector<Body> Coast(const Body& start) const {
    std::vector<Body> traj{start};
    Body b = start;
    while (b.outcome == Outcome::Running && b.frame < maxFrames_) {
      run_.Step(b, false);
      traj.push_back(b);
    }
    return traj;
  }

  // Letting go here is safe when the figure then lands somewhere it can stand for a moment.
  bool ReleaseSafe(const Body& s) const {
    Body b = s;
    for (int f = 0; f < 180; ++f) {
      run_.Step(b, false);
      if (b.outcome == Outcome::Dead) return false;
      if (b.outcome == Outcome::Won) return true;
      if (b.grounded && !b.climbing) {
        for (int g = 0; g < 12; ++g) {
          run_.Step(b, false);
          if (b.outcome == Outcome::Dead) return false;
        }
        return true;
      }
    }
    return false;
  }

  // Presses in the given state and holds until the figure has reached the hazard and letting
  // go is safe. False if the run ends on the way.
  bool HoldFrom(const Body& press, int killer, Body& release) const {
    const float front = killer >= 0 ? run_.profile().rects[static_cast<std::size_t>(killer)].z0 : -1e9f;
    Body b = press;
    for (int f = 0; f < 60 * 30; ++f) {
      run_.Step(b, true);
      if (b.outcome == Outcome::Won) {
        release = b;
        return true;
      }
      if (b.outcome == Outcome::Dead) return false;
      if (b.spent > press.spent && b.z + m_.bodyRadius >= front && ReleaseSafe(b)) {
        release = b;
        return true;
      }
    }
    return false;
  }

  // The hazard that killed the coast is passed when coasting on from the release does not
  // die of the same thing.
  bool Passes(const Body& press, int killer, Body& release) const {
    if (!HoldFrom(press, killer, release)) return false;
    if (release.outcome == Outcome::Won) return true;
    std::vector<Body> after = Coast(release);
    const Body& last = after.back();
    return !(last.outcome == Outcome::Dead && last.killer == killer && killer >= 0) &&
           !(last.outcome == Outcome::Dead && last.frame <= release.frame + 1);
  }

  bool Solve(const Body& start, std::vector<Hold>& plan, Body& finish, std::string& failure, int depth = 0) {
    if (++work_ > 4000) {
      failure = "the planner gave up (the level is too tangled to check)";
      return false;
    }
    std::vector<Body> traj = Coast(start);
    const Body& end = traj.back();
    if (end.outcome == Outcome::Won) {
      finish = end;
      return true;
    }
    if (end.outcome == Outcome::Running) {
      failure = "the run does not reach the end zone";
      return false;
    }
    const int killer = end.killer;
    const int last = static_cast<int>(traj.size()) - 2;
    if (last < 0) {
      failure = "dies at once at " + Fmt(start.z);
      return false;
    }
    // Search back from the last moment in coarse steps, then pin the latest press.
    int found = -1;
    Body release;
    for (int i = last; i >= 0; i -= 3) {
      if (Passes(traj[static_cast<std::size_t>(i)], killer, release)) {
        found = i;
        for (int j = std::min(last, i + 2); j > i; --j)
          if (Passes(traj[static_cast<std::size_t>(j)], killer, release)) {
            found = j;
            break;
          }
        break;
      }
    }
    while (found >= 0) {
      Hold hold;
      int comfortable = found - reactionFrames_;
      if (comfortable >= 0 && Passes(traj[static_cast<std::size_t>(comfortable)], killer, hold.releaseAt)) {
        hold.pressAt = traj[static_cast<std::size_t>(comfortable)];
      } else {
        hold.pressAt = traj[static_cast<std::size_t>(found)];
        Passes(hold.pressAt, killer, hold.releaseAt);
        hold.tight = true;
      }
      plan.push_back(hold);
      std::string inner;
      if (hold.releaseAt.outcome == Outcome::Won) {
        finish = hold.releaseAt;
        return true;
      }
      if (Solve(hold.releaseAt, plan, finish, inner, depth + 1)) return true;
      plan.resize(plan.size() - 1);
      if (failure.empty() || depth == 0) failure = inner;
      // Try pressing earlier for this hazard: it lands the figure elsewhere for the next.
      int next = -1;
      for (int i = (hold.tight ? found : comfortable) - 6; i >= 0 && depth < 6; i -= 6) {
        if (Passes(traj[static_cast<std::size_t>(i)], killer, release)) {
          next = i;
          break;
        }
      }
      found = next;
    }
    if (failure.empty()) {
      std::string what = killer >= 0 ? run_.profile().rects[static_cast<std::size_t>(killer)].what : "a fall";
      failure = "cannot get past " + what + " with " + std::to_string(end.bricks) + " bricks";
      int carried = traj.front().bricks;
      if (carried != end.bricks) failure += " (" + std::to_string(carried) + " carried before)";
    }
    return false;
  }

  // From the last stretch, the press that ends on the highest block.
  int BestFinish(const Body& lastRelease, Body& best) const {
    std::vector<Body> traj = Coast(lastRelease);
    int top = traj.back().multiplier;
    best = traj.back();
    const float from = run_.profile().length - 3.0f * static_cast<float>(m_.endDist) - 30.0f;
    for (std::size_t i = 0; i + 1 < traj.size(); i += 3) {
      if (traj[i].z < from) continue;
      Body b = traj[i];
      for (int f = 0; f < maxFrames_ && b.outcome == Outcome::Running; ++f) run_.Step(b, true);
      if (b.outcome == Outcome::Won && b.multiplier > top) {
        top = b.multiplier;
        best = b;
      }
    }
    return top;
  }

 private:
  const Runner& run_;
  const ClimbModel& m_;
  int reactionFrames_ = 0;
  int maxFrames_ = 0;
  int work_ = 0;
};

}  // namespace

ClimbReport ClimbCheck::Run(std::span<const LevelLayout> pieces, int endCubes, const ClimbModel& model) {
  ClimbReport report;
  if (pieces.empty()) {
    report.failure = "the level has no pieces";
    return report;
  }
  if (endCubes < 1) {
    report.failure = "the end zone needs at least one block";
    return report;
  }
  Profile profile = BuildProfile(pieces, endCubes, model, report);
  report.length = profile.length;
  Runner runner(profile, model);

  Body start;
  start.taken.assign(profile.pickups.size(), 0);
  start.inPad.assign(static_cast<std::size_t>(profile.trampolines), 0);
  float top = -1e9f;
  for (const Rect& r : profile.rects)
    if ((r.shape == Shape::Walkable || r.shape == Shape::Block) && r.z0 <= -model.bodyRadius && r.z1 >= model.bodyRadius)
      top = std::max(top, r.y1);
  if (top < -1e8f) {
    report.failure = "there is no ground where the figure starts";
    return report;
  }
  start.y = top;

  Planner planner(runner, model);
  std::vector<Hold> plan;
  Body finish;
  if (!planner.Solve(start, plan, finish, report.failure)) return report;
  report.failure.clear();
  report.passable = true;

  for (const Hold& h : plan) {
    ClimbHazard hz;
    hz.at = h.pressAt.z;
    hz.bricksCarried = h.pressAt.bricks;
    hz.bricksUsed = h.releaseAt.spent - h.pressAt.spent;
    hz.tight = h.tight;
    // Name the hazard: what coasting from the press would have run into.
    std::vector<Body> coast = planner.Coast(h.pressAt);
    int k = coast.back().killer;
    hz.what = k >= 0 ? profile.rects[static_cast<std::size_t>(k)].what : "a fall";
    report.hazards.push_back(hz);
  }

  const Body& lastRelease = plan.empty() ? start : plan.back().releaseAt;
  Body best;
  report.bestMultiplier = planner.BestFinish(lastRelease, best);
  // Bricks carried into the end zone: the coast from the last release up to the last corner.
  Body b = lastRelease;
  while (b.outcome == Outcome::Running && b.z < profile.length - 3.0f * static_cast<float>(model.endDist))
    runner.Step(b, false);
  report.bricksAtEnd = b.bricks;
  report.bricksCollected = best.collected;
  report.bricksUsed = best.spent;
  report.gemsCollected = best.gems;
  report.seconds = static_cast<float>(finish.frame) * model.frameTime;
  return report;
}
