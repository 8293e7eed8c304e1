// The physics system of a World: mirrors bodies and colliders into Bullet, steps it once per
// fixed step and sends the contact callbacks.
//
// One fixed step, in this order:
//   1. the scene is mirrored in: new or changed shapes, body settings, and every placement
//      that code changed since the last step (moved directly or carried by a parent);
//      dynamic bodies keep their velocity, kinematic ones are teleported. What needs no
//      looking at is not looked at: a trigger settled in a group of carried triggers and a
//      parked body (kinematic, nothing solid) are seen again only when a watched setting
//      (trigger flag, shape sizes, kinematic flag, layer), a move request or their place on
//      the parent says something changed;
//   2. one Bullet step of Time::fixedDeltaTime;
//   3. dynamic bodies write their placement back to their Transforms, parents first, and
//      whatever they carry (triggers, kinematic children) is moved along;
//   4. joints that broke in the step are let go;
//   5. contacts are compared with the last step's: Enter for new pairs, Stay for kept ones,
//      Exit for lost ones, sent to the behaviours of each collider's object and of the
//      object of its body. A collider that leaves the world sends Exit for its pairs at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/IndexBits.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace eng {

class Collider;
class Joint;
class Rigidbody;
struct ColliderState;
struct TriggerGroup;

class PhysicsWorld : public System {
 public:
  // A pair counts as touching within this distance, as Bullet keeps contacts slightly apart.
  static constexpr float ContactOffset = 0.01f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  void OnSceneUnloading() override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool LayersCollide(int layer1, int layer2) const;
  bool queriesHitTriggers = true;

  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // Mirrors everything in now. Queries call SyncForQuery, which does it only when something
  // may have changed.
  void SyncTransforms();
  void SyncForQuery();

  int stepCount() const { return steps_; }
  // Bullet objects in the world (bodies and lone colliders), for tests and tools.
  int objectCount() const;
  int contactPairCount() const { return static_cast<int>(previous_.size()); }

  // Called by the components as they join and leave the world.
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* b);
  void Unregister(Rigidbody* b);
  void Register(Joint* j);
  void Unregister(Joint* j);
  // Called by the components' watched settings (Watched.h) and a kinematic body's move request.
  void ColliderChanged(Collider* c);
  void BodyChanged(Rigidbody* b);
  void BodyMoveRequested(Rigidbody* b);
  // Groups of carried triggers (PhysicsState.h), for tests and tools.
  int triggerGroupCount() const { return static_cast<int>(groups_.size()); }
  void SetBodySleeping(Rigidbody* b, bool sleep);

  // Used by the Bullet filters.
  bool Interacts(const btCollisionObject* a, const btCollisionObject* b) const;
  bool Responds(const btCollisionObject* a, const btCollisionObject* b) const;
  // The collider a Bullet object stands for; index names a compound's child (-1: none).
  Collider* ColliderAt(const btCollisionObject* o, int index) const;

 private:
  struct Bullet;
  struct Pair {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    std::uint32_t first, count;  // contact points in stepContacts_
  };
  struct RawContact {
    std::uint64_t key;
    std::uint32_t order;  // keeps each pair's points in the order Bullet reported them
    Collider* a;
    Collider* b;
    ContactPoint point;
  };
  enum class Phase { Enter, Stay, Exit };
  struct ContactEvent {
    Phase phase;
    bool trigger;
    Collider* a;
    Collider* b;
    std::uint32_t first, count;
    bool cancelled;
  };

  // Membership.
  Rigidbody* FindOwner(Collider* c) const;
  void Reassign(Collider* c, Rigidbody* owner);
  void Adopt(Transform& t, Rigidbody* body);
  bool WantsCompound(const Collider* c) const;
  // Mirroring into Bullet.
  void SyncStructure();
  void SyncCollider(Collider* c);
  // The body needs the per-step pass over bodies (again).
  void Wake(Rigidbody* b);
  void Restructure(Rigidbody* b);
  void ListWoken();
  void SyncPlacements();
  void SyncMotion();
  void RebuildBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void RebuildLone(Collider* c);
  void RemoveLone(Collider* c);
  void BuildShape(Collider* c, bool hull);
  void ApplySettings(Rigidbody* b, bool force);
  void PlaceBody(Rigidbody* b);
  void PlaceLone(Collider* c);
  void WriteBack();
  void SyncJoints();
  void CreateJoint(Joint* j, Rigidbody* a, Rigidbody* b);
  void RemoveJoint(Joint* j);
  void RemoveJointsOf(const Rigidbody* b);
  btDiscreteDynamicsWorld& bulletWorld();
  // Carried triggers, moved as one group per parent (PhysicsGroups.cpp).
  const Transform* GroupFrameOf(const Collider* c) const;
  void JoinGroup(Collider* c, const Transform& frame);
  void LeaveGroup(Collider* c);
  void CheckGroups();
  // The collider has something to rebuild; a settled one is looked at again.
  void MarkDirty(ColliderState& s);
  void PlaceGroups();
  void RemoveGroup(std::size_t index);
  // Contacts.
  void GatherContacts();
  void KeepTouchingPairs();
  const btCollisionObject* ObjectOf(const Collider* c) const;
  void Dispatch();
  void Send(const ContactEvent& e);
  void SendSide(const ContactEvent& e, Collider* self, Collider* other, bool flip);
  void LeaveContacts(Collider* c);

  // What the last mirroring saw: a query that sees the same needs none.
  struct SyncMark {
    std::uint64_t placements = 0, membership = 0;
    std::int64_t frame = -1;
    int steps = -1;
    bool operator==(const SyncMark&) const = default;
  };
  static std::uint64_t PlacementVersion();
  static std::uint64_t LayerVersion();
  void NoteSynced(int steps);

  std::unique_ptr<Bullet> bt_;
  SyncMark synced_;
  std::uint64_t membership_ = 0;  // bumped as colliders, bodies and joints come and go
  Vector3 gravity_{0, -9.81f, 0};
  std::uint64_t gravityEpoch_ = 1;
  std::array<std::uint32_t, 32> layerMasks_;
  std::vector<Collider*> colliders_;
  // Beside colliders_, index for index: on for the colliders the per-step passes look at; off
  // for a trigger settled in a group (in it, and nothing to rebuild), which they skip without
  // touching it.
  IndexBits perStep_;
  std::vector<Rigidbody*> bodies_;
  // The bodies the per-step pass looks at, in registration order: every one but the parked
  // bodies with nothing to do (a carried brick), which a watched setting or a move request
  // brings back (woken_, merged in at the next pass).
  std::vector<Rigidbody*> stepBodies_;
  std::vector<Rigidbody*> woken_;
  std::uint64_t bodyOrder_ = 0;
  std::uint64_t layersSeen_ = 0;
  std::vector<Rigidbody*> simulated_;  // the bodies in Bullet
  std::vector<Collider*> lone_;        // the colliders in Bullet as objects of their own
  std::vector<Collider*> meshColliders_;
  std::vector<Rigidbody*> writeOrder_;
  std::vector<Collider*> orphans_;
  std::vector<Joint*> joints_;
  std::vector<std::unique_ptr<TriggerGroup>> groups_;
  std::uint32_t nextId_ = 1;
  int steps_ = 0;
  bool unloading_ = false;

  std::vector<RawContact> raw_;
  std::vector<ContactPoint> stepContacts_;
  std::vector<Pair> previous_, current_;
  std::vector<ContactEvent> events_;
  std::vector<ContactPoint> sideContacts_;
  std::vector<ContactPoint> kept_;  // points of a pair asked again (KeepTouchingPairs)
  bool dispatching_ = false;
  std::size_t dispatchIndex_ = 0;
};

}  // namespace eng
