// The alert dialog drawn in the game, in the design edition's look. It never stops the frame
// loop: the background load and the fades go on behind it. Pressing a button answers it; the
// back key (Escape) and a dialog torn down with its scene close it without a choice.
#pragma once

#include "platform/device/AlertDialog.h"

namespace eng {
class GameObject;
}

namespace content {

// The names of the dialog's buttons, which the autopilot looks for.
inline constexpr const char* kAlertPositiveButton = "Positive";
inline constexpr const char* kAlertNeutralButton = "Neutral";

// Above the scene's screens, below its fade.
inline constexpr int kAlertSortingOrder = 900;

class InGameAlertPresenter : public eng::AlertPresenter {
 public:
  bool Present(const eng::AlertRequest& request, eng::AlertAnswer answer) override;
};

// The running world's dialogs are drawn in the game from now on.
void InstallConsentDialog();
// Whether dialogs shown from now on are answered with their positive button at once, for
// runs where nobody can press one (--accept-consent).
void AnswerDialogsAtOnce(bool yes);

// The dialog on screen, or null.
eng::GameObject* ShownAlert();

}  // namespace content
