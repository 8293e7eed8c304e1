// Showing the gem total.
#include "world/GetGems.h"

#include <string>

#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// Start finds the label on the same object, then Refresh copies Values::gems into it; a later
// change shows only after another Refresh.
void GetGems::Start() {
  text = gameObject()->GetComponent<eng::Text>();
  Refresh();
}

void GetGems::Refresh() {
  if (text) text->text = std::to_string(Values::gems);
}
