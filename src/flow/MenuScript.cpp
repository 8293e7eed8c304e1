// Showing the menu of the design edition.
#include "flow/MenuScript.h"

#include "flow/Config.h"
#include "flow/EditionSets.h"

void MenuScript::OnEnable() { ActivateEdition(Config::DesignSettings::version, vandor, quillet, maro, zephra); }
