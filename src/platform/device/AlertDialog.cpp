// Queueing, presenting and answering alert dialogs, one at a time, between frames.
#include "platform/device/AlertDialog.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace eng {

// Builds dialogs, queues copies of them and shows them one at a time. Show puts a copy in the
// running world's AlertSystem, whose ReadInput hands the front one to the presenter, then to the
// fallback if the presenter declines. Either receives a callback that only records the button;
// Finish later runs the matching action. The recorded answer may arrive during Present or in a
// later frame, and until then no other dialog is presented.
AlertDialog::AlertDialog(std::string title, std::string message) {
  request_.title = std::move(title);
  request_.message = std::move(message);
}

AlertDialog& AlertDialog::SetPositiveButton(std::string label, std::function<void()> action) {
  request_.positiveLabel = std::move(label);
  onPositive_ = std::move(action);
  return *this;
}

AlertDialog& AlertDialog::SetNeutralButton(std::string label, std::function<void()> action) {
  request_.neutralLabel = std::move(label);
  onNeutral_ = std::move(action);
  return *this;
}

AlertDialog& AlertDialog::SetDismissAction(std::function<void()> action) {
  onDismiss_ = std::move(action);
  return *this;
}

void AlertDialog::Show() const { World::Current().GetSystem<AlertSystem>().Enqueue(*this); }

// ---- presenters ---------------------------------------------------------------------------

bool NativeAlertPresenter::Present(const AlertRequest& r, AlertAnswer answer) {
  if (!Device::hasDisplay()) return false;
  std::vector<SDL_MessageBoxButtonData> buttons;
  // Return picks the positive button; there is deliberately no Escape default, so a
  // dialog closed by Escape counts as closed without a choice.
  if (!r.neutralLabel.empty()) buttons.push_back({0, int(AlertButton::Neutral), r.neutralLabel.c_str()});
  if (!r.positiveLabel.empty())
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(AlertButton::Positive), r.positiveLabel.c_str()});
  // The button and text pointers refer into r and the local vector, which both outlive the
  // blocking call below.
  SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, r.title.c_str(), r.message.c_str(),
                          int(buttons.size()), buttons.data(), nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    Log::Warning(std::string("native dialog unavailable: ") + SDL_GetError());
    return false;
  }
  // A close without a button leaves -1 in pressed, which matches neither id and so becomes None.
  answer(pressed == int(AlertButton::Positive)  ? AlertButton::Positive
         : pressed == int(AlertButton::Neutral) ? AlertButton::Neutral
                                                : AlertButton::None);
  return true;
}

bool ScriptedAlertPresenter::Present(const AlertRequest& request, AlertAnswer answer) {
  shown.push_back(request);
  if (script.empty()) {
    open_ = std::move(answer);
    return true;
  }
  AlertButton b = script.front();
  script.pop_front();
  answer(b);
  return true;
}

// Empties open_ before calling the answer, so a second call finds nothing to answer. The explicit
// nullptr is needed because a moved-from std::function has no guaranteed state.
void ScriptedAlertPresenter::Answer(AlertButton button) {
  if (!open_) return;
  AlertAnswer a = std::move(open_);
  open_ = nullptr;
  a(button);
}

// ---- the queue ----------------------------------------------------------------------------

AlertSystem::AlertSystem() : presenter_(std::make_unique<NativeAlertPresenter>()) {}

// Moving the unique_ptr leaves the presenter itself in place, so the returned reference holds
// until another presenter is installed.
ScriptedAlertPresenter& AlertSystem::Script() {
  auto p = std::make_unique<ScriptedAlertPresenter>();
  ScriptedAlertPresenter& ref = *p;
  presenter_ = std::move(p);
  return ref;
}

void AlertSystem::Enqueue(const AlertDialog& dialog) { queue_.push_back(dialog); }

bool AlertSystem::Present(const std::shared_ptr<Open>& open) {
  // A presenter may keep the answer longer than the dialog lives. Through the weak pointer a late
  // call finds nothing and returns, and the callback never keeps the dialog alive.
  std::weak_ptr<Open> weak = open;
  AlertAnswer answer = [weak](AlertButton b) {
    auto o = weak.lock();
    if (!o || o->answered) return;
    o->answered = true;
    o->button = b;
  };
  if (presenter_ && presenter_->Present(open->dialog.request(), answer)) return true;
  if (fallback_) {
    fallback_(open->dialog.request(), answer);
    return true;
  }
  if (!warned_) {
    warned_ = true;
    Log::Warning("alert '" + open->dialog.request().title + "' waits: no way to show a dialog here");
  }
  return false;
}

// Moves current_ out first, so showing() is already false while the action runs, and done keeps
// the dialog and its std::function alive until the action returns.
void AlertSystem::Finish() {
  // The action may show a dialog (even this one) again: it joins the queue for a later frame.
  std::shared_ptr<Open> done = std::move(current_);
  const AlertDialog& d = done->dialog;
  const std::function<void()>& action = done->button == AlertButton::Positive  ? d.onPositive_
                                        : done->button == AlertButton::Neutral ? d.onNeutral_
                                                                               : d.onDismiss_;
  if (action) action();
}

void AlertSystem::ReadInput() {
  if (current_ && current_->answered) Finish();
  if (current_ || queue_.empty()) return;
  // One new dialog a frame at most, so a button that reopens its dialog can't spin here.
  auto open = std::make_shared<Open>(Open{queue_.front()});
  if (!Present(open)) return;
  // Popped only once something has taken the dialog; a refused one stays at the front and is tried
  // again next frame. Clearing warned_ lets a later wait log its own single warning.
  queue_.pop_front();
  warned_ = false;
  current_ = std::move(open);
  // A presenter that answers inside Present, as the blocking native box does, gets its action run
  // in this same frame.
  if (current_->answered) Finish();
}

}  // namespace eng
