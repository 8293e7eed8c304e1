// The settings screen: the sound and haptic switches, their colours, and the privacy link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/Config.h"
#include "flow/SettingsScript.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/device/AlertDialog.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/Button.h"
#include "ui_kit/Resources.h"

namespace test {
namespace {

class SettingsScreen : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    savedEdition_ = Config::DesignSettings::version;
    // Records each address and answers true, as if a browser had opened it. A test of the failing
    // case puts its own opener in place afterwards.
    eng::Device::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Config::DesignSettings::version = savedEdition_;
    FlowTest::TearDown();
  }

  // A switch with a face and a caption, as the screens have them.
  static ButtonScript* Switch(eng::Transform* parent) {
    // The parts nest as root, Scaling, then Front and Text side by side. ButtonScript does not get
    // them by name here: the face and caption are handed to it below, and the tests later read
    // colour and text through those same fields.
    eng::GameObject* root = eng::GameObject::Create("Switch", parent);
    root->AddComponent<eng::RectTransform>()->sizeDelta = {270, 100};
    eng::GameObject* scaling = eng::GameObject::Create("Scaling", &root->transform());
    scaling->AddComponent<eng::RectTransform>()->Stretch();
    eng::GameObject* face = eng::GameObject::Create("Front", &scaling->transform());
    face->AddComponent<eng::RectTransform>()->sizeDelta = {255, 90};
    face->AddComponent<eng::Image>();
    eng::GameObject* caption = eng::GameObject::Create("Text", &scaling->transform());
    caption->AddComponent<eng::RectTransform>();
    auto* script = root->AddComponent<ButtonScript>();
    script->button.uiButtonSize = UIButtonSize::Small;
    script->button.text = "SOUND";
    script->button.front = {face};
    script->button.buttonText = caption->AddComponent<eng::Text>();
    return script;
  }

  // The screen of one edition, opened.
  void Open(Version edition) {
    Config::DesignSettings::version = edition;
    eng::BuildScope scope;
    eng::GameObject* canvas = eng::GameObject::Create("Settings");
    canvas->SetActive(false);
    screen = canvas->AddComponent<SettingsScript>();
    for (SettingsScript::Version* set : {&screen->vandor, &screen->maro, &screen->quillet, &screen->zephra}) {
      set->settings = eng::GameObject::Create("Screen", &canvas->transform());
      set->soundButton = Switch(&set->settings->transform());
      set->hapticButton = Switch(&set->settings->transform());
      set->soundOff = eng::GameObject::Create("SoundOff", &set->settings->transform());
      set->hapticOff = eng::GameObject::Create("HapticOff", &set->settings->transform());
    }
    canvas->SetActive(true);
  }

  // Follows the static edition, so it matches the last Open. Vandor leaves the switch and shares
  // the return below it.
  SettingsScript::Version& Current() {
    switch (Config::DesignSettings::version) {
      case Version::quillet: return screen->quillet;
      case Version::maro: return screen->maro;
      case Version::zephra: return screen->zephra;
      case Version::vandor: break;
    }
    return screen->vandor;
  }

  // Flips the value in memory first, so that the load has to overwrite it. With false saved and
  // false in memory, it becomes true, the load brings back false, and false is returned; had
  // nothing been loaded, the answer would be true. Afterwards Values hold what the file held.
  bool SavedSoundOn() {
    Values::soundOn = !Values::soundOn;
    SA::Hide::Load();
    return Values::soundOn;
  }

  // The screen of the latest Open; a second Open in one test points it at the new one.
  SettingsScript* screen = nullptr;
  std::vector<std::string> opened;

 private:
  Version savedEdition_ = Version::vandor;
};

TEST_F(SettingsScreen, OnlyTheChosenEditionsScreenShows) {
  Open(Version::maro);
  EXPECT_TRUE(screen->maro.settings->activeSelf());
  for (auto* set : {&screen->vandor, &screen->quillet, &screen->zephra}) EXPECT_FALSE(set->settings->activeSelf());
}

TEST_F(SettingsScreen, SoundOffSilencesAtOnceAndIsSaved) {
  Open(Version::vandor);
  screen->ChangeOption(static_cast<int>(SettingsScript::Option::Sound));
  EXPECT_FALSE(Values::soundOn);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0f);
  EXPECT_FALSE(SavedSoundOn());

  // The second press must bring back sound and volume and write again: the file still holds false
  // from the first press, so a missing save would fail the last check.
  screen->ChangeOption(static_cast<int>(SettingsScript::Option::Sound));
  EXPECT_TRUE(Values::soundOn);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);
  EXPECT_TRUE(SavedSoundOn());
}

TEST_F(SettingsScreen, HapticsToggleAndAreSaved) {
  Open(Version::quillet);
  screen->ChangeOption(static_cast<int>(SettingsScript::Option::Haptic));
  EXPECT_FALSE(Values::hapticOn);
  // Set wrong by hand, so the false seen after the load can come from nowhere but the file.
  Values::hapticOn = true;
  SA::Hide::Load();
  EXPECT_FALSE(Values::hapticOn);
  EXPECT_TRUE(Values::soundOn);  // the other switch is left alone
}

TEST_F(SettingsScreen, SwitchesAreGreenWhenOnAndRedAndStruckThroughWhenOffAndVandorSaysSo) {
  struct Case {
    Version edition;
    const char* onText;
    const char* offText;
  };
  for (const Case& c : {Case{Version::vandor, "ON", "OFF"}, Case{Version::zephra, "SOUND", "SOUND"}}) {
    Values::soundOn = Values::hapticOn = true;
    Open(c.edition);
    ButtonScript* sound = Current().soundButton;
    EXPECT_EQ(sound->button.uiColor, UIColors::green);
    EXPECT_EQ(sound->button.buttonText->text, c.onText);
    EXPECT_FALSE(Current().soundOff->activeSelf());
    screen->ChangeOption(static_cast<int>(SettingsScript::Option::Sound));
    EXPECT_EQ(sound->button.uiColor, UIColors::red);
    EXPECT_EQ(sound->button.buttonText->text, c.offText);
    // Not the colour alone: the icon is struck through.
    EXPECT_TRUE(Current().soundOff->activeSelf());
    EXPECT_FALSE(Current().hapticOff->activeSelf());
    EXPECT_EQ(Current().hapticButton->button.uiColor, UIColors::green);
    // Redrawn: the face shows the switch's new colour.
    const eng::Color face = sound->button.front.front()->GetComponent<eng::Image>()->color;
    EXPECT_EQ(face, Resources::GetColors(UIColors::red)[Resources::front]);
  }
}

TEST_F(SettingsScreen, AnUnknownOptionChangesNothingButStillSaves) {
  Open(Version::vandor);
  // Removed first, so that finding the file afterwards proves this call wrote it. Option 7 matches
  // no switch and no link.
  std::filesystem::remove(SavePath());
  screen->ChangeOption(7);
  EXPECT_TRUE(Values::soundOn);
  EXPECT_TRUE(Values::hapticOn);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  EXPECT_TRUE(opened.empty());
}

TEST_F(SettingsScreen, ThePrivacyButtonOpensThePolicyAddress) {
  Open(Version::vandor);
  screen->ChangeOption(static_cast<int>(SettingsScript::Option::PrivacyPolicy));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], Config::MarketingSettings::privacyPolicyURL);
  // An address that opened leaves no dialog waiting.
  EXPECT_EQ(world().GetSystem<eng::AlertSystem>().queued(), 0);
}

// With no browser to open it in, the button must not seem dead: a dialog says so and gives
// the address.
TEST_F(SettingsScreen, APrivacyPolicyThatCannotBeOpenedIsExplained) {
  // Replaces the recording opener from SetUp with one that reports failure, before the button is
  // pressed.
  eng::Device::SetUrlOpener([](const std::string&) { return false; });
  eng::ScriptedAlertPresenter& alerts = world().GetSystem<eng::AlertSystem>().Script();
  Open(Version::vandor);
  screen->ChangeOption(static_cast<int>(SettingsScript::Option::PrivacyPolicy));
  // Dialogs go through a queue, so a frame runs before the presenter's record is read.
  Step();
  ASSERT_EQ(alerts.shown.size(), 1u);
  // Looks for the address inside the message, leaving the wording around it free to change.
  EXPECT_NE(alerts.shown[0].message.find(Config::MarketingSettings::privacyPolicyURL), std::string::npos);
  EXPECT_EQ(alerts.shown[0].positiveLabel, "OK");
}

}  // namespace
}  // namespace test
