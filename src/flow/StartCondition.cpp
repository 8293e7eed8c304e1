// Setting up the start hint.
#include "flow/StartCondition.h"

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Fills in the hint's text from the game settings and shows it, with the backdrop enabled only in
// the vandor edition.
void StartCondition::Start() {
  if (text) text->text = Config::GameSettings::startCondition;
  gameObject()->SetActive(true);
  if (image) image->SetEnabled(Config::DesignSettings::version == Version::vandor);
  if (text) text->SetEnabled(true);
}
