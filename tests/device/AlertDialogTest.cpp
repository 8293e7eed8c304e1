// Alert dialogs: queued by Show, presented between frames one at a time, actions run in the
// input step of the main loop.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/AlertDialog.h"
#include "support/Harness.h"

using namespace eng;

namespace {

// Drives alert dialogs through a scripted presenter that answers from a list, or waits for Answer
// when the list is empty. Show only queues a dialog; a later Step presents it and runs the chosen
// button's action before that frame's Update. The tests record actions in a journal or local
// counters and compare them after each Step, which shows both the order and the frame in which
// they ran.
std::vector<std::string> journal;

class Ticker : public Behaviour {
 public:
  void Update() override { journal.push_back("Update"); }
};

class AlertTest : public test::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    // The journal is shared by the whole file, so entries from an earlier test would otherwise
    // leak in.
    journal.clear();
  }
  AlertSystem& alerts() { return world().GetSystem<AlertSystem>(); }
};

}  // namespace

TEST_F(AlertTest, ActionsRunBetweenFramesNeverInsideShow) {
  ScriptedAlertPresenter& ui = alerts().Script();
  ui.script = {AlertButton::Positive};
  GameObject::Create("ticker")->AddComponent<Ticker>();
  AlertDialog d("Important", "Agree?");
  d.SetPositiveButton("ACCEPT", [] { journal.push_back("accept"); }).SetNeutralButton("Terms", [] { journal.push_back("terms"); });
  d.Show();
  EXPECT_TRUE(journal.empty());
  Step();
  // The action comes before Update, which places it in the input step of the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"accept", "Update"}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].title, "Important");
  EXPECT_EQ(ui.shown[0].positiveLabel, "ACCEPT");
  EXPECT_EQ(ui.shown[0].neutralLabel, "Terms");
}

TEST_F(AlertTest, ConsentStyleDialogThatReopensItselfUntilAccepted) {
  ScriptedAlertPresenter& ui = alerts().Script();
  ui.script = {AlertButton::Neutral, AlertButton::Neutral, AlertButton::Positive};
  int hold = 0, opened = 0;
  bool accepted = false;
  AlertDialog consent("Important", "By choosing ACCEPT...");
  // The neutral action calls this function again, so it needs a name that outlives each call,
  // which a reference-captured std::function gives.
  std::function<void()> show = [&] {
    ++hold;
    consent.Show();
  };
  consent.SetPositiveButton("ACCEPT", [&] {
    --hold;
    accepted = true;
  });
  consent.SetNeutralButton("Terms of Use", [&] {
    ++opened;
    // Taking the new hold before dropping the old one keeps the count above zero: 1 to 2 to 1 on
    // each reopening, and 0 only after the accept.
    show();
    --hold;
  });
  show();
  Step(10);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(hold, 0);
  EXPECT_EQ(ui.shown.size(), 3u);
}

TEST_F(AlertTest, OneDialogAtATimeAndAnswersMayComeLater) {
  ScriptedAlertPresenter& ui = alerts().Script();
  std::vector<std::string> done;
  AlertDialog first("first", "");
  first.SetPositiveButton("OK", [&] { done.push_back("first"); });
  AlertDialog second("second", "");
  second.SetNeutralButton("Later", [&] { done.push_back("second"); });
  first.Show();
  second.Show();
  // The script is empty, so the first dialog stays open and the second can't leave the queue.
  Step(3);
  EXPECT_TRUE(alerts().showing());
  EXPECT_EQ(alerts().queued(), 1);
  EXPECT_EQ(ui.shown.size(), 1u);

  ui.Answer(AlertButton::Positive);  // e.g. clicked during a frame's Update
  ui.Answer(AlertButton::Neutral);   // nothing open any more: ignored
  EXPECT_TRUE(done.empty());         // not until the next frame's input step
  Step();
  EXPECT_EQ(done, (std::vector<std::string>{"first"}));
  // The step that ran the first dialog's action also presented the second one.
  EXPECT_EQ(ui.shown.size(), 2u);
  ui.Answer(AlertButton::Neutral);
  Step();
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(alerts().showing());
}

TEST_F(AlertTest, ClosingWithoutAButtonRunsOnlyTheDismissAction) {
  ScriptedAlertPresenter& ui = alerts().Script();
  ui.script = {AlertButton::None, AlertButton::None};
  int positive = 0, dismissed = 0;
  AlertDialog plain("t", "m");
  plain.SetPositiveButton("OK", [&] { ++positive; });
  plain.Show();
  Step();
  // The copy carries the positive action along, so the zero count below covers both dialogs.
  AlertDialog withDismiss = plain;
  withDismiss.SetDismissAction([&] { ++dismissed; });
  withDismiss.Show();
  Step();
  EXPECT_EQ(positive, 0);
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(alerts().showing());
}

TEST_F(AlertTest, WithoutADisplayTheInGameFallbackShowsItAndUntilThenItWaits) {
  // The default presenter is the native box, which needs a display tests don't have.
  AlertDialog d("Important", "m");
  bool accepted = false;
  d.SetPositiveButton("ACCEPT", [&] { accepted = true; });
  d.Show();
  Step(5);
  // Five frames pass with the dialog waiting, but the warning is logged once, not per frame.
  EXPECT_EQ(CountLog(LogLevel::Warning, "waits"), 1);
  EXPECT_EQ(alerts().queued(), 1);

  AlertAnswer pressed;
  std::string title;
  alerts().SetFallback([&](const AlertRequest& r, AlertAnswer answer) {
    title = r.title;
    // The fallback keeps the answer callback and returns at once; the dialog remains open until it
    // is called.
    pressed = std::move(answer);
  });
  Step();
  EXPECT_EQ(title, "Important");
  ASSERT_TRUE(pressed);
  pressed(AlertButton::Positive);
  Step();
  EXPECT_TRUE(accepted);
}

TEST_F(AlertTest, AButtonThatReopensItsDialogShowsItOnceAFrame) {
  ScriptedAlertPresenter& ui = alerts().Script();
  // With far more answers ready than frames, only the limit of one showing per frame can keep the
  // count at 5.
  ui.script.assign(100, AlertButton::Neutral);
  AlertDialog again("again", "");
  again.SetNeutralButton("again", [&] { again.Show(); });
  again.Show();
  Step(5);
  EXPECT_EQ(ui.shown.size(), 5u);
}
