// Zone colours onto the shared materials.
#include "world/Zoning.h"

#include <algorithm>

#include "flow/Values.h"
#include "level/Settings.h"
#include "platform/core/Log.h"

namespace {

void Paint(const eng::MaterialPtr& m, eng::Color c) {
  if (m) m->color = c;
}

}  // namespace

int Zoning::ZoneIndex(int level, int modulo, int count) {
  const int zone = std::max(level, 0) / std::max(modulo, 1);
  return zone % count;
}

void Zoning::SetColor() {
  // A set index or an empty set the scene does not provide would read past the lists: the
  // materials keep the colours they have, and the designer hears of it.
  const int set = Settings::zoningSet;
  if (set < 0 || set >= static_cast<int>(sets.size()) || sets[static_cast<std::size_t>(set)].colors.empty()) {
    eng::Log::Warning("Zoning: no colours in set " + std::to_string(set) + "; the zone colours stay as they are");
    return;
  }
  const auto& colors = sets[static_cast<std::size_t>(set)].colors;
  const int i = ZoneIndex(Values::currentLevel, Settings::zoningModulo, static_cast<int>(colors.size()));
  const ColorSet& c = colors[static_cast<std::size_t>(i)];
  Paint(main, c.main);
  Paint(mainOutline, c.mainOutline);
  Paint(stickman, c.stickman);
  Paint(ground, c.ground);
  Paint(groundTop, c.groundTop);
}
