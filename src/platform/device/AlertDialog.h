// A native alert: a title, a message, a positive and a neutral button, each with an action.
// Show() only queues it. Between frames (in the input step, where no gameplay code runs)
// the world presents one dialog at a time and runs the action of the button pressed, so
// actions always run on the main thread and never inside someone else's Update.
//
// How it is presented: an SDL message box when a real display exists (the frame loop waits
// while it is open, as a native modal dialog does); otherwise the in-game fallback the UI
// installs; in tests, a scripted presenter. With none of these it waits, queued, until one
// appears.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng {

enum class AlertButton {
  Positive,
  Neutral,
  None,  // closed without a button (the window's close box, Escape)
};

struct AlertRequest {
  std::string title;
  std::string message;
  std::string positiveLabel;  // empty: no such button
  std::string neutralLabel;
};

// Tells the world which button was pressed. Call it once, from the main thread, now or in
// a later frame; later calls are ignored.
using AlertAnswer = std::function<void(AlertButton)>;

class AlertDialog {
 public:
  AlertDialog(std::string title, std::string message);

  AlertDialog& SetPositiveButton(std::string label, std::function<void()> action);
  AlertDialog& SetNeutralButton(std::string label, std::function<void()> action);
  // Runs when the dialog is closed without a button. Without one, such a close does nothing.
  AlertDialog& SetDismissAction(std::function<void()> action);

  // Queues the dialog in the running world. The dialog can be shown again later.
  void Show() const;

  const AlertRequest& request() const { return request_; }

 private:
  friend class AlertSystem;
  AlertRequest request_;
  std::function<void()> onPositive_, onNeutral_, onDismiss_;
};

class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  // Puts the dialog in front of the player. False when it cannot (the next way is tried).
  virtual bool Present(const AlertRequest& request, AlertAnswer answer) = 0;
};

// SDL's message box, on a real display. It blocks until a button is pressed.
class NativeAlertPresenter : public AlertPresenter {
 public:
  bool Present(const AlertRequest& request, AlertAnswer answer) override;
};

// For tests: answers each dialog with the next scripted button; when the script is used
// up, the dialog stays open until Answer() is called.
class ScriptedAlertPresenter : public AlertPresenter {
 public:
  bool Present(const AlertRequest& request, AlertAnswer answer) override;
  void Answer(AlertButton button);

  std::deque<AlertButton> script;
  std::vector<AlertRequest> shown;

 private:
  AlertAnswer open_;
};

class AlertSystem : public System {
 public:
  AlertSystem();
  // Replaces the native box (tests, tools).
  void SetPresenter(std::unique_ptr<AlertPresenter> presenter) { presenter_ = std::move(presenter); }
  // The in-game dialog the UI shows when no native box can appear.
  void SetFallback(std::function<void(const AlertRequest&, AlertAnswer)> fallback) { fallback_ = std::move(fallback); }
  // Installs a scripted presenter and returns it, for tests.
  ScriptedAlertPresenter& Script();

  void Enqueue(const AlertDialog& dialog);
  bool showing() const { return current_ != nullptr; }
  int queued() const { return int(queue_.size()); }

  void ReadInput() override;

 private:
  struct Open {
    AlertDialog dialog;
    bool answered = false;
    AlertButton button = AlertButton::None;
  };
  bool Present(const std::shared_ptr<Open>& open);
  void Finish();

  std::unique_ptr<AlertPresenter> presenter_;
  std::function<void(const AlertRequest&, AlertAnswer)> fallback_;
  std::deque<AlertDialog> queue_;
  std::shared_ptr<Open> current_;
  bool warned_ = false;
};

}  // namespace eng
