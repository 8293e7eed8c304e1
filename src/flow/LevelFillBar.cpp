// The level progress bar: registration, hiding until first shown, and the per-frame fill.
#include "flow/LevelFillBar.h"

#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void LevelFillBar::Awake() {
  fillBar = this;
  gameObject()->SetActive(false);
}

void LevelFillBar::Update() {
  if (!SA::Hide::isGame) return;
  fillAmount = Values::fillBar;
  if (image) image->fillAmount = fillAmount;
}

void LevelFillBar::OnDestroy() {
  if (fillBar == this) fillBar = nullptr;
}
