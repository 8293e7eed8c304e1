// A desktop window: SDL says everything there is to say, so there is nothing more to hear.
#include "platform/app/HostEvents.h"

namespace eng {

struct HostEvents::State {};

HostEvents::HostEvents(GLContext&) {}
HostEvents::~HostEvents() = default;
void HostEvents::Pump(InputSystem&) {}
bool HostEvents::canDraw() const { return true; }

}  // namespace eng
