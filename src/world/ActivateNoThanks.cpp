// Shows the decline button 2.25 s of game time after the panel opens.
#include "world/ActivateNoThanks.h"

void ActivateNoThanks::Awake() { RegisterMethod("ActivateNothanks", [this] { ActivateNothanks(); }); }

void ActivateNoThanks::OnEnable() { Invoke("ActivateNothanks", 2.25f); }

void ActivateNoThanks::ActivateNothanks() {
  if (nothanks) nothanks->SetActive(true);
}
