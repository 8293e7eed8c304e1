// The figure's frame: the press and the climb, the staircase, the ring of saved positions, the
// fever bar's charge and the camera step.
#include "player/PlayerScript.h"

#include <algorithm>

#include "flow/SA.h"
#include "level/GameManager.h"
#include "level/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Image.h"
#include "player/CameraScript.h"
#include "player/StairScript.h"
#include "world/FeedbackScript.h"
#include "world/ScoreScript.h"
#include "world/SoundScript.h"

using eng::Input;
using eng::Time;
using eng::Vector3;

GameManager* PlayerScript::Level() const { return GameManager::scr; }

// ---- life ----------------------------------------------------------------------------------

void PlayerScript::Awake() {
  scr = this;
  if (!tr) tr = transform();
  if (!rb) rb = gameObject()->GetComponent<eng::Rigidbody>();
  yStart = tr->localPosition().y;
  Init();
  // Room for every list the run fills, so building and pulling never allocate mid-run.
  positionsList.reserve(4);
  stairList.reserve(600);
  collectedBricks.reserve(64);
  collectedGems.reserve(64);
  if (!Settings::feverMode && !Settings::Magnet) FadeFeverTo(false);
  if (Settings::holdInHand) {
    if (magnetPs) magnetPs->transform()->SetLocalPosition(magnetPs->transform()->localPosition() + Vector3{0, 0, 0.5f});
    for (eng::GameObject* go : BackPackObj)
      if (go) go->SetActive(false);
  }
}

// The follower belongs to the level, which may be built after the figure: its end event is
// listened to once both exist.
void PlayerScript::Start() {
  GameManager* gm = Level();
  if (subscribed_ || !gm || !gm->splineFollower) return;
  subscribed_ = true;
  eng::Ref<PlayerScript> self(this);
  gm->splineFollower->onEndReached.AddListener([self](double percent) {
    if (PlayerScript* p = self.get()) p->OnEndReached(percent);
  });
}

void PlayerScript::OnDestroy() {
  if (scr == this) scr = nullptr;
  onEndStair = false;
  canDie = true;
}

void PlayerScript::Init() { playerPos.assign(kRingLength, PlayerPos{}); }

// ---- the frame -------------------------------------------------------------------------------

void PlayerScript::Update() {
  GameManager* gm = Level();
  SettleGround();
  CheckEndOfPath();
  SetMagnetTime();
  EndRotate();
  if (!SA::Hide::isGame || !gm) return;
  if (gm->splineFollower) gm->splineFollower->followSpeed = gm->followerSpeed;
  if (!canBuild) return;

  if (Input::GetMouseButtonDown(0)) {
    press = true;
    countStair = 0;
    if (GameManager::brickCount >= 1) {
      LetReset(false);
      Build();
    }
    mouseDown = true;
    return;
  }
  mouseDown = false;
  if (Input::GetMouseButtonUp(0)) press = false;
  if (positionsList.empty()) return;

  // The climb is driven by position: no gravity, no velocity, straight to the target.
  const Vector3 target = positionsList.front();
  const Vector3 p = Vector3::MoveTowards(tr->localPosition(), target, gm->upSpeed * Time::deltaTime);
  tr->SetLocalPosition(p);
  if (rb) rb->SetVelocity(Vector3::zero());
  if (stickmanScript) stickmanScript->PlayRun();
  if (!(p == target)) return;

  // A lift in mid-climb still finishes this step: it is placed, and only then does the
  // staircase drop.
  SetStair();
  lastPosition = target;
  positionsList.erase(positionsList.begin());
  SoundScript::PlaySound(SoundScript::SoundType::Build);
  if (Input::GetMouseButton(0)) Build();
  else LetReset(true);
}

void PlayerScript::FixedUpdate() {
  // The ring is written on the fixed steps, not per frame, so its hundred records reach back
  // the same time (1.65 s) at any frame rate: a respawn or revive puts the figure that far back.
  if (SA::Hide::isGame && Level()) SavePosition();
  SettleGround();
  FadeFever();
  DownStairIndex();
  bricksCollect();
  gemCollect();
}

void PlayerScript::LateUpdate() {
  if (!magnetPower) SetFill();
  SetCamera();
  RespawnEffect();
}

// ---- building ------------------------------------------------------------------------------

void PlayerScript::Build() {
  GameManager* gm = Level();
  if (!gm || GameManager::brickCount <= 0) {
    LetReset(false);
    return;
  }
  grounded = false;
  if (ScoreScript::scr) ScoreScript::scr->AddScore(Settings::scoreAdd);
  if (rb) {
    rb->SetVelocity(Vector3::zero());
    rb->useGravity = false;
  }
  const Vector3 base = lastPosition == Vector3::zero() ? tr->localPosition() : lastPosition;
  positionsList.push_back(base + gm->buildDirection);
  gm->RefreshBricks(-1);
}

void PlayerScript::SetStair() {
  GameManager* gm = Level();
  if (!gm || gm->stairs.empty()) return;
  eng::GameObject* step = gm->stairs[static_cast<std::size_t>(gm->currentStair())];
  gm->SetCurrentStair(gm->currentStair() + 1);
  auto* stair = step->GetComponent<StairScript>();
  if (stair) stair->Reuse();
  step->SetActive(true);

  const Vector3 feet = tr->position();
  Vector3 at = feet - Vector3{0, gm->stairDistanceToStickman, 0};
  if (!stairList.empty())
    at = {feet.x, stairList.back()->transform()->position().y + gm->buildDirection.y, feet.z};
  step->transform().SetPositionAndRotation(at, tr->rotation());

  downIndex = false;
  if (stair) stairList.push_back(stair);
  SA::PlayHaptic(eng::HapticPattern::MediumImpact);

  if (!Settings::feverMode || !feverbl) return;
  ++countStair;
  if (magnetPower) return;
  FadeFeverTo(true);
  ++stairIndx;
  feverMode();
}

void PlayerScript::LetReset(bool fall) {
  if (fall && rb) rb->SetVelocity(Vector3::zero());
  if (!press || GameManager::brickCount <= 0) {
    if (stickmanScript) stickmanScript->PlayFall();
    CheckFeedback();
  }
  if (rb) rb->useGravity = true;
  DropStaircase();
}

void PlayerScript::DropStaircase() {
  lastPosition = Vector3::zero();
  const float n = static_cast<float>(stairList.size());
  for (std::size_t i = 0; i < stairList.size(); ++i)
    stairList[i]->Fall(Settings::minimumFallTime + static_cast<float>(i) / n * Settings::fallTime);
  downIndex = true;
  positionsList.clear();
  stairList.clear();
}

void PlayerScript::CheckFeedback() {
  if (countStair >= 15) FeedbackScript::Play();
}

// The path is over: no more building for this level (a respawn or revive gives it back).
void PlayerScript::OnEndReached(double /*obj*/) {
  canBuild = false;
  LetReset(true);
}

// ---- the ring of saved positions ---------------------------------------------------------------

void PlayerScript::SavePosition() {
  GameManager* gm = Level();
  PlayerPos& r = playerPos[static_cast<std::size_t>(playerPosIndex())];
  r.yHeight = tr->localPosition().y;
  r.followerPercent = gm && gm->splineFollower ? gm->splineFollower->percent() : 0.0;
  r.isGrounded = grounded;
  SetPlayerPosIndex(playerPosIndex() + 1);
}

// The slot after the next one to write: the oldest record but one, from about a hundred
// physics steps (98 before the latest record) once the ring has filled.
const PlayerScript::PlayerPos& PlayerScript::GetLastPos() const {
  int i = playerPosIndex() + 1;
  if (i >= kRingLength) i = 0;
  return playerPos[static_cast<std::size_t>(i)];
}

// ---- the end of the path ---------------------------------------------------------------------

// Past a point a little beyond the last corner, fever ends for the rest of the level.
void PlayerScript::CheckEndOfPath() {
  GameManager* gm = Level();
  if (!gm || !gm->splineFollower) return;
  if (gm->splineFollower->percent() <= EndOfPathPercent()) return;
  magnetPower = false;
  feverbl = false;
  if (animFever) animFever->SetBool("Fever", false);
  ShowMagnetEffect(false);
  FadeFeverTo(false);
}

double PlayerScript::EndOfPathPercent() {
  GameManager* gm = Level();
  if (!gm || !gm->splineComputer || gm->allPoints.size() < 2) return 2.0;  // no path: never
  const std::uint64_t version = gm->splineComputer->version();
  if (version != endOfPathVersion_) {
    endOfPathVersion_ = version;
    const Vector3 lastCorner = gm->allPoints[gm->allPoints.size() - 2].position;
    endOfPath_ = gm->splineComputer->Project(lastCorner + Vector3{3, 3, 3}, 0.0, 1.0).percent;
  }
  return endOfPath_;
}

void PlayerScript::EndRotate() {
  if (endRot.x == 0 && endRot.y == 0 && endRot.z == 0 && endRot.w == 0) return;
  tr->SetRotation(eng::Quaternion::RotateTowards(tr->rotation(), endRot, 500.0f * Time::deltaTime));
}

// ---- the fever bar's charge --------------------------------------------------------------------

void PlayerScript::SetFill() {
  fakeFill = eng::Mathf::Lerp(fakeFill, static_cast<float>(stairIndx) / static_cast<float>(maxIndex),
                              12.0f * Time::deltaTime);
  fill = fakeFill;
  if (feverUI) feverUI->fillAmount = fakeFill;
}

// The charge never drains below empty: a drain that began with nothing left would otherwise
// cost the next staircase a step toward fever.
void PlayerScript::DownStairIndex() {
  if (!downIndex || magnetPower) return;
  downTime += Time::deltaTime;
  if (downTime < 0.1f) return;
  downTime = 0.0f;
  if (stairIndx > 0) --stairIndx;
  if (stairIndx > 0) return;
  downIndex = false;
  FadeFeverTo(false);
}

// ---- the camera ------------------------------------------------------------------------------

void PlayerScript::SetCamera() {
  CameraScript::CameraSettings* p = CameraScript::scr ? CameraScript::scr->Selected() : nullptr;
  if (!p || !trCamera) return;
  const float h = std::max(tr->position().y, yStart) + p->v3Pos.y;
  trCamera->SetLocalRotation(eng::Quaternion::Euler(p->v3Rot));
  const Vector3 target{p->v3Pos.x, h, p->v3Pos.z};
  if (!respawn) {
    trCamera->SetLocalPosition(target);
    return;
  }
  // The glide back after a respawn; its end starts the run again.
  const float k = 6.0f * Time::deltaTime;
  Vector3 c = Vector3::Lerp(trCamera->localPosition(), target, k);
  c = Vector3::Lerp(c, target, k);
  c = Vector3::MoveTowards(c, target, k);
  trCamera->SetLocalPosition(c);
  if (Vector3::Distance(c, target) >= 0.1f) return;
  respawn = false;
  RespawnStart();
}
