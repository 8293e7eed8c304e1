// The phases of one game scene: game screen, end panels, continue, retry and revive.
#include "flow/GameScript.h"

#include "flow/Config.h"
#include "flow/EditionSets.h"
#include "flow/GameHooks.h"
#include "flow/SA.h"
#include "flow/StaticObjects.h"
#include "flow/Values.h"
#include "flow/Initialize.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui_kit/CanvasChecker.h"

namespace {

// The revive the reward pays for. Shared by every press of the revive button; a press adds it
// once more, so a reward after several presses runs it several times in one go, and only the
// first of those may revive: the others find the game phase already back on.
void ReviveOnReward() {
  if (SA::IsGame() || !GameHooks::revive) return;
  GameHooks::revive();
}

}  // namespace

void GameScript::Awake() {
  scr = this;
  SA::ShowBanner();
}

void GameScript::OnDestroy() {
  Values::neededTime = 0.0f;
  Values::levelCompleted.reset();
  Values::fillBar = 0.0f;
  if (scr == this) scr = nullptr;
}

void GameScript::LateUpdate() {
  if (SA::Hide::isGame) Values::neededTime += eng::Time::unscaledDeltaTime;
}

void GameScript::StartGame() {
  if (StaticObjects::scr) StaticObjects::scr->OpenGame();
  const ::Version edition = Config::DesignSettings::version;
  if (IsKnownEdition(edition)) {
    Version& set = EditionSlot(edition, vandor, quillet, maro, zephra);
    if (!set.version && build) set = build(edition);
    currentVersion = set;
  }
  for (const Version* set : {&vandor, &zephra, &maro, &quillet})
    if (set->version) set->version->SetActive(false);
  if (currentVersion.version) currentVersion.version->SetActive(true);
}

void GameScript::End(float delay, bool levelWin) {
  win = levelWin;
  WaitRealtime(delay, [this] { ShowEndPanel(); });
}

void GameScript::ShowEndPanel() {
  if (Values::levelCompleted == true) {
    SA::AddGems(GameHooks::runGems ? GameHooks::runGems() : 0);
    SA::AddLevel();
    if (currentVersion.winPanel) currentVersion.winPanel->SetActive(true);
  } else if (Values::levelCompleted == false) {
    if (currentVersion.losePanel) currentVersion.losePanel->SetActive(true);
  }
  if (CanvasChecker::scr && CanvasChecker::scr->level) CanvasChecker::scr->level->SetActive(false);
}

void GameScript::Option() {
  SA::Appmetrica_level_finish(win ? "win" : "lose", static_cast<int>(Initialize::playTime),
                              static_cast<int>(Values::fillBar * 100.0f));
  SA::ShowInterstitial();
  SA::HideBanner();
  SA::LoadScene(-1);
}

void GameScript::OptionReward() {
  SA::rewardEvent.AddListener(ReviveOnReward);
  SA::ShowReward();
}
