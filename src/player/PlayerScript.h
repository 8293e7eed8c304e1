// The running figure: building and releasing its staircase, what it touches, magnet and fever
// power, death, respawn and revive, the end of the level, and the camera that rides with it.
//
// The path follower carries the figure's parent along the level; the figure itself only moves
// up and down in its parent's space. A held finger spends one carried brick per step: the
// figure climbs one build step and a step from the stair pool is placed under its feet. When
// the finger lifts (or the bricks or the path run out) the staircase drops away and gravity
// brings the figure back down.
//
// Frame order: Update runs the press and the climb; FixedUpdate (every physics step) the ring
// of saved positions, the fever bar's fade, the drain of the fever charge and the magnet pull;
// LateUpdate the fever bar's fill, the camera and the blink after a respawn. Contacts arrive
// after each physics step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "player/StickmanScript.h"

namespace eng {
class Animator;
class CanvasGroup;
class Collider;
class GameObject;
class Image;
class ParticleSystem;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace eng

class EndBlock;
class GameManager;
class StairScript;

class PlayerScript : public eng::Behaviour {
 public:
  // One saved moment of the run, for putting the figure back a little earlier.
  struct PlayerPos {
    float yHeight = 0.475f;        // the figure's height above the path
    double followerPercent = 0.0;  // where the follower was, 0..1
    bool isGrounded = false;
  };
  static constexpr int kRingLength = 100;

  static inline PlayerScript* scr = nullptr;
  // Set when the figure enters the end area's camera trigger.
  static inline bool onEndStair = false;

  // Scene references and values.
  StickmanScript* stickmanScript = nullptr;
  eng::Rigidbody* rb = nullptr;
  // The figure's own node, a child of the object the follower moves: its local height is its
  // height above the path.
  eng::Transform* tr = nullptr;
  eng::ParticleSystem* magnetPs = nullptr;
  // The magnet's reach: pulls bricks and gems in while magnet power is on.
  eng::Collider* MagnetCollider = nullptr;
  std::vector<eng::GameObject*> BackPackObj;
  eng::Transform* trCamera = nullptr;
  eng::Image* feverUI = nullptr;
  eng::ParticleSystem* psFever = nullptr;
  eng::Animator* animFever = nullptr;  // with the bool "Fever"
  eng::GameObject* objCountdown = nullptr;
  eng::ParticleSystem* psLand = nullptr;
  // The end-zone celebration; its parent is moved to the figure when the level is won.
  eng::ParticleSystem* psEnd = nullptr;
  eng::Transform* trFol = nullptr;  // kept for the scene; nothing moves it
  eng::CanvasGroup* cgFever = nullptr;
  // The figure's visible body; switched off and on for the blink after a respawn.
  eng::Behaviour* skinnedMeshRenderer = nullptr;

  // The last death came from a kill volume.
  bool outOfMap = false;
  // False during the grace time after a respawn, when carried bricks are not knocked off.
  bool canDie = true;

  // Queues the next climb target and spends one brick; with no bricks left it lets go.
  void Build();
  // One step of the blink after a respawn; ends the grace time after a second.
  void RespawnEffect();
  // Puts the figure back after a real death, with 50 more bricks, behind the countdown.
  void Revive();

  // Read-outs of the run's state, for the game's tools and tests.
  bool isGrounded() const { return grounded; }
  bool isClimbing() const { return !positionsList.empty(); }
  bool isPressed() const { return press; }
  bool buildingAllowed() const { return canBuild; }
  bool hasMagnetPower() const { return magnetPower; }
  bool isRespawning() const { return respawn; }
  bool isDead() const { return dead_; }
  int feverCharge() const { return stairIndx; }
  int feverMax() const { return maxIndex; }
  float feverFill() const { return fakeFill; }
  float magnetElapsed() const { return magnetNow; }
  float magnetDuration() const { return MagnetDuration; }
  bool feverCharging() const { return feverbl; }
  int stepsThisPress() const { return countStair; }
  int standingSteps() const { return static_cast<int>(stairList.size()); }
  float startHeight() const { return yStart; }
  int pulledBricks() const { return static_cast<int>(collectedBricks.size()); }
  int pulledGems() const { return static_cast<int>(collectedGems.size()); }
  const PlayerPos& LastSafePosition() const { return GetLastPos(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnCollisionExit(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider* other) override;

  // What the magnet's reach touched: only pickups are pulled in. Kill volumes, trampolines and
  // the other triggers act when the figure itself gets there.
  void OnMagnetTouch(eng::Collider* other);

 private:
  // Building (the press, the climb and the staircase).
  void Init();
  void SetStair();
  void LetReset(bool fall);
  // Drops the standing steps and forgets the climb targets; no animation, no praise.
  void DropStaircase();
  void OnEndReached(double obj);
  void SavePosition();
  const PlayerPos& GetLastPos() const;
  void EndRotate();
  void SetFill();
  void DownStairIndex();
  void CheckFeedback();
  void CheckEndOfPath();
  double EndOfPathPercent();

  // Contacts, pickups, magnet and fever.
  void Land();
  void SettleGround();
  void EndLanding(eng::GameObject* touched, bool top);
  void Collect(eng::GameObject* brick);
  void CollectGem(eng::GameObject* other);
  void collectRing(eng::GameObject* other);
  void Jump();
  void Bounce(eng::GameObject* trampoline);
  void MagnetPickup(eng::GameObject* magnet);
  void feverMode();
  void SetMagnetTime();
  void FadeFever();
  void FadeFeverTo(bool in);
  void bricksCollect();
  void gemCollect();
  void ShowMagnetEffect(bool on);

  // Death, respawn, revive and the end.
  void Die();
  bool Respawn();
  void RespawnStart();
  void OnEnd(EndBlock* sc);
  void ThrowOffBricks(int from, int to);

  // The camera.
  void SetCamera();

  int playerPosIndex() const { return _playerPosIndex; }
  void SetPlayerPosIndex(int value) { _playerPosIndex = value < kRingLength ? value : 0; }

  GameManager* Level() const;

  float MagnetDuration = 8.0f;
  float yStart = 0.0f;
  bool canBuild = true;
  bool mouseDown = false;
  bool press = false;
  eng::Vector3 lastPosition;
  std::vector<PlayerPos> playerPos;
  int _playerPosIndex = 0;
  bool feverbl = true;
  eng::Vector3 v3CamRespawn;
  int stairIndx = 0;
  float fill = 0.0f;  // the last fill written to the fever bar
  int maxIndex = 50;
  float fakeFill = 0.0f;
  float magnetNow = 0.0f;
  std::vector<eng::Vector3> positionsList;
  bool downIndex = false;
  float downTime = 0.0f;
  int countStair = 0;
  bool grounded = false;
  eng::Quaternion endRot{0, 0, 0, 0};  // all zero: the end zone has not turned the figure yet
  bool respawn = false;
  bool jump = false;
  bool magnetPower = false;
  bool fade = false;
  bool fadeIn = false;
  std::vector<eng::Ref<eng::GameObject>> collectedGems;
  std::vector<eng::Ref<eng::GameObject>> collectedBricks;
  float t = 0.0f;
  float respawnTime = 0.0f;
  std::vector<StairScript*> stairList;

  // The end-of-path point is fixed once the level is built; it is found again only when the
  // path changes.
  double endOfPath_ = 2.0;
  std::uint64_t endOfPathVersion_ = 0;
  bool subscribed_ = false;
  // Ground colliders touched now. The track is several colliders (the pieces' ground, the
  // corners, the end ground), and running from one onto the next ends one contact as the
  // other begins, in either order within a physics step: the figure has left the ground only
  // once the step's contacts are in and it touches none.
  int groundContacts_ = 0;
  bool groundLeft_ = false;
  bool dead_ = false;  // a real death, until a revive
};

// Sits on the magnet's reach (a trigger with a body of its own, so its touches are not the
// figure's) and hands what it touches to the figure.
class MagnetReach : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider* other) override {
    if (PlayerScript::scr) PlayerScript::scr->OnMagnetTouch(other);
  }
};
