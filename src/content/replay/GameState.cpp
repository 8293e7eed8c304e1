// The state hash of a run.
#include "content/replay/GameState.h"

#include "flow/GameScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "platform/app/Replay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "player/PlayerScript.h"

namespace content {
namespace {

// The rotation goes in as its four raw quaternion components, without conversion to angles.
void Placement(eng::StateHasher& h, const eng::Transform& t) {
  h.Vector(t.position());
  const eng::Quaternion q = t.rotation();
  h.Float(q.x);
  h.Float(q.y);
  h.Float(q.z);
  h.Float(q.w);
}

}  // namespace

std::uint64_t GameStateHash() {
  eng::StateHasher h;
  h.Int(Values::currentLevel);
  h.Int(Values::gems);
  h.Int(GameManager::brickCount);
  h.Int(SA::Hide::isGame ? 1 : 0);
  // Three states in one number: 0 without a GameScript, 1 while it has not won, 2 once it has. The
  // next line does the same for unset, false and true.
  h.Int(GameScript::scr ? (GameScript::scr->win ? 2 : 1) : 0);
  h.Int(Values::levelCompleted ? (*Values::levelCompleted ? 2 : 1) : 0);
  if (const PlayerScript* p = PlayerScript::scr) {
    Placement(h, *p->transform());
    h.Int(p->isDead() ? 1 : 0);
    h.Int(p->isGrounded() ? 1 : 0);
    h.Int(p->standingSteps());
    h.Int(p->feverCharge());
  }
  if (const GameManager* gm = GameManager::scr) {
    // Only active steps count, in the order of the list; empty entries are skipped.
    for (const eng::GameObject* step : gm->stairs)
      if (step && step->activeInHierarchy()) h.Vector(step->transform().position());
  }
  if (const eng::Camera* camera = eng::Camera::main()) Placement(h, *camera->transform());
  // Two runs that look alike but stand at different points of the random sequence would part
  // later, so this tells them apart already.
  h.Int(static_cast<std::int64_t>(eng::Random::StateHash()));
  return h.value();
}

}  // namespace content
