// The whole game scene: its screens in every edition, the buttons, the paid revive, and the
// autopilot playing the first levels from the menu to the end panel.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "content/Panels.h"
#include "ui_kit/EditionLooks.h"
#include "flow/GameScript.h"
#include "flow/StartCondition.h"
#include "flow/StaticObjects.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Application.h"
#include "services/AdsFixture.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_kit/CanvasChecker.h"
#include "ui_kit/LevelText.h"
#include "world/NoVideoNote.h"

namespace test {
namespace {

TEST_F(GameSceneTest, EveryEditionOpensOnItsOwnMenuWithTheStartHint) {
  for (Version edition : {Version::vandor, Version::quillet, Version::maro, Version::zephra}) {
    Open(edition);
    CanvasChecker* c = CanvasChecker::scr;
    ASSERT_TRUE(c);
    for (eng::GameObject* canvas : {c->menu, c->game, c->level, c->coins, c->settings}) ASSERT_TRUE(canvas);
    EXPECT_TRUE(c->menu->activeSelf());
    EXPECT_FALSE(c->game->activeSelf());

    const std::string mine = std::string("Menu_") + content::EditionName(edition);
    for (eng::Transform* menu : c->menu->transform().children()) {
      const std::string& name = menu->gameObject()->name;
      if (name.rfind("Menu_", 0) != 0) continue;
      EXPECT_EQ(menu->gameObject()->activeSelf(), name == mine) << name;
    }

    auto starts = world().FindObjectsOfType<StartCondition>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->text->text, "HOLD TO BUILD");
    // The hint's backdrop belongs to vandor alone.
    EXPECT_EQ(starts[0]->image->enabled(), edition == Version::vandor);

    auto captions = world().FindObjectsOfType<LevelText>();
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0]->text->text, "LEVEL 1");
  }
}

// A scene holds the screens of its own edition only; an edition chosen while it stands gets
// its menu, settings and end panels built the first time they show, the old ones hidden.
TEST_F(GameSceneTest, AnEditionChosenWhileTheSceneStandsBuildsItsScreensWhenShown) {
  Open(Version::vandor);
  CanvasChecker* c = CanvasChecker::scr;
  auto named = [](eng::GameObject* root, const std::string& prefix) {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* t : root->transform().children())
      if (t->gameObject()->name.rfind(prefix, 0) == 0) out.push_back(t->gameObject());
    return out;
  };
  ASSERT_EQ(named(c->menu, "Menu_").size(), 1u);
  ASSERT_EQ(named(c->game, "InGame_").size(), 1u);
  Step(40);

  content::ApplyEdition(Version::maro);
  ASSERT_TRUE(TapButton(c->menu, "Settings"));
  Step(40);
  ASSERT_TRUE(GameScript::scr);
  ASSERT_TRUE(TapButton(c->settings, "Close"));
  EXPECT_TRUE(c->menu->activeSelf());
  for (eng::GameObject* menu : named(c->menu, "Menu_"))
    EXPECT_EQ(menu->activeSelf(), menu->name == "Menu_maro") << menu->name;
  EXPECT_EQ(named(c->menu, "Menu_").size(), 2u);

  GameScript::scr->StartGame();
  EXPECT_TRUE(GameScript::scr->maro.winPanel);
  EXPECT_EQ(GameScript::scr->currentVersion.winPanel, GameScript::scr->maro.winPanel);
  for (eng::GameObject* set : named(c->game, "InGame_"))
    EXPECT_EQ(set->activeSelf(), set->name == "InGame_maro") << set->name;
}

TEST_F(GameSceneTest, TheSettingsButtonOpensTheSettingsWithoutStartingAndBackReturns) {
  Open();
  CanvasChecker* c = CanvasChecker::scr;
  Step(40);
  ASSERT_TRUE(TapButton(c->menu, "Settings"));
  EXPECT_FALSE(SA::IsGame());
  EXPECT_TRUE(c->settings->activeSelf());
  EXPECT_FALSE(c->menu->activeSelf());
  Step(40);  // the card pops in

  ASSERT_TRUE(TapButton(c->settings, "Sound"));
  EXPECT_FALSE(Values::soundOn);
  ASSERT_TRUE(TapButton(c->settings, "Close"));
  EXPECT_TRUE(c->menu->activeSelf());
  EXPECT_FALSE(SA::IsGame());
  EXPECT_EQ(RunTally::levelsStarted, 0);
}

// A tap quicker than a frame (down and up before the next one, as a mouse click often is)
// works its button and nothing else: BACK closes the settings without the tap going through
// to the menu behind and starting the run. Every button of the menu and the settings, in
// every edition.
TEST_F(GameSceneTest, QuickTapsOnTheButtonsStartNoRun) {
  for (Version edition : {Version::vandor, Version::quillet, Version::maro, Version::zephra}) {
    Open(edition);
    std::vector<std::string> opened;
    eng::Device::SetUrlOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    CanvasChecker* c = CanvasChecker::scr;
    auto quickTap = [&](eng::GameObject* root, const char* name) {
      eng::Vector2 p;
      if (!content::ButtonCentre(root, name, p)) return false;
      PressAt(p);
      ReleaseAt(p);
      Step();
      Step(40);  // what opens pops in
      return true;
    };
    Step(40);
    ASSERT_TRUE(quickTap(c->menu, "Settings"));
    EXPECT_TRUE(c->settings->activeSelf());
    const bool sound = Values::soundOn, haptic = Values::hapticOn;
    ASSERT_TRUE(quickTap(c->settings, "Sound"));
    ASSERT_TRUE(quickTap(c->settings, "Haptic"));
    ASSERT_TRUE(quickTap(c->settings, "Privacy"));
    EXPECT_NE(Values::soundOn, sound);
    EXPECT_NE(Values::hapticOn, haptic);
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_TRUE(quickTap(c->settings, "Close"));
    EXPECT_TRUE(c->menu->activeSelf());
    EXPECT_FALSE(SA::IsGame()) << content::EditionName(edition);
    EXPECT_EQ(RunTally::levelsStarted, 0);
    // A quick tap beside the buttons still starts the run.
    eng::Vector2 free;
    ASSERT_TRUE(content::FreeScreenPoint(free));
    PressAt(free);
    ReleaseAt(free);
    Step();
    EXPECT_TRUE(SA::IsGame());
    RunTally::Reset();
    SA::Hide::isGame = false;
  }
}

// The back key (Escape) closes the settings; on the menu it does nothing at all.
TEST_F(GameSceneTest, TheBackKeyClosesTheSettingsAndDoesNothingOnTheMenu) {
  Open();
  CanvasChecker* c = CanvasChecker::scr;
  Step(40);
  KeyPress(eng::KeyCode::Escape);
  Step();
  EXPECT_TRUE(c->menu->activeSelf());
  EXPECT_FALSE(SA::IsGame());
  EXPECT_FALSE(eng::Application::quitRequested);
  ASSERT_TRUE(TapButton(c->menu, "Settings"));
  ASSERT_TRUE(c->settings->activeSelf());
  KeyPress(eng::KeyCode::Escape);
  Step();
  EXPECT_FALSE(c->settings->activeSelf());
  EXPECT_TRUE(c->menu->activeSelf());
  EXPECT_FALSE(SA::IsGame());
}

TEST_F(GameSceneTest, ALostRunOffersTheReviveAndTheVideoPaysForOneRevive) {
  eng::AdMediation::Configure(test::QuickAds());
  Open();
  Step(60);  // the first rewarded video loads
  eng::Vector2 free;
  ASSERT_TRUE(content::FreeScreenPoint(free));
  Tap(free);
  ASSERT_TRUE(SA::IsGame());
  // Nobody builds: the figure runs into the first wall.
  ASSERT_TRUE(StepUntil([] { return !SA::IsGame(); }, 60 * 60));
  EXPECT_EQ(RunTally::levelsLost, 1);
  GameScript* gs = GameScript::scr;
  ASSERT_TRUE(StepUntil([&] { return gs->currentVersion.losePanel->activeInHierarchy(); }, 120));
  Step(40);

  const int bricks = GameManager::brickCount;
  eng::Vector2 revive;
  ASSERT_TRUE(content::ButtonCentre(gs->currentVersion.losePanel, content::kReviveButton, revive));
  Tap(revive);
  // The video is up at once and covers the panel; a second press lands on it.
  EXPECT_TRUE(eng::AdMediation::onScreen().fullscreen);
  EXPECT_FALSE(content::ButtonCentre(gs->currentVersion.losePanel, content::kReviveButton, revive));
  Tap(revive);
  // Played to its end, it pays; the player closes it and the game goes on.
  ASSERT_TRUE(StepUntil([] { return SA::IsGame(); }, 60 * 5));
  EXPECT_EQ(Initialize::cont, 1);
  EXPECT_EQ(GameManager::brickCount, bricks + 50);
  ASSERT_TRUE(StepUntil([] { return eng::AdMediation::onScreen().closeShown; }, 60));
  Tap(eng::AdMediation::onScreen().closeButton.center());
  EXPECT_FALSE(eng::AdMediation::onScreen().fullscreen);
  EXPECT_FALSE(gs->currentVersion.losePanel->activeSelf());
  EXPECT_TRUE(CanvasChecker::scr->game->activeSelf());

  // Frozen behind the countdown until "GO!", three seconds of real time later.
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.0f);
  Step(185);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 1.0f);
}

// A video that is loaded but fails as it is shown (the network's "display failed"): the press
// is answered under the button as when no video is there, the failure is in the log, a new
// video is asked for, and the panel still takes the next press and the decline.
TEST_F(GameSceneTest, AReviveWhoseVideoFailsToShowSaysSoAndLeavesThePanelUsable) {
  eng::AdNetworkSettings network = test::QuickAds();
  network.rewarded.displayFailRate = 1.0f;
  eng::AdMediation::Configure(network);
  Open();
  Step(60);  // the first rewarded video loads
  eng::Vector2 free;
  ASSERT_TRUE(content::FreeScreenPoint(free));
  Tap(free);
  ASSERT_TRUE(StepUntil([] { return !SA::IsGame(); }, 60 * 60));
  GameScript* gs = GameScript::scr;
  eng::GameObject* panel = gs->currentVersion.losePanel;
  ASSERT_TRUE(StepUntil([&] { return panel->activeInHierarchy(); }, 120));
  Step(40);
  auto* note = panel->GetComponent<NoVideoNote>();
  ASSERT_TRUE(note);
  ASSERT_EQ(note->text->text, note->offer);

  eng::Vector2 revive;
  ASSERT_TRUE(content::ButtonCentre(panel, content::kReviveButton, revive));
  ClearLog();
  Tap(revive);
  Step();  // the network answers between frames
  EXPECT_FALSE(eng::AdMediation::onScreen().fullscreen);
  EXPECT_EQ(note->text->text, note->none);
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "rewarded video failed to display"), 1);
  // Nothing was watched, canceled or paid for.
  for (const eng::AnalyticsEvent& e : eng::Analytics::sent()) {
    if (e.name == "video_ads_watch") {
      EXPECT_NE(std::get<std::string>(*e.Find("ad_type")), "rewarded");
    }
  }
  EXPECT_EQ(Initialize::cont, 0);
  EXPECT_FALSE(SA::IsGame());

  // A new video loads; the next press is answered again, and the offer comes back after it.
  ASSERT_TRUE(StepUntil([] { return eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId); }, 120));
  ASSERT_TRUE(content::ButtonCentre(panel, content::kReviveButton, revive));
  Tap(revive);
  Step();
  EXPECT_EQ(note->text->text, note->none);
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "rewarded video failed to display"), 2);
  ASSERT_TRUE(StepUntil([&] { return note->text->text == note->offer; }, 60 * 4));

  // The decline still leaves the panel for a new attempt.
  eng::Vector2 decline;
  ASSERT_TRUE(StepUntil([&] { return content::ButtonCentre(panel, content::kNoThanksButton, decline); }, 60 * 3));
  Tap(decline);
  ASSERT_TRUE(StepUntil([] { return GameScript::scr && CanvasChecker::scr && CanvasChecker::scr->menu->activeSelf() &&
                                    !Values::levelCompleted.has_value(); }, 120));
}

TEST_F(GameSceneTest, TheAutopilotPlaysTheFirstFiveLevelsAndWinsThem) {
  // From the first start of the app: the boot, the consent, every reload behind its fades.
  Boot();
  const bool done = Autoplay([] { return Values::currentLevel >= 5; }, 5 * 60 * 90);
  ASSERT_TRUE(done) << "level " << Values::currentLevel << " after " << RunTally::levelsStarted << " starts";
  EXPECT_EQ(RunTally::levelsWon, 5);
  EXPECT_EQ(RunTally::levelsLost, 0);
  EXPECT_GT(Values::gems, 0);

  // Continue takes it into level six, and the progress is on disk.
  ASSERT_TRUE(Autoplay([] { return GameScript::scr && !Values::levelCompleted.has_value() && CanvasChecker::scr &&
                                   CanvasChecker::scr->menu->activeSelf(); },
                       600));
  Step();  // the new scene's first frame sets its caption
  auto captions = world().FindObjectsOfType<LevelText>();
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0]->text->text, "LEVEL 6");
  const int gems = Values::gems;
  Values::currentLevel = 0;
  Values::gems = 0;
  SA::Hide::Load();
  EXPECT_EQ(Values::currentLevel, 5);
  EXPECT_EQ(Values::gems, gems);
}

TEST_F(GameSceneTest, LevelGivenAtStartUpIsTheOnePlayed) {
  levelToPlay = 3;
  Open();
  EXPECT_EQ(Values::currentLevel, 3);
  auto captions = world().FindObjectsOfType<LevelText>();
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0]->text->text, "LEVEL 4");

  // A tester's choice is for this process only: a win moves on from it, but the save file
  // keeps the player's own level while gems are saved as usual.
  SA::AddGems(7);
  SA::AddLevel();
  EXPECT_EQ(Values::currentLevel, 4);
  Values::currentLevel = Values::gems = -1;
  SA::Hide::Load();
  EXPECT_EQ(Values::currentLevel, 0);
  EXPECT_EQ(Values::gems, 7);
}

}  // namespace
}  // namespace test
