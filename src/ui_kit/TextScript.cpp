// Text styling before the first frame.
#include "ui_kit/TextScript.h"

#include <string>

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui_kit/Resources.h"

// Styles the text component of its own object once, at Start; an object without one gets no shadow
// either.
std::string TextScript::Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void TextScript::Start() {
  text = gameObject()->GetComponent<eng::Text>();
  if (!text) return;
  text->font = Resources::GetFont();
  // Text assigned after Start keeps the case it was written in, since this runs once.
  text->text = Upper(text->text);
  text->fontStyle = Config::DesignSettings::uiFont == UIFont::Sans ? eng::FontStyle::Bold : eng::FontStyle::Normal;
  Resources::SetShadow(gameObject(), textShadow);
}
