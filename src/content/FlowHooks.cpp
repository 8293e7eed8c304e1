// Filling in the phase flow's hooks with the stair-runner's scripts.
#include "content/FlowHooks.h"

#include "flow/GameHooks.h"
#include "level/GameManager.h"
#include "player/PlayerScript.h"
#include "world/GetGems.h"

namespace content {
namespace {

// A scene without a level (a tool, a test) still counts the shipped catalogue.
int CatalogueSize() {
  const GameManager* gm = GameManager::scr;
  return gm && !gm->levels.empty() ? static_cast<int>(gm->levels.size()) : GameManager::kLayoutCount;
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
}

}  // namespace content
