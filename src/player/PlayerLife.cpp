// How a run ends: death (or, for bricks, an in-place respawn a little earlier on the path),
// the revive a rewarded video pays for, and the win on an end block.
#include <algorithm>

#include "flow/RunTally.h"
#include "flow/SA.h"
#include "level/BrickScript.h"
#include "level/EndBlock.h"
#include "level/GameManager.h"
#include "level/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Text.h"
#include "flow/GameScript.h"
#include "player/PlayerScript.h"
#include "world/ScoreScript.h"
#include "world/SoundScript.h"

using eng::Vector3;

namespace {

// Bricks a respawn needs at least: it pays Settings::respawnLoseBricks of them.
constexpr int kRespawnBricks = 11;

void SetText(eng::Text* label, int value, const char* suffix = "") {
  if (label) label->text = std::to_string(value) + suffix;
}

}  // namespace

void PlayerScript::Die() {
  GameManager* gm = Level();
  // A dead figure that falls on into a kill volume does not end the run a second time.
  if (dead_) return;
  if (!magnetPower) {
    stairIndx = 0;
    fakeFill = 0.0f;
    FadeFeverTo(false);
  }
  // Whatever was being built goes down with the figure: a climb target left pending would
  // carry a respawned or revived figure back up toward where it died.
  DropStaircase();
  if (Settings::respawnActivated && Respawn()) {
    outOfMap = false;
    return;
  }

  dead_ = true;
  SA::End(false, Settings::endTime);
  if (gm && gm->splineFollower) gm->splineFollower->follow = false;
  FadeFeverTo(false);
  if (magnetPs) magnetPs->gameObject()->SetActive(false);
  if (stickmanScript) stickmanScript->Die(true);
  SoundScript::PlaySound(SoundScript::SoundType::Die);
  if (gm) ThrowOffBricks(0, static_cast<int>(gm->bricks.size()));
  if (ScoreScript::scr) ScoreScript::scr->ResetScore();
  if (stickmanScript) stickmanScript->AddRagdollVelocity(tr->forward(), -10.0f);
}

// Hidden bricks stay hidden; the ones on the stack fly off as loose bodies.
void PlayerScript::ThrowOffBricks(int from, int to) {
  GameManager* gm = Level();
  if (!gm) return;
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(gm->bricks.size()));
  for (int i = from; i < to; ++i) {
    eng::GameObject* brick = gm->bricks[static_cast<std::size_t>(i)];
    if (!brick->activeInHierarchy()) continue;
    if (auto* script = brick->GetComponent<BrickScript>()) script->DeactivateMe();
  }
}

bool PlayerScript::Respawn() {
  GameManager* gm = Level();
  if (!gm || GameManager::brickCount < kRespawnBricks) return false;
  respawn = true;
  if (rb) {
    rb->useGravity = false;
    rb->isKinematic = true;
  }
  if (trCamera) v3CamRespawn = trCamera->position();

  const int lose = Settings::respawnLoseBricks;
  ThrowOffBricks(GameManager::brickCount - lose, GameManager::brickCount);
  gm->RefreshBricks(-lose);

  const PlayerPos& r = GetLastPos();
  if (gm->splineFollower) gm->splineFollower->SetPercent(r.followerPercent);
  jump = !r.isGrounded;
  tr->SetLocalPosition({0, r.yHeight, 0});

  if (gm->splineFollower) gm->splineFollower->follow = false;
  if (stickmanScript) stickmanScript->PlayStop();
  // The follower has carried the camera back with the figure; it is left where it was and
  // glides back to its place (the glide's end starts the run again).
  if (trCamera) trCamera->SetPosition(v3CamRespawn);
  canDie = false;
  canBuild = false;
  return true;
}

void PlayerScript::RespawnStart() {
  GameManager* gm = Level();
  canBuild = true;
  if (rb) {
    rb->useGravity = true;
    rb->isKinematic = true;  // the ragdoll switch below makes the own body dynamic again
  }
  if (gm && gm->splineFollower) gm->splineFollower->follow = true;
  if (stickmanScript) stickmanScript->SetRagdoll(false);
  if (!jump) return;
  // The saved point was in the air: hop up and fall into the run.
  if (stickmanScript && stickmanScript->animator) stickmanScript->animator->Play("Fall1");
  if (stickmanScript) stickmanScript->PlayFall();
  if (rb) rb->SetVelocity({0, 10, 0});
}

void PlayerScript::RespawnEffect() {
  if (canDie) return;
  if (respawnTime <= 1.0f) {
    respawnTime += eng::Time::deltaTime;
    t += eng::Time::deltaTime;
    if (t >= 0.1f) {
      t = 0.0f;
      if (skinnedMeshRenderer) skinnedMeshRenderer->SetEnabled(!skinnedMeshRenderer->enabled());
    }
    return;
  }
  respawnTime = 0.0f;
  t = 0.0f;
  canDie = true;
  if (skinnedMeshRenderer) skinnedMeshRenderer->SetEnabled(true);
}

void PlayerScript::Revive() {
  GameManager* gm = Level();
  if (dead_) RunTally::Revived();
  dead_ = false;
  // The countdown restarts from 3 on every revive: it stays up (faded out) after its "GO!".
  const bool countdown = objCountdown != nullptr;
  if (countdown) {
    objCountdown->SetActive(false);
    objCountdown->SetActive(true);
  }
  const PlayerPos r = GetLastPos();
  if (gm && gm->splineFollower) gm->splineFollower->SetPercent(r.followerPercent);
  tr->SetLocalPosition({0, r.yHeight, 0});
  // The countdown holds the game at time scale 0, when no physics step writes the ring: it
  // holds the revive point instead, as though the figure had stood there all along. A second
  // death soon after the "GO!" then goes back to here, not to a moment the first death undid.
  std::fill(playerPos.begin(), playerPos.end(), r);
  RespawnStart();
  SA::IsGame(true);
  if (GameScript* game = GameScript::scr) {
    if (game->currentVersion.losePanel) game->currentVersion.losePanel->SetActive(false);
    game->StartGame();
  }
  if (tr->childCount() > 0) tr->GetChild(0)->SetLocalPosition(Vector3::zero());
  if (outOfMap) {
    if (stickmanScript && stickmanScript->animator) stickmanScript->animator->Play("Fall1");
    if (stickmanScript) stickmanScript->PlayFall();
    if (rb) rb->SetVelocity({0, 10, 0});
  }
  if (gm) gm->RefreshBricks(50);
  // Frozen until the countdown's "GO!" lets time run again; without a countdown in the scene
  // nothing would, so the game goes on at once.
  if (countdown) eng::Time::timeScale = 0.0f;
}

void PlayerScript::OnEnd(EndBlock* sc) {
  GameManager* gm = Level();
  if (stickmanScript) stickmanScript->PlayStop();
  const int gems = GameManager::collectedGems;
  GameManager::collectedGems = gems * sc->multiplicator;
  if (gm) {
    SetText(gm->multiplicatorText, sc->multiplicator, "x");
    SetText(gm->collectedCoinsText, gems);
    SetText(gm->sumText, GameManager::collectedGems);
  }
  SA::End(true, Settings::endTime);
  if (stickmanScript) stickmanScript->PlayDance();
  SoundScript::PlaySound(SoundScript::SoundType::Win);
  if (gm && gm->splineFollower) gm->splineFollower->follow = false;
  if (Settings::holdInHand && gm) ThrowOffBricks(0, static_cast<int>(gm->bricks.size()));
}
