// The in-game alert: a card with the title, the message and the two buttons over the dimmed
// scene, answered through the same pointer events as every other button.
#include "flow/ConsentDialog.h"

#include <memory>

#include "ui_kit/EditionLooks.h"
#include "ui_kit/UiBuild.h"
#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "ui_kit/Button.h"

namespace content {
namespace {

bool answerAtOnce = false;

// Holds the answer while the dialog is shown; a dialog that goes without one (its scene
// unloaded, the back key) answers "no button", so whoever waits on it hears of it.
class AlertView : public eng::Behaviour {
 public:
  static inline AlertView* shown = nullptr;
  eng::AlertAnswer answer;

  void OnEnable() override { shown = this; }
  void Update() override {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) Close(eng::AlertButton::None);
  }
  void OnDestroy() override {
    if (shown == this) shown = nullptr;
    Answer(eng::AlertButton::None);
  }
  void Close(eng::AlertButton button) {
    Answer(button);
    eng::Destroy(gameObject());
  }

 private:
  void Answer(eng::AlertButton button) {
    if (!answer) return;
    eng::AlertAnswer a = std::move(answer);
    answer = nullptr;
    a(button);
  }
};

}  // namespace

bool InGameAlertPresenter::Present(const eng::AlertRequest& request, eng::AlertAnswer answer) {
  if (answerAtOnce) {
    answer(eng::AlertButton::Positive);
    return true;
  }
  const EditionLook& look = LookOf(Config::DesignSettings::version);
  eng::BuildScope scope;
  eng::GameObject* canvas = UiCanvas("AlertCanvas", CanvasType::None, kAlertSortingOrder);
  auto* view = canvas->AddComponent<AlertView>();
  view->answer = std::move(answer);

  // A little above the middle: on the loading screen it covers the whole logo (its top brick
  // stands 356 up) and leaves the loading bar in sight below it.
  eng::Transform* card = Card(canvas, look, {620, 700}, 30);
  UiLabel("Title", card, {0, 240}, {540, 110}, request.title, 88, look.ink, true);
  eng::Text* message = UiLabel("Message", card, {0, 80}, {520, 200}, request.message, 44, look.softInk);
  message->horizontalOverflow = eng::Text::HorizontalWrapMode::Wrap;
  message->lineSpacing = 1.1f;

  eng::Ref<AlertView> ref(view);
  if (!request.positiveLabel.empty())
    UiButton(kAlertPositiveButton, card, {0, -120}, request.positiveLabel, {UIButtonSize::Large, UIColors::green, 140.0f, 60.0f, false},
             [ref] { if (ref) ref->Close(eng::AlertButton::Positive); });
  if (!request.neutralLabel.empty())
    UiButton(kAlertNeutralButton, card, {0, -270}, request.neutralLabel, {UIButtonSize::Medium, UIColors::grey, 90.0f, 38.0f, true},
             [ref] { if (ref) ref->Close(eng::AlertButton::Neutral); });
  return true;
}

void InstallConsentDialog() {
  eng::World::Current().GetSystem<eng::AlertSystem>().SetPresenter(std::make_unique<InGameAlertPresenter>());
}

void AnswerDialogsAtOnce(bool yes) { answerAtOnce = yes; }

eng::GameObject* ShownAlert() { return AlertView::shown ? AlertView::shown->gameObject() : nullptr; }

}  // namespace content
