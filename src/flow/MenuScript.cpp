// Showing the menu of the design edition.
#include "flow/MenuScript.h"

#include "flow/Config.h"
#include "flow/EditionSets.h"

void MenuScript::OnEnable() {
  const Version version = Config::DesignSettings::version;
  eng::GameObject*& slot = EditionSlot(version, vandor, quillet, maro, zephra);
  // Assigning through the reference keeps the built menu for later enables; the build test avoids
  // calling an empty std::function, which throws.
  if (!slot && build && IsKnownEdition(version)) slot = build(version);
  ActivateEdition(version, vandor, quillet, maro, zephra);
}
