// The boot scene as the app starts it: the loading screen of each edition, the consent dialog
// drawn in the game and answered with the finger, and the game's reloads behind the fade.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "content/Panels.h"
#include "flow/ConsentDialog.h"
#include "flow/Fade.h"
#include "flow/LoadScript.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_kit/CanvasChecker.h"

namespace test {
namespace {

class BootScene : public GameSceneTest {
 protected:
  bool InGame() const { return eng::SceneManager::activeSceneBuildIndex() == content::kGameSceneIndex; }
  // The dialog's button under the finger, once the fade lets the finger through.
  bool ButtonOfDialog(const char* name, eng::Vector2& at) {
    return StepUntil([&] { return content::ButtonCentre(content::ShownAlert(), name, at); }, 60);
  }
};

TEST_F(BootScene, EveryEditionShowsItsOwnLoadingScreenWithTheTitleAndTheBar) {
  for (Version edition : {Version::vandor, Version::quillet, Version::maro, Version::zephra}) {
    Boot(edition);
    LoadScript* loader = LoadScript::scr;
    ASSERT_TRUE(loader);
    const std::pair<eng::GameObject*, Version> screens[] = {
        {loader->vandor, Version::vandor}, {loader->quillet, Version::quillet},
        {loader->maro, Version::maro},     {loader->zephra, Version::zephra}};
    for (auto [screen, version] : screens) {
      ASSERT_TRUE(screen);
      EXPECT_EQ(screen->activeSelf(), version == edition) << content::EditionName(version);
    }
    eng::GameObject* shown = nullptr;
    for (auto [screen, version] : screens)
      if (version == edition) shown = screen;
    Step();
    eng::GameObject* titleObject = Named(shown->transform(), "GameTitle");
    ASSERT_TRUE(titleObject);
    eng::Text* title = titleObject->GetComponent<eng::Text>();
    ASSERT_TRUE(title);
    // The game's title as written, the same as on the menu.
    EXPECT_EQ(title->text, "Quorvel");
    EXPECT_TRUE(Named(shown->transform(), "Version"));
  }
}

TEST_F(BootScene, OnAFirstStartTheDialogWaitsForTheFingerThenTheMenuComes) {
  Boot();
  eng::Vector2 accept;
  ASSERT_TRUE(ButtonOfDialog(content::kAlertPositiveButton, accept));
  // The load went on behind the dialog; the game scene waits for the answer.
  Step(60);
  EXPECT_GE(LoadScript::loadProgress, 1.0f);
  EXPECT_FALSE(InGame());
  Tap(accept);
  Step();  // the answer is acted on between frames
  EXPECT_TRUE(Values::privacyPolicyAccepted);
  EXPECT_EQ(content::ShownAlert(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return InGame(); }, 60));
  // The menu takes a tap once the game scene has faded in.
  ASSERT_TRUE(StepUntil([] { return Fade::scr && !Fade::scr->animate; }, 30));
  eng::Vector2 free;
  ASSERT_TRUE(content::FreeScreenPoint(free));
  Tap(free);
  EXPECT_TRUE(SA::IsGame());
}

TEST_F(BootScene, TheBackKeyClosesTheDialogAndItIsAskedAgain) {
  Boot();
  eng::Vector2 accept;
  ASSERT_TRUE(ButtonOfDialog(content::kAlertPositiveButton, accept));
  eng::Ref<eng::GameObject> first(content::ShownAlert());
  KeyPress(eng::KeyCode::Escape);
  Step(3);
  EXPECT_FALSE(first);
  ASSERT_NE(content::ShownAlert(), nullptr);
  ASSERT_TRUE(ButtonOfDialog(content::kAlertPositiveButton, accept));
  Tap(accept);
  ASSERT_TRUE(StepUntil([this] { return InGame(); }, 60));
}

TEST_F(BootScene, ContinueFadesOutReloadsOnceAndTheNewSceneFadesIn) {
  Values::privacyPolicyAccepted = true;
  SA::Hide::Save();
  Boot();
  ASSERT_TRUE(Autoplay(
      [] {
        eng::GameObject* win = GameScript::scr ? GameScript::scr->currentVersion.winPanel : nullptr;
        return win && win->activeInHierarchy();
      },
      60 * 90));
  // A Ref: the new scene's script may take the old one's address.
  eng::Ref<GameScript> old(GameScript::scr);
  Step(60);  // the card pops in
  eng::Vector2 at;
  ASSERT_TRUE(content::ButtonCentre(old->currentVersion.winPanel, content::kContinueButton, at));
  eng::Analytics::ClearRecord();
  Tap(at);
  EXPECT_TRUE(Fade::scr->covering());
  Tap(at);  // the second press lands on the closing fade
  ASSERT_TRUE(StepUntil([&old] { return GameScript::scr && !old; }, 30));
  EXPECT_EQ(eng::Analytics::Sent("AppMetrica", "level_finish").size(), 1u);
  EXPECT_EQ(Fade::scr->alpha, 1.0f);
  ASSERT_TRUE(StepUntil([] { return !Fade::scr->animate; }, 30));
  EXPECT_EQ(Fade::scr->alpha, 0.0f);
  Step(60);
  EXPECT_EQ(eng::Analytics::Sent("AppMetrica", "level_finish").size(), 1u);
  EXPECT_EQ(Values::currentLevel, 1);
}

}  // namespace
}  // namespace test
