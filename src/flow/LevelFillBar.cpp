// The level progress bar: registration, hiding until first shown, and the per-frame fill.
#include "flow/LevelFillBar.h"

#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"

void LevelFillBar::Awake() {
  fillBar = this;
  gameObject()->SetActive(false);
}

void LevelFillBar::Update() {
  if (!SA::Hide::isGame || !image) return;
  image->fillAmount = Values::fillBar;
}

void LevelFillBar::OnDestroy() {
  if (fillBar == this) fillBar = nullptr;
}
