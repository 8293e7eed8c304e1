// Edition switches: of four objects, one per design edition, the one of the chosen edition is
// shown and the other three hidden. An edition value outside the four changes nothing. A
// scene builds only the edition in force; a switch may build another's on first showing it.
#pragma once

#include "flow/UIEnums.h"
#include "platform/core/GameObject.h"

inline bool IsKnownEdition(Version version) {
  return static_cast<unsigned>(version) <= static_cast<unsigned>(Version::zephra);
}

// The one of four slots that belongs to version (vandor's for a value outside the four).
template <class T>
T& EditionSlot(Version version, T& vandor, T& quillet, T& maro, T& zephra) {
  switch (version) {
    case Version::quillet: return quillet;
    case Version::maro: return maro;
    case Version::zephra: return zephra;
    case Version::vandor: break;
  }
  return vandor;
}

inline void ActivateEdition(Version version, eng::GameObject* vandor, eng::GameObject* quillet, eng::GameObject* maro,
                            eng::GameObject* zephra) {
  if (!IsKnownEdition(version)) return;
  for (eng::GameObject* go : {vandor, quillet, maro, zephra})
    if (go) go->SetActive(false);
  if (eng::GameObject* chosen = EditionSlot(version, vandor, quillet, maro, zephra)) chosen->SetActive(true);
}
