// The loading bar's fill, moved towards the load's progress in real time.
#include "flow/LoadBar.h"

#include "flow/LoadScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"

void LoadBar::Start() { image = gameObject()->GetComponent<eng::Image>(); }

void LoadBar::LateUpdate() {
  if (!image) return;
  image->fillAmount = eng::Mathf::MoveTowards(image->fillAmount, LoadScript::loadProgress, kSpeed * eng::Time::unscaledDeltaTime);
}
