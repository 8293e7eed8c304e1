// The facade's Facebook events: the switch that turns them off, and the first-start event.
#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/core/Log.h"

// The analytics service is not connected yet: events go to the log under their service names
// until the SDK layer takes them.
void SA::SendEvents(EventType eventType, int /*level*/) {
  if (!Config::Settings::logEvents) {
    eng::Log::Error("Events sind ausgeschaltet. In Config.Settings logEvents true setzen.");
    return;
  }
  switch (eventType) {
    case EventType::FirstTimeStart: eng::Log::Info("Facebook event FIRST"); break;
    case EventType::LevelFinish: break;  // the level-end events come with the phase flow
  }
}
