// Filling in the phase flow's hooks with the stair-runner's scripts.
#include "content/FlowHooks.h"

#include "flow/GameHooks.h"
#include "level/GameManager.h"
#include "platform/math/Color.h"
#include "player/PlayerScript.h"
#include "ui_kit/UiBuild.h"
#include "world/GetGems.h"

namespace content {
namespace {

// A scene without a level (a tool, a test) still counts the shipped catalogue.
int CatalogueSize() {
  const GameManager* gm = GameManager::scr;
  return gm && !gm->levels.empty() ? static_cast<int>(gm->levels.size()) : GameManager::kLayoutCount;
}

// The bricks' warm orange in each edition's light.
eng::Color BrickColour(Version edition) {
  switch (edition) {
    case Version::quillet: return Hsv(28, 55, 100);
    case Version::maro: return Hsv(24, 85, 95);
    case Version::vandor:
    case Version::zephra: break;
  }
  return Hsv(26, 80, 100);
}

// A staircase of bricks over the title, one column more each step to the right: the game in
// one glance.
void Staircase(eng::Transform* parent, Version edition) {
  const eng::Vector2 at{0, 230};
  const eng::Color brick = BrickColour(edition);
  const eng::Color lip = eng::Color::Lerp(brick, eng::Color::black(), 0.25f);
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row <= column; ++row) {
      const eng::Vector2 p{at.x + (static_cast<float>(column) - 1.0f) * 92.0f, at.y + static_cast<float>(row) * 52.0f};
      UiImage("Lip", parent, {p.x, p.y - 8}, {84, 44}, lip, 10);
      UiImage("Brick", parent, p, {84, 44}, brick, 10);
    }
}

}  // namespace

void FillFlowHooks() {
  GameHooks::startRun = [] {
    if (GameManager::scr) GameManager::scr->StartGame();
  };
  GameHooks::revive = [] {
    if (PlayerScript::scr) PlayerScript::scr->Revive();
  };
  GameHooks::runGems = [] { return GameManager::collectedGems; };
  GameHooks::refreshGems = [] {
    if (GetGems::scr) GetGems::scr->Refresh();
  };
  GameHooks::levelName = [] { return GameManager::scr ? GameManager::scr->l : 0; };
  GameHooks::levelCount = CatalogueSize;
  GameHooks::loadingEmblem = Staircase;
}

}  // namespace content
