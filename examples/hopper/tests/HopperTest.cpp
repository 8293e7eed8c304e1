// The hopper on the template, as a player meets it: the boot with its loading screen and
// consent, a run started by a tap and ended by a crate or the level's distance, the rewarded
// continue, the progress in the save file, the banner and the paced interstitial, the editions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/BootScene.h"
#include "flow/Config.h"
#include "flow/ConsentDialog.h"
#include "flow/FlowFixture.h"
#include "flow/GameHooks.h"
#include "flow/GameScript.h"
#include "flow/LoadScript.h"
#include "flow/RunTally.h"
#include "hopper/Pilot.h"
#include "hopper/Run.h"
#include "hopper/Scene.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "ui_kit/CanvasChecker.h"
#include "ui_kit/EditionLooks.h"
#include "ui_kit/ScreenPoints.h"

namespace test {
namespace {

using hopper::HopperRun;

eng::GameObject* Named(eng::Transform& t, const std::string& name) {
  if (t.gameObject()->name == name) return t.gameObject();
  for (eng::Transform* c : t.children())
    if (eng::GameObject* found = Named(*c, name)) return found;
  return nullptr;
}

bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

class Hopper : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    eng::Screen::SetSize(405, 720);
    savedEdition_ = Config::DesignSettings::version;
    savedTitle_ = Config::Settings::gameTitle;
    savedHint_ = Config::GameSettings::startCondition;
    savedPacing_ = Config::Settings::showInterstitialTime;
    RunTally::Reset();
    // Ads that load at once and a short video, so a test need not wait out the network.
    eng::AdNetworkSettings quick;
    quick.initSeconds = 0.0f;
    quick.latency = 0.2f;
    quick.jitter = 0.0f;
    quick.rewardedSeconds = 2.0f;
    quick.closeAfterSeconds = 1.0f;
    eng::AdMediation::Configure(quick);
    hopper::UseOnTemplate();
    eng::SceneManager::Register(content::kBootSceneIndex, "Boot", content::BuildBootScene);
    eng::SceneManager::Register(LoadScript::kGameScene, "Game", hopper::BuildGameScene);
  }
  void TearDown() override {
    content::AnswerDialogsAtOnce(false);
    eng::SceneManager::ClearRegistry();
    GameHooks::Clear();
    content::ApplyEdition(savedEdition_);
    Config::Settings::gameTitle = savedTitle_;
    Config::GameSettings::startCondition = savedHint_;
    Config::Settings::showInterstitialTime = savedPacing_;
    SA::rewardEvent.RemoveAllListeners();
    FlowTest::TearDown();
  }

  void Boot(Version edition = Version::vandor) {
    content::ApplyEdition(edition);
    world().LoadSceneNow(content::kBootSceneIndex);
  }
  // Boots with the terms accepted for the player, up to the menu of the game scene.
  void BootToMenu(Version edition = Version::vandor) {
    content::AnswerDialogsAtOnce(true);
    Boot(edition);
    ASSERT_TRUE(StepUntil([] { return GameScript::scr && HopperRun::scr; }, 600));
    Step(30);  // the fade opens
  }
  // Frames with the autopilot at the controls until done() holds; false if it never does.
  template <class Done>
  bool Autoplay(Done done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
      pilot.Step();
    }
    return done();
  }
  void StartRun() {
    eng::Vector2 free;
    ASSERT_TRUE(content::FreeScreenPoint(free));
    Tap(free);
    ASSERT_TRUE(SA::IsGame());
  }
  // Taps a button of a panel once the panel has popped in and the button stands still.
  bool TapButton(eng::GameObject* root, const char* name) {
    eng::Vector2 p;
    if (!StepUntil([&] { return content::ButtonCentre(root, name, p); }, 120)) return false;
    Step(40);
    if (!content::ButtonCentre(root, name, p)) return false;
    Tap(p);
    return true;
  }
  eng::GameObject* LosePanel() const { return GameScript::scr->currentVersion.losePanel; }
  eng::GameObject* WinPanel() const { return GameScript::scr->currentVersion.winPanel; }

  hopper::Pilot pilot{false, 1};

 private:
  Version savedEdition_ = Version::vandor;
  std::string savedTitle_, savedHint_;
  float savedPacing_ = 0.0f;
};

TEST_F(Hopper, BootsThroughItsLoadingScreenAndTheConsentIntoItsMenu) {
  Boot(Version::quillet);
  ASSERT_TRUE(LoadScript::scr);
  eng::GameObject* loading = LoadScript::scr->quillet;
  ASSERT_TRUE(Shown(loading));
  Step();
  // The template's loading screen with the game's own title and picture on it.
  EXPECT_EQ(Named(loading->transform(), "GameTitle")->GetComponent<eng::Text>()->text, "Hopper");
  EXPECT_TRUE(Named(loading->transform(), "Hop"));
  EXPECT_FALSE(Named(loading->transform(), "Brick"));

  // The consent holds the boot until the pilot accepts it, then the menu fades in.
  ASSERT_TRUE(Autoplay([] { return content::ShownAlert() != nullptr; }, 600));
  EXPECT_FALSE(GameScript::scr);
  ASSERT_TRUE(Autoplay([] { return GameScript::scr != nullptr; }, 600));
  EXPECT_TRUE(Values::privacyPolicyAccepted);
  ASSERT_TRUE(CanvasChecker::scr && CanvasChecker::scr->menu);
  eng::GameObject* hint = Named(CanvasChecker::scr->menu->transform(), "StartCondition");
  Step();
  EXPECT_EQ(Named(hint->transform(), "Text")->GetComponent<eng::Text>()->text, "TAP TO JUMP");
}

TEST_F(Hopper, ATapStartsTheRunAndTheFirstCrateNotJumpedEndsItLost) {
  BootToMenu();
  eng::Analytics::ClearRecord();
  StartRun();
  EXPECT_EQ(eng::Analytics::Sent("AppMetrica", "level_start").size(), 1u);
  EXPECT_EQ(RunTally::levelsStarted, 1);
  Step(5);
  EXPECT_EQ(HopperRun::scr->height(), 0.0f);  // the tap that started it was no jump
  ASSERT_TRUE(StepUntil([] { return !SA::IsGame(); }, 600));
  EXPECT_EQ(Values::levelCompleted, std::optional<bool>(false));
  // Stopped against the first crate's near side.
  EXPECT_NEAR(HopperRun::scr->distance(), HopperRun::kFirstCrate - 1.0f, 0.2f);
  ASSERT_TRUE(StepUntil([&] { return Shown(LosePanel()); }, 90));
  EXPECT_FALSE(Shown(WinPanel()));
  EXPECT_EQ(RunTally::levelsLost, 1);

  // Retry reports the finish and reloads the scene for another go at the same level.
  const HopperRun* before = HopperRun::scr;
  ASSERT_TRUE(TapButton(LosePanel(), hopper::kRetryButton));
  auto finish = eng::Analytics::Sent("AppMetrica", "level_finish");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(*finish[0]->Find("result"), eng::AnalyticsValue(std::string("lose")));
  EXPECT_EQ(*finish[0]->Find("level_loop"), eng::AnalyticsValue(0));
  ASSERT_TRUE(StepUntil([&] { return HopperRun::scr && HopperRun::scr != before; }, 300));
  EXPECT_EQ(Values::currentLevel, 0);
}

TEST_F(Hopper, TheRewardedContinueGoesOnAndTheWinKeepsGemsAndLevelInTheSaveFile) {
  BootToMenu();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Shown(LosePanel()); }, 700));
  const float crashedAt = HopperRun::scr->distance();

  ASSERT_TRUE(TapButton(LosePanel(), hopper::kContinueButton));
  ASSERT_TRUE(StepUntil([] { return eng::AdMediation::onScreen().fullscreen; }, 120));
  EXPECT_EQ(eng::AdMediation::onScreen().kind, eng::AdKind::Rewarded);
  // The pilot watches it to the end and closes it; the reward takes the run on from there.
  ASSERT_TRUE(Autoplay([] { return SA::IsGame(); }, 600));
  EXPECT_FALSE(Shown(LosePanel()));
  EXPECT_EQ(RunTally::levelsLost, 0);
  EXPECT_EQ(Initialize::cont, 1);

  ASSERT_TRUE(Autoplay([&] { return Shown(WinPanel()); }, 1500));
  EXPECT_GT(HopperRun::scr->distance(), crashedAt);
  const int gems = HopperRun::scr->gems();
  EXPECT_EQ(gems, static_cast<int>(HopperRun::scr->plan.distance / 10.0f));
  EXPECT_EQ(Values::gems, gems);
  EXPECT_EQ(Values::currentLevel, 1);

  // In the template's save file, before anything is pressed.
  const std::filesystem::path file = SA::Hide::SavePath();
  EXPECT_EQ(std::filesystem::file_size(file), 235u);
  Values::gems = 0;
  Values::currentLevel = 0;
  SA::Hide::Load();
  EXPECT_EQ(Values::gems, gems);
  EXPECT_EQ(Values::currentLevel, 1);
}

TEST_F(Hopper, TheBannerShowsInTheSceneAndAPacedInterstitialFollowsNext) {
  Config::Settings::showInterstitialTime = 3.0f;
  BootToMenu();
  ASSERT_TRUE(StepUntil([] { return eng::AdMediation::onScreen().banner; }, 120));
  StartRun();
  ASSERT_TRUE(Autoplay([&] { return Shown(WinPanel()); }, 1500));
  eng::Analytics::ClearRecord();
  const HopperRun* before = HopperRun::scr;
  ASSERT_TRUE(TapButton(WinPanel(), hopper::kNextButton));
  ASSERT_TRUE(StepUntil([] { return eng::AdMediation::onScreen().fullscreen; }, 60));
  EXPECT_EQ(eng::AdMediation::onScreen().kind, eng::AdKind::Interstitial);
  auto started = eng::Analytics::Sent("AppMetrica", "video_ads_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(*started[0]->Find("placement"), eng::AnalyticsValue(std::string("ad_on_continue")));
  // Closed, the next level comes, a little faster and further.
  ASSERT_TRUE(Autoplay([&] { return HopperRun::scr && HopperRun::scr != before; }, 600));
  EXPECT_FALSE(eng::AdMediation::onScreen().fullscreen);
  EXPECT_GT(HopperRun::scr->plan.distance, hopper::LevelPlan::For(0).distance);
}

class HopperEdition : public Hopper, public ::testing::WithParamInterface<Version> {};

TEST_P(HopperEdition, DressesItsRunAndPanels) {
  const Version edition = GetParam();
  BootToMenu(edition);
  const std::string name = content::EditionName(edition);
  StartRun();
  const GameScript::Version& set = GameScript::scr->currentVersion;
  EXPECT_EQ(set.version->name, "InGame_" + name);
  EXPECT_TRUE(Shown(set.version));
  EXPECT_EQ(set.losePanel->name, "LosePanel_" + name);
  ASSERT_TRUE(StepUntil([&] { return Shown(LosePanel()); }, 700));
  EXPECT_TRUE(Named(LosePanel()->transform(), hopper::kContinueButton));
}

INSTANTIATE_TEST_SUITE_P(Editions, HopperEdition,
                         ::testing::Values(Version::vandor, Version::quillet, Version::maro, Version::zephra),
                         [](const ::testing::TestParamInfo<Version>& p) { return std::string(content::EditionName(p.param)); });

}  // namespace
}  // namespace test
