// The level layout format: one stretch of path and everything the player meets on it.
//
// A layout is a JSON document (docs/level-format.md describes it field by field). This is
// its in-memory form, the reader that checks a document field by field, and the writer the
// level generator uses. Positions are in the piece's own space: z runs along the path from
// the piece's start, x to the right, y up; the path itself lies at y = 0 and the ground of a
// piece of height h has its top at h + 0.5.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

enum class LayoutKind {
  Ground,      // walkable ground, tag "ground"
  Block,       // a wall or raised platform: deadly sides, walkable top
  Obstacle,    // deadly all over (a hurdle the figure must climb over)
  KillZone,    // an invisible deadly trigger, below gaps
  Brick,       // a brick pickup, tag "collectBrick"
  Gem,         // a gem (or coin) pickup
  Magnet,      // a magnet pickup (only shown when magnets are switched on)
  Ring,        // a ring to fly through
  Trampoline,  // launches the figure high up
  Rotator,     // a bar turning about the piece's x axis
  EndCamera,   // the trigger that tells the camera the end is near
};

inline constexpr int kLayoutKindCount = 11;

// The names the file uses, in LayoutKind order.
inline constexpr std::array<std::string_view, kLayoutKindCount> kLayoutKindNames = {
    "ground", "block", "obstacle", "killZone", "brick", "gem",
    "magnet", "ring",  "trampoline", "rotator", "endCamera"};

std::string_view LayoutKindName(LayoutKind kind);
// True for the kinds that are boxes with a size (ground, block, obstacle, killZone, endCamera).
bool LayoutKindHasSize(LayoutKind kind);

struct LayoutObject {
  LayoutKind kind = LayoutKind::Ground;
  // Boxes: the centre. Pickups, rings and rotators: the centre. Trampolines: the middle of
  // the pad's underside, which rests on the ground.
  eng::Vector3 position;
  eng::Vector3 size;      // boxes only
  eng::Vector3 rotation;  // Euler degrees
  // Rotators: bar length from tip to tip, and degrees per second about the x axis.
  float length = 3.0f;
  float speed = 90.0f;
  // A row of identical objects: copy k stands at position + step * k.
  int count = 1;
  eng::Vector3 step;

  eng::Vector3 PositionOf(int k) const { return position + step * static_cast<float>(k); }
};

// What one layout file may hold. The game builds a piece in one frame and pays for every
// object on every physics step, so these sit well inside what it plays smoothly (a level is
// at most two pieces); docs/level-format.md gives the reasons for each number.
struct LayoutLimits {
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;  // the largest shipped piece is 2 KB
  static constexpr int kMaxDepth = 8;                        // the format nests three deep
  static constexpr int kMaxEntries = 1000;                   // entries in "objects"
  static constexpr int kMaxThings = 1000;                    // objects after rows are expanded
  static constexpr int kMaxBricks = 500;                     // brick pickups, rows expanded
  static constexpr int kMaxGems = 500;                       // gems, rows expanded
  static constexpr int kMaxCount = 500;                      // one entry's "count"
};

struct LevelLayout {
  static constexpr int kVersion = 1;

  std::string name;  // optional label
  float distance = 0.0f;
  float height = 0.0f;
  std::vector<LayoutObject> objects;
};

// Reads a layout document. On failure returns false and sets error to one line naming the
// field ("objects[3].size: expected an array of 3 numbers"); out is then unspecified. Every
// fault the JSON reader finds comes out the same way, with the field it was reading. Things
// that are suspicious but readable (a key given twice: the last one counts) are added to
// warnings when it is given.
bool ParseLevelLayout(std::string_view text, LevelLayout& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);

// Writes a layout in the format ParseLevelLayout reads, one object a line.
std::string WriteLevelLayout(const LevelLayout& layout);
