// What the game scene's screens carry from the design kit: the title and version on the
// menu, icons on the buttons that name their action, and coins for gems wherever the
// currency shows when the game counts coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameSceneFixture.h"
#include "flow/SA.h"
#include "flow/StaticObjects.h"
#include "level/Settings.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_kit/Button.h"
#include "content/Panels.h"
#include "ui_kit/ButtonEffects.h"
#include "ui_kit/Resources.h"
#include "world/GemScript.h"

namespace test {
namespace {

class Screens : public GameSceneTest {
 protected:
  void TearDown() override {
    Settings::gem = true;
    GameSceneTest::TearDown();
  }
  // Every shown object of that component under the canvases.
  template <class T>
  std::vector<T*> Shown() {
    std::vector<T*> out;
    for (T* c : world().FindObjectsOfType<T>(false))
      if (c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
  }
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> out;
    for (eng::Text* t : Shown<eng::Text>()) out.push_back(t->text);
    return out;
  }
  // The picture of a shown button's icon, or null.
  eng::SpritePtr IconOf(const char* button) {
    for (ButtonScript* b : Shown<ButtonScript>())
      if (b->gameObject()->name == button && !b->button.icons.empty())
        return b->button.icons.front()->GetComponent<eng::Image>()->sprite;
    return nullptr;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(Screens, TheMenuShowsTheTitleAndTheVersionInEveryEdition) {
  for (Version edition : {Version::vandor, Version::quillet, Version::maro, Version::zephra}) {
    SCOPED_TRACE(content::EditionName(edition));
    Open(edition);
    Step(10);
    const std::vector<std::string> texts = ShownTexts();
    EXPECT_TRUE(Has(texts, "Quorvel"));
    EXPECT_TRUE(Has(texts, "VERSION " + eng::Application::version));
  }
}

TEST_F(Screens, ButtonsThatNameTheirActionCarryItsIcon) {
  Open(Version::quillet);
  Step(10);
  EXPECT_EQ(IconOf("Settings"), Resources::scr->quillet.settings);
  StaticObjects::scr->OpenSettings();
  Step(40);
  EXPECT_EQ(IconOf("Close"), Resources::scr->quillet.back);
  EXPECT_EQ(IconOf("Privacy"), Resources::scr->quillet.lock);
  EXPECT_EQ(IconOf("Sound"), Resources::scr->quillet.sound);
  StaticObjects::scr->OpenMenu();
  SA::StartGame();
  SA::End(true, 0.0f);
  Step(60);
  EXPECT_EQ(IconOf(content::kContinueButton), Resources::scr->quillet.back);
}

TEST_F(Screens, WithCoinsCountedTheCounterAndTheWinPanelShowCoins) {
  Settings::gem = false;
  Open(Version::vandor);
  SA::StartGame();
  SA::End(true, 0.0f);
  Step(60);
  // The counter, the run's gems and the gems won.
  const std::vector<ChangeGem*> marks = Shown<ChangeGem>();
  EXPECT_GE(marks.size(), 3u);
  for (ChangeGem* mark : marks) {
    EXPECT_TRUE(mark->coin->activeSelf());
    EXPECT_FALSE(mark->gem->activeSelf());
  }
}

}  // namespace
}  // namespace test
