// A desktop has no motor to drive.
#include "platform/device/Haptics.h"

namespace eng {

std::unique_ptr<HapticPlayer> DeviceHapticPlayer() { return std::make_unique<NullHapticPlayer>(); }

}  // namespace eng
