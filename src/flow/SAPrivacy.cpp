// The facade's consent dialog: asked once, holding the boot until the terms are accepted.
#include "flow/Config.h"
#include "flow/LoadScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/device/AlertDialog.h"

namespace {

void Accept() {
  --LoadScript::maxOperation;
  Values::privacyPolicyAccepted = true;
  SA::Hide::Save();
}

// Asking again raises the hold before this showing's hold is let go, so the boot never
// slips through between the two.
void AskAgain() {
  SA::Hide::ShowPrivacyPolicy();
  --LoadScript::maxOperation;
}

void ReadTerms() {
  SA::Hide::OpenPrivacyPolicy();
  AskAgain();
}

// The dialog and its actions are made once and shown again as they are.
const eng::AlertDialog& ConsentDialog() {
  using MS = Config::MarketingSettings;
  static const eng::AlertDialog dialog = eng::AlertDialog(MS::privacyPolicyTitle, MS::privacyPolicyContent)
                                             .SetPositiveButton(MS::privacyPolicyPositive, Accept)
                                             .SetNeutralButton(MS::privacyPolicyNeutral, ReadTerms)
                                             // Closed without a choice (back key): the consent is still owed.
                                             .SetDismissAction(AskAgain);
  return dialog;
}

}  // namespace

void SA::Hide::ShowPrivacyPolicy() {
  if (!Config::MarketingSettings::showPrivacyPolicy || Values::privacyPolicyAccepted) return;
  ++LoadScript::maxOperation;
  ConsentDialog().Show();
}

bool SA::Hide::CheckPrivacyPolicy() { return Values::privacyPolicyAccepted; }
