// The facade's phase operations: starting and ending a run, the gems and the level won, and
// the settings screen's marketing and privacy links.

#include "flow/Config.h"
#include "flow/GameHooks.h"
#include "flow/GameScript.h"
#include "flow/RunTally.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/device/AlertDialog.h"
#include "platform/device/Device.h"
#include "platform/math/Mathf.h"

void SA::StartGame() {
  ++RunTally::levelsStarted;
  if (GameScript::scr) GameScript::scr->StartGame();
  Hide::CheckFirstStart();
  IsGame(true);
}

void SA::End(bool levelWin, float delay) {
  IsGame(false);
  Values::levelCompleted = levelWin;
  RunTally::Ended(levelWin);
  if (GameScript::scr) GameScript::scr->End(delay, levelWin);
  // The level just played: a win moves currentLevel on only after the delay.
  SendEvents(EventType::LevelFinish, Values::currentLevel);
}

void SA::AddGems(int amount) {
  Values::gems = eng::Mathf::SaturatingAdd(Values::gems, amount);
  if (GameHooks::refreshGems) GameHooks::refreshGems();
  Hide::Save();
}

void SA::AddLevel() {
  Values::currentLevel = eng::Mathf::SaturatingAdd(Values::currentLevel, 1);
  Hide::Save();
}

void SA::Hide::ShowStoreReview() {}

void SA::Hide::LocalNotification() {}

// Without a browser the button would seem dead: the player is told, and given the address.
void SA::Hide::OpenPrivacyPolicy() {
  const std::string& url = Config::MarketingSettings::privacyPolicyURL;
  if (eng::Device::OpenURL(url)) return;
  eng::AlertDialog("PRIVACY POLICY", "The privacy policy could not be opened here. You can read it at " + url + ".")
      .SetPositiveButton("OK", [] {})
      .Show();
}
