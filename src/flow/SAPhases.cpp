// The facade's phase operations: starting and ending a run, the gems and the level won, and
// the settings screen's marketing and privacy links.
#include <limits>

#include "flow/Config.h"
#include "flow/GameScript.h"
#include "flow/RunTally.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/device/AlertDialog.h"
#include "platform/device/Device.h"
#include "world/GetGems.h"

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
  SendEvents(EventType::LevelFinish, 0);
}

namespace {

// Long play never wraps a total round to a negative number; it stops at the largest one.
int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

void SA::AddGems(int amount) {
  Values::gems = SaturatingAdd(Values::gems, amount);
  if (GetGems::scr) GetGems::scr->Refresh();
  Hide::Save();
}

void SA::AddLevel() {
  Values::currentLevel = SaturatingAdd(Values::currentLevel, 1);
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
