// Title, version and the semi-transparent image.
#include "ui_kit/TitleTexts.h"

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_kit/Resources.h"

// Fills in a text or an image colour from the settings, the device or the design, skipping an
// object without that component; the texts are rewritten at each enabling, the colour is set once
// at Start.
void GameTitleText::OnEnable() {
  if (auto* t = gameObject()->GetComponent<eng::Text>()) t->text = Config::Settings::gameTitle;
}

void VersionsText::OnEnable() {
  if (auto* t = gameObject()->GetComponent<eng::Text>()) t->text = "VERSION " + eng::Device::applicationVersion();
}

void TransparentImageColor::Start() {
  thisImage = gameObject()->GetComponent<eng::Image>();
  if (thisImage) thisImage->color = Resources::GetTransparentImageColor();
}
