// The game phases: the menu, the tap that starts a run, the end panels and leaving them.
#include <gtest/gtest.h>

#include "PhaseFixture.h"
#include "flow/Config.h"

namespace test {
namespace {

// A null object counts as not shown, so callers need no guard of their own.
bool Shown(eng::GameObject* go) { return go && go->activeSelf(); }

TEST_F(PhaseTest, TheSceneOpensOnTheMenuWithTheLevelAndGemCounters) {
  EXPECT_TRUE(Shown(menu));
  EXPECT_TRUE(Shown(level));
  EXPECT_TRUE(Shown(coins));
  EXPECT_FALSE(Shown(game));
  EXPECT_FALSE(Shown(settings));
  EXPECT_FALSE(SA::IsGame());
}

// The button covers x 146..259 and y 332..388. kOnButton at (202, 360) falls inside it, and
// kBeside at (202, 120) misses it in y.
TEST_F(PhaseTest, ATapOnAButtonDoesNotStartTheRunATapBesideItDoes) {
  Tap(kOnButton);
  Step(5);
  EXPECT_FALSE(SA::IsGame());
  EXPECT_EQ(RunTally::levelsStarted, 0);

  Tap(kBeside);
  EXPECT_TRUE(SA::IsGame());
  EXPECT_EQ(RunTally::levelsStarted, 1);
  EXPECT_TRUE(Shown(game));
  EXPECT_FALSE(Shown(menu));
  EXPECT_TRUE(Shown(level));
  EXPECT_TRUE(Shown(coins));
  // A second tap in the game phase starts nothing more.
  Tap(kBeside);
  EXPECT_EQ(RunTally::levelsStarted, 1);
}

// The finger stays down for ten frames, so a start that reacted to the held state instead of the
// press would count up to ten.
TEST_F(PhaseTest, HoldingTheFingerDownStartsOnceNotEveryFrame) {
  PressAt(kBeside);
  Step(10);
  ReleaseAt(kBeside);
  Step();
  EXPECT_EQ(RunTally::levelsStarted, 1);
}

TEST_F(PhaseTest, SettingsHideEverythingElseAndTheMenuComesBack) {
  StaticObjects::scr->OpenSettings();
  EXPECT_TRUE(Shown(settings));
  for (eng::GameObject* go : {menu, game, level, coins}) EXPECT_FALSE(Shown(go)) << go->name;
  StaticObjects::scr->OpenMenu();
  EXPECT_TRUE(Shown(menu));
  EXPECT_FALSE(Shown(settings));
}

// Each case pairs an edition with a pointer to the matching GameScript member, so the expected set
// is read with gameScript->*c.set.
TEST_F(PhaseTest, TheRunShowsTheInGameObjectOfTheChosenEditionOnly) {
  struct Case {
    Version edition;
    GameScript::Version GameScript::*set;
  };
  // The edition is static and outlives the scene, so it is put back at the end for the tests that
  // follow.
  const Version saved = Config::DesignSettings::version;
  for (const Case& c : {Case{Version::vandor, &GameScript::vandor}, Case{Version::quillet, &GameScript::quillet},
                        Case{Version::maro, &GameScript::maro}, Case{Version::zephra, &GameScript::zephra}}) {
    Config::DesignSettings::version = c.edition;
    // StartGame is called directly on the same scene for each edition, so it must also hide the
    // object that the previous edition showed.
    gameScript->StartGame();
    for (GameScript::Version* set : {&gameScript->vandor, &gameScript->quillet, &gameScript->maro, &gameScript->zephra})
      EXPECT_EQ(Shown(set->version), set == &(gameScript->*c.set)) << static_cast<int>(c.edition);
    EXPECT_EQ(gameScript->currentVersion.winPanel, (gameScript->*c.set).winPanel);
  }
  // An edition outside the four keeps the one chosen before.
  Config::DesignSettings::version = static_cast<Version>(9);
  // The loop ended on zephra, so zephra's panels are the ones expected to stay.
  gameScript->StartGame();
  EXPECT_EQ(gameScript->currentVersion.winPanel, gameScript->zephra.winPanel);
  Config::DesignSettings::version = saved;
}

TEST_F(PhaseTest, AWinShowsTheWinPanelAfterTheEndTimeAndSavesTheGemsAndTheNextLevel) {
  StartRun();
  Values::gems = 5;
  runGems = 36;
  SA::End(true, kEndTime);
  EXPECT_FALSE(SA::IsGame());
  EXPECT_EQ(Values::levelCompleted, std::optional<bool>(true));
  EXPECT_EQ(RunTally::levelsWon, 1);

  Step(50);  // 0.83 s: not yet
  EXPECT_FALSE(Shown(gameScript->vandor.winPanel));
  EXPECT_EQ(Values::gems, 5);

  Step(12);
  EXPECT_TRUE(Shown(gameScript->vandor.winPanel));
  EXPECT_FALSE(Shown(gameScript->vandor.losePanel));
  EXPECT_FALSE(Shown(level));
  EXPECT_EQ(Values::gems, 41);
  EXPECT_EQ(Values::currentLevel, 1);

  // On disk before the player presses anything: quitting on the panel keeps the progress.
  Values::gems = 0;
  Values::currentLevel = 0;
  SA::Hide::Load();
  EXPECT_EQ(Values::gems, 41);
  EXPECT_EQ(Values::currentLevel, 1);
}

TEST_F(PhaseTest, ALossShowsTheLosePanelAndKeepsTheGemsAndTheLevel) {
  Values::currentLevel = 4;
  Values::gems = 20;
  StartRun();
  runGems = 9;
  SA::End(false, kEndTime);
  Step(62);
  EXPECT_TRUE(Shown(gameScript->vandor.losePanel));
  EXPECT_FALSE(Shown(gameScript->vandor.winPanel));
  EXPECT_FALSE(Shown(level));
  EXPECT_EQ(Values::gems, 20);
  EXPECT_EQ(Values::currentLevel, 4);
  EXPECT_EQ(RunTally::levelsLost, 1);
}

TEST_F(PhaseTest, WithNoDelayThePanelShowsOnTheNextFrame) {
  StartRun();
  SA::End(false, 0.0f);
  // Even a zero delay does not open the panel inside SA::End; the flow needs one more frame. Tests
  // that call Option after a run therefore step once first.
  EXPECT_FALSE(Shown(gameScript->vandor.losePanel));
  Step();
  EXPECT_TRUE(Shown(gameScript->vandor.losePanel));
}

TEST_F(PhaseTest, TheEndDelayRunsInRealTimeWhileTheGameIsPaused) {
  StartRun();
  // With the time scale at zero a delay in game time would never finish. The 31 frames below are
  // 0.517 s of real time, just past the 0.5 s delay.
  eng::Time::timeScale = 0.0f;
  SA::End(false, 0.5f);
  Step(31);
  EXPECT_TRUE(Shown(gameScript->vandor.losePanel));
}

TEST_F(PhaseTest, ATapAfterTheRunHasEndedDoesNotSendTheFigureOffAgain) {
  StartRun();
  SA::End(false, kEndTime);
  Tap(kBeside);  // during the end delay
  EXPECT_FALSE(SA::IsGame());
  Step(62);
  Tap(kBeside);  // beside the panel's buttons
  EXPECT_FALSE(SA::IsGame());
  EXPECT_EQ(RunTally::levelsStarted, 1);
}

TEST_F(PhaseTest, ContinueReportsTheFinishAndReloadsIntoTheNextLevel) {
  StartRun();
  Initialize::playTime = 12.9f;
  Values::fillBar = 0.876f;
  runGems = 10;
  SA::End(true, 0.0f);
  Step();
  eng::Analytics::ClearRecord();

  GameScript::scr->Option();
  auto finish = eng::Analytics::Sent("AppMetrica", "level_finish");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(*finish[0]->Find("level_number"), eng::AnalyticsValue(0));
  EXPECT_EQ(*finish[0]->Find("result"), eng::AnalyticsValue(std::string("win")));
  EXPECT_EQ(*finish[0]->Find("time"), eng::AnalyticsValue(12));
  EXPECT_EQ(*finish[0]->Find("progress"), eng::AnalyticsValue(87));

  EXPECT_EQ(builds, 1);
  Step();  // the reload happens at the end of the frame
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Values::currentLevel, 1);
  EXPECT_FALSE(Values::levelCompleted.has_value());
  EXPECT_FLOAT_EQ(Values::fillBar, 0.0f);
  EXPECT_TRUE(menu->activeSelf());  // the new scene's menu
  EXPECT_FALSE(SA::IsGame());
}

TEST_F(PhaseTest, RetryAfterALossReloadsTheSameLevel) {
  // Starting from level 2 tells a retry apart from both an advance to 3 and a reset to 0.
  Values::currentLevel = 2;
  StartRun();
  SA::End(false, 0.0f);
  Step();
  GameScript::scr->Option();
  Step();
  EXPECT_EQ(Values::currentLevel, 2);
  EXPECT_EQ(*eng::Analytics::Sent("AppMetrica", "level_finish").back()->Find("result"),
            eng::AnalyticsValue(std::string("lose")));
}

TEST_F(PhaseTest, RealTimeIsCountedOnlyWhileTheGamePhaseIsOn) {
  Step(30);
  EXPECT_FLOAT_EQ(Values::neededTime, 0.0f);
  StartRun();
  // The frames of the starting tap have already been counted, so the second is measured from here
  // and not from zero.
  const float atStart = Values::neededTime;
  eng::Time::timeScale = 0.0f;  // real time, whatever the game's pace
  Step(60);
  EXPECT_NEAR(Values::neededTime - atStart, 1.0f, 1e-3f);
  eng::Time::timeScale = 1.0f;
  SA::End(false, 1.0f);
  const float atEnd = Values::neededTime;
  // These 30 frames fall within the one second end delay, so counting must stop at SA::End and not
  // when the panel opens.
  Step(30);
  EXPECT_FLOAT_EQ(Values::neededTime, atEnd);
}

}  // namespace
}  // namespace test
