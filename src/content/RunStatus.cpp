// The run's live figures, read from the game's own scripts.
#include "content/RunStatus.h"

#include "content/Autopilot.h"
#include "flow/ConsentDialog.h"
#include "flow/GameScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "player/PlayerScript.h"

namespace content {

void AddRunStatus(nlohmann::ordered_json& status) {
  const char* phase = "loading";
  if (GameScript::scr) phase = SA::Hide::isGame ? "game" : Values::levelCompleted.has_value() ? "end" : "menu";
  status["phase"] = phase;
  const PlayerScript* player = PlayerScript::scr;
  status["pressed"] = player && player->isPressed();
  status["steps"] = player ? player->standingSteps() : 0;
  status["bricks"] = GameManager::brickCount;
  // A dialog waits for an answer (the consent on a first start): where its positive button
  // is, in screen pixels from the bottom left, for a watcher that answers as a player would.
  eng::Vector2 button;
  if (eng::GameObject* alert = ShownAlert(); alert && ButtonCentre(alert, kAlertPositiveButton, button))
    status["dialogButton"] = {button.x, button.y};
}

}  // namespace content
