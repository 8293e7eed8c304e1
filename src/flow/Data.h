// The save record: the seven saved fields of Values, in the order the save file stores them.
#pragma once

#include <cstdint>

namespace StandardAssets {

// The declaration order is part of the file format (see SaveFormat).
struct Data {
  bool privacyPolicyAccepted = false;
  std::int32_t currentLevel = 0;
  bool soundOn = false;
  bool hapticOn = false;
  std::int32_t allLevels = 0;
  bool firstStart = false;
  std::int32_t gems = 0;

  bool operator==(const Data&) const = default;
};

}  // namespace StandardAssets
