// Edition switches: of four prepared objects, one per design edition, the one of the chosen
// edition is shown and the other three hidden. An edition value outside the four changes
// nothing.
#pragma once

#include "flow/UIEnums.h"
#include "platform/core/GameObject.h"

inline bool IsKnownEdition(Version version) {
  return static_cast<unsigned>(version) <= static_cast<unsigned>(Version::zephra);
}

inline void ActivateEdition(Version version, eng::GameObject* vandor, eng::GameObject* quillet, eng::GameObject* maro,
                            eng::GameObject* zephra) {
  if (!IsKnownEdition(version)) return;
  for (eng::GameObject* go : {vandor, quillet, maro, zephra})
    if (go) go->SetActive(false);
  eng::GameObject* chosen = version == Version::vandor    ? vandor
                            : version == Version::quillet ? quillet
                            : version == Version::maro    ? maro
                                                          : zephra;
  if (chosen) chosen->SetActive(true);
}
