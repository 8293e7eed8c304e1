// The end of a run and the game screen, as far as the runner needs them.
#include "player/FlowSeam.h"

#include "flow/SA.h"
#include "flow/Values.h"

void GameScript::StartGame() {
  if (currentVersion.version) currentVersion.version->SetActive(true);
}

void GameScript::End(float delay, bool levelWin) {
  win = levelWin;
  WaitRealtime(delay, [this] {
    if (!Values::levelCompleted.has_value()) return;
    eng::GameObject* panel = *Values::levelCompleted ? currentVersion.winPanel : currentVersion.losePanel;
    if (panel) panel->SetActive(true);
  });
}

void SA::End(bool levelWin, float delay) {
  SA::IsGame(false);
  Values::levelCompleted = levelWin;
  if (GameScript::scr) GameScript::scr->End(delay, levelWin);
}
