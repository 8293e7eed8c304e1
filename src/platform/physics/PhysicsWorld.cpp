// Mirroring the scene into Bullet, the step and the write-back (contacts: PhysicsContacts.cpp).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsState.h"

namespace eng {
namespace {

const PhysicsLink* LinkOf(const btCollisionObject* o) { return static_cast<const PhysicsLink*>(o->getUserPointer()); }

int LayerOf(const PhysicsLink& l) {
  if (l.group) return l.group->layer;
  const GameObject* go = l.collider ? l.collider->gameObject() : l.body->gameObject();
  return std::clamp(go->layer.get(), 0, 31);
}

bool IsDynamic(const PhysicsLink& l) { return l.bodyState && !l.bodyState->kinematic; }

// A group of carried triggers stands for the bodies its triggers belong to.
bool HasBody(const PhysicsLink& l) { return l.body || l.group; }

Vector3 AbsScale(Vector3 a, Vector3 b) { return {std::fabs(a.x * b.x), std::fabs(a.y * b.y), std::fabs(a.z * b.z)}; }

// Bullet damps by a fraction per second; our drag slows by 1 / (1 + drag x dt) per step.
float Damping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Bullet asks us which pairs are worth a narrow-phase test and which need a contact response.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld* world)
      : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && world_->Interacts(a, b);
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsResponse(a, b) && world_->Responds(a, b);
  }

 private:
  const PhysicsWorld* world_;
};

// Pairs that can never meet, whatever the settings, are kept out of the broad phase.
struct StructuralFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsLink* a = LinkOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsLink* b = LinkOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (a->hollow || b->hollow) return false;
    if (!HasBody(*a) && !HasBody(*b)) return false;  // two static colliders
    return !(a->body && a->body == b->body);  // two parts of one body
  }
};

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  StructuralFilter filter;
  FilteringDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  explicit Bullet(const PhysicsWorld* owner)
      : dispatcher(&config, owner), world(&dispatcher, &broadphase, &solver, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only change their boxes when we move them.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));  // every body gets its own gravity
  }
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>(this)) { layerMasks_.fill(~0u); }

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return bt_->world; }

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered leaves Bullet before it goes, joints first.
  for (Joint* j : joints_) {
    RemoveJoint(j);
    j->state_->registered = false;
  }
  for (Collider* c : colliders_) {
    RemoveLone(c);
    c->state_->registered = false;
    c->state_->world = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    BodyState& s = *b->state_;
    if (s.inBullet) bt_->world.removeRigidBody(s.body.get());
    s.inBullet = s.registered = s.listed = false;
    s.world = nullptr;
  }
  for (const auto& g : groups_)
    if (g->inBullet) bt_->world.removeCollisionObject(&g->object);
}

// ---- settings -----------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  ++gravityEpoch_;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  auto bit = [](int l) { return 1u << static_cast<unsigned>(l); };
  if (ignore) {
    layerMasks_[static_cast<std::size_t>(layer1)] &= ~bit(layer2);
    layerMasks_[static_cast<std::size_t>(layer2)] &= ~bit(layer1);
  } else {
    layerMasks_[static_cast<std::size_t>(layer1)] |= bit(layer2);
    layerMasks_[static_cast<std::size_t>(layer2)] |= bit(layer1);
  }
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return true;
  return (layerMasks_[static_cast<std::size_t>(layer1)] >> static_cast<unsigned>(layer2)) & 1u;
}

int PhysicsWorld::objectCount() const { return bt_->world.getNumCollisionObjects(); }

// ---- filters --------------------------------------------------------------------------------

bool PhysicsWorld::Interacts(const btCollisionObject* a, const btCollisionObject* b) const {
  const PhysicsLink* la = LinkOf(a);
  const PhysicsLink* lb = LinkOf(b);
  if (!la || !lb || la->hollow || lb->hollow) return false;
  if (la->body && la->body == lb->body) return false;
  if (!LayersCollide(LayerOf(*la), LayerOf(*lb))) return false;
  // A trigger reports anything with a body (kinematic counts); solids need a dynamic side.
  if (la->trigger || lb->trigger) return HasBody(*la) || HasBody(*lb);
  return IsDynamic(*la) || IsDynamic(*lb);
}

bool PhysicsWorld::Responds(const btCollisionObject* a, const btCollisionObject* b) const {
  const PhysicsLink* la = LinkOf(a);
  const PhysicsLink* lb = LinkOf(b);
  return la && lb && !la->trigger && !lb->trigger && Interacts(a, b);
}

// ---- membership -----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
  ColliderState& s = *c->state_;
  if (s.registered) return;
  ++membership_;
  s.registered = true;
  if (nextId_ == 0) nextId_ = 1;
  s.id = nextId_++;
  s.world = this;
  s.index = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  perStep_.PushBack(true);
  s.link.collider = c;
  s.mesh = As<const MeshCollider>(c) != nullptr;
  s.transform = c->transform();
  if (s.mesh) meshColliders_.push_back(c);
  s.dirty = true;
  s.seenHierarchy = c->transform()->hierarchyVersion();
  Reassign(c, FindOwner(c));
}

void PhysicsWorld::Unregister(Collider* c) {
  ColliderState& s = *c->state_;
  if (!s.registered) return;
  ++membership_;
  LeaveContacts(c);
  Reassign(c, nullptr);
  RemoveLone(c);
  // Swap-remove: the list's order means nothing.
  Collider* last = colliders_.back();
  colliders_[static_cast<std::size_t>(s.index)] = last;
  perStep_.Set(static_cast<std::size_t>(s.index), perStep_.Test(colliders_.size() - 1));
  last->state_->index = s.index;
  colliders_.pop_back();
  perStep_.Resize(colliders_.size());
  s.index = -1;
  s.registered = false;
  s.world = nullptr;
  s.dirty = true;
  if (s.mesh) std::erase(meshColliders_, c);
}

void PhysicsWorld::Register(Rigidbody* b) {
  BodyState& s = *b->state_;
  if (s.registered) return;
  ++membership_;
  s.registered = true;
  s.world = this;
  s.order = ++bodyOrder_;
  s.seenHierarchy = 0;  // depth is worked out at the first write-back
  bodies_.push_back(b);
  Restructure(b);
  Adopt(b->gameObject()->transform(), b);
}

void PhysicsWorld::Unregister(Rigidbody* b) {
  BodyState& s = *b->state_;
  if (!s.registered) return;
  ++membership_;
  s.registered = false;
  s.world = nullptr;
  std::erase(bodies_, b);
  if (s.listed) {
    std::erase(stepBodies_, b);
    std::erase(woken_, b);
    s.listed = false;
  }
  RemoveJointsOf(b);
  RemoveBody(b);
  s.structureDirty = true;
  ++s.builds;
  // Its colliders fall to the next body up, or become static. The list is copied into a
  // scratch list of the world's: pooled objects switch off and on all through a level.
  orphans_.assign(s.attached.begin(), s.attached.end());
  for (Collider* c : orphans_) Reassign(c, FindOwner(c));
}

Rigidbody* PhysicsWorld::FindOwner(Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    for (const auto& behaviour : t->gameObject()->behaviours()) {
      auto* body = As<Rigidbody>(behaviour.get());
      if (body && body->state_->registered) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::Adopt(Transform& t, Rigidbody* body) {
  GameObject* go = t.gameObject();
  for (std::size_t i = 0; i < go->behaviours().size(); ++i) {
    Behaviour* b = go->behaviours()[i].get();
    if (auto* other = As<Rigidbody>(b); other && other != body && other->state_->registered) return;
  }
  for (std::size_t i = 0; i < go->behaviours().size(); ++i)
    if (auto* c = As<Collider>(go->behaviours()[i].get()); c && c->state_->registered) Reassign(c, body);
  for (Transform* child : t.children()) Adopt(*child, body);
}

void PhysicsWorld::Reassign(Collider* c, Rigidbody* owner) {
  ColliderState& s = *c->state_;
  if (s.owner == owner) return;
  if (s.owner) {
    BodyState& old = *s.owner->state_;
    std::erase(old.attached, c);
    if (s.inCompound) {
      // The old body's compound still holds this collider's shape, which may go before the
      // body is rebuilt: it leaves Bullet now and comes back rebuilt at the next sync.
      Restructure(s.owner);
      if (old.inBullet) {
        RemoveJointsOf(s.owner);
        RemoveBody(s.owner);
      }
    }
  }
  RemoveLone(c);
  s.inCompound = false;
  s.owner = owner;
  s.link.body = owner;
  s.link.bodyState = owner ? owner->state_.get() : nullptr;
  if (owner) {
    owner->state_->attached.push_back(c);
    if (WantsCompound(c)) Restructure(owner);
  }
  s.dirty = true;
}

bool PhysicsWorld::WantsCompound(const Collider* c) const {
  const ColliderState& s = *c->state_;
  if (!s.owner || c->isTrigger) return false;
  // Bullet moves only convex shapes, so a mesh on a dynamic body collides as its hull; a
  // kinematic or static mesh keeps its triangles as an object of its own.
  return !s.mesh || static_cast<const MeshCollider*>(c)->convex || !s.owner->isKinematic;
}

// ---- shapes -------------------------------------------------------------------------------

void PhysicsWorld::BuildShape(Collider* c, bool hull) {
  ColliderState& s = *c->state_;
  const Transform& t = *c->transform();
  const ShapeDescription d = c->Describe();
  const Vector3 scale = t.lossyScale();
  s.built = d;
  s.builtScale = scale;
  s.builtTrigger = c->isTrigger;
  s.builtHull = hull;
  s.shape.reset();
  s.triangles.reset();
  s.volume = 0;
  constexpr float minSize = 1e-4f;  // a collider scaled to nothing still has a shape
  const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});

  switch (d.kind) {
    case ShapeDescription::Kind::Box: {
      Vector3 half = AbsScale(d.size, scale) * 0.5f;
      half = Vector3::Max(half, {minSize, minSize, minSize});
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps its margin inside a box; it must stay smaller than the box.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      s.volume = 8.0 * half.x * half.y * half.z;
      s.shape = std::move(box);
      break;
    }
    case ShapeDescription::Kind::Sphere: {
      float r = std::max(std::fabs(d.radius) * maxScale, minSize);
      s.shape = std::make_unique<btSphereShape>(r);
      s.volume = 4.0 / 3.0 * SIMD_PI * r * r * r;
      break;
    }
    case ShapeDescription::Kind::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::fabs(scale[i]));
      float r = std::max(std::fabs(d.radius) * across, minSize);
      float length = std::max(std::fabs(d.height * scale[axis]), 2.0f * r);
      float cylinder = length - 2.0f * r;
      if (axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      s.volume = SIMD_PI * r * r * (cylinder + 4.0 / 3.0 * r);
      break;
    }
    case ShapeDescription::Kind::Mesh: {
      const Mesh* mesh = d.mesh;
      if (!mesh || mesh->vertices.empty()) break;
      const std::size_t n = mesh->vertices.size();
      if (hull || d.convex) {
        auto convex = std::make_unique<btConvexHullShape>();
        for (Vector3 v : mesh->vertices) convex->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        convex->recalcLocalAabb();
        convex->optimizeConvexHull();
        convex->setMargin(0.01f);
        btVector3 lo, hi;
        convex->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        s.volume = static_cast<double>(extent.x()) * extent.y() * extent.z();
        s.shape = std::move(convex);
        break;
      }
      auto triangles = std::make_unique<btTriangleMesh>(true, false);
      triangles->preallocateVertices(static_cast<int>(n));
      for (Vector3 v : mesh->vertices) triangles->findOrAddVertex(ToBt(Vector3::Scale(v, scale)), false);
      int count = 0;
      for (const auto& sub : mesh->subMeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
          if (sub[i] >= n || sub[i + 1] >= n || sub[i + 2] >= n) continue;  // a broken index list
          triangles->addTriangleIndices(static_cast<int>(sub[i]), static_cast<int>(sub[i + 1]), static_cast<int>(sub[i + 2]));
          ++count;
        }
      if (count == 0) break;
      s.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
      s.triangles = std::move(triangles);
      break;
    }
  }
}

// ---- mirroring the scene into Bullet ------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  unloading_ = false;
  SyncStructure();
  SyncPlacements();
  SyncJoints();
  SyncMotion();
  NoteSynced(steps_);
}

std::uint64_t PhysicsWorld::PlacementVersion() { return World::HasCurrent() ? World::Current().placementVersion() : 0; }

std::uint64_t PhysicsWorld::LayerVersion() { return World::HasCurrent() ? World::Current().layerVersion() : 0; }

void PhysicsWorld::NoteSynced(int steps) {
  synced_ = {PlacementVersion(), membership_, Time::frameCount, steps};
}

// A query mirrors the world in only when something may have changed since the last time:
// a transform moved anywhere, a component came or went, a mesh collider's mesh was rebuilt
// or replaced (a track generator does that in place; there are only a few), or a frame or
// step has passed (settings are looked at then). The autopilot's
// dozens of rays after a frame pay for one mirroring, not one each.
void PhysicsWorld::SyncForQuery() {
  const SyncMark now{PlacementVersion(), membership_, Time::frameCount, steps_};
  bool changed = !(now == synced_);
  for (std::size_t i = 0; i < meshColliders_.size() && !changed; ++i)
    changed = !(meshColliders_[i]->Describe() == meshColliders_[i]->state_->built);
  if (changed) SyncTransforms();
}

void PhysicsWorld::SyncStructure() {
  CheckGroups();
  // Triggers settled in a group were looked at with it, just now.
  perStep_.ForEach([this](std::size_t i) { SyncCollider(colliders_[i]); });
  ListWoken();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < stepBodies_.size(); ++i) {
    Rigidbody* b = stepBodies_[i];
    BodyState& s = *b->state_;
    // A kinematic body with nothing solid (a carried trigger brick) has nothing for Bullet
    // to do: only its triggers go in. It joins when it turns dynamic.
    const bool parked = s.link.hollow && b->isKinematic;
    if (!s.structureDirty && s.inBullet == parked) s.structureDirty = true;
    if (s.structureDirty) RebuildBody(b);
    else if (!parked) ApplySettings(b, false);  // a parked body's settings are applied as it joins
    if (!s.inBullet && (s.hasMovePosition || s.hasMoveRotation)) {
      // Not simulated (a kinematic body with only triggers): a move target is simply taken,
      // before the placements are mirrored.
      Transform& t = b->gameObject()->transform();
      if (s.hasMovePosition) t.SetPosition(s.movePosition);
      if (s.hasMoveRotation) t.SetRotation(s.moveRotation);
      s.hasMovePosition = s.hasMoveRotation = false;
    }
    // Parked with nothing left to do: out of the pass until a setting or a move asks again.
    if (!s.inBullet && s.link.hollow && b->isKinematic && !s.structureDirty) {
      s.listed = false;
      continue;
    }
    stepBodies_[kept++] = b;
  }
  stepBodies_.resize(kept);
  perStep_.ForEach([this](std::size_t i) {
    Collider* c = colliders_[i];
    if (!c->state_->inCompound && c->state_->dirty) RebuildLone(c);
  });
}

void PhysicsWorld::SyncCollider(Collider* c) {
  ColliderState& s = *c->state_;
  if (s.group && !s.dirty) return;
  const Transform& t = *s.transform;
  if (t.hierarchyVersion() != s.seenHierarchy) {
    s.seenHierarchy = t.hierarchyVersion();
    Reassign(c, FindOwner(c));
  }
  const bool wanted = WantsCompound(c);
  if (wanted != s.inCompound) {
    if (s.owner) Restructure(s.owner);
    if (wanted) RemoveLone(c);
    s.dirty = true;
  }
  if (!s.dirty) {
    bool changed = !c->Describes(s.built) || c->isTrigger != s.builtTrigger;
    if (!changed && t.worldVersion() != s.seenVersion) changed = !SameScale(t.lossyScale(), s.builtScale);
    if (changed) {
      s.dirty = true;
      if (wanted) Restructure(s.owner);
    }
  }
  // A trigger on its own that could now ride in a group joins one. (A body that gains or
  // loses its solids marks its triggers dirty as it is rebuilt.)
  if (!s.dirty && s.inBullet && GroupFrameOf(c)) s.dirty = true;
}

// Bodies come back to the pass in registration order, so the pass (and the order bodies join
// Bullet in) is what it would be if every body were looked at at every step.
void PhysicsWorld::ListWoken() {
  if (woken_.empty()) return;
  auto before = [](const Rigidbody* a, const Rigidbody* b) { return a->state_->order < b->state_->order; };
  std::sort(woken_.begin(), woken_.end(), before);
  // Merged in from the back, in place.
  std::size_t i = stepBodies_.size(), j = woken_.size();
  stepBodies_.resize(i + j);
  for (std::size_t k = i + j; j > 0;) {
    --k;
    if (i > 0 && before(woken_[j - 1], stepBodies_[i - 1])) stepBodies_[k] = stepBodies_[--i];
    else stepBodies_[k] = woken_[--j];
  }
  woken_.clear();
}

void PhysicsWorld::Wake(Rigidbody* b) {
  BodyState& s = *b->state_;
  if (s.listed || !s.registered) return;
  s.listed = true;
  woken_.push_back(b);
}

void PhysicsWorld::Restructure(Rigidbody* b) {
  b->state_->structureDirty = true;
  Wake(b);
}

// A grouped trigger is not looked at again at every step: it leaves the group and is placed
// anew. The others are looked at at every step anyway.
void PhysicsWorld::ColliderChanged(Collider* c) {
  ColliderState& s = *c->state_;
  if (s.group) MarkDirty(s);
}

// Turning dynamic takes a parked body back into the simulation, and its triggers out of
// their group.
void PhysicsWorld::BodyChanged(Rigidbody* b) {
  BodyState& s = *b->state_;
  Wake(b);
  for (Collider* c : s.attached)
    if (c->state_->group) MarkDirty(*c->state_);
}

void PhysicsWorld::BodyMoveRequested(Rigidbody* b) { Wake(b); }

void PhysicsWorld::RebuildBody(Rigidbody* b) {
  BodyState& s = *b->state_;
  RemoveJointsOf(b);
  RemoveBody(b);
  ++s.builds;

  const Transform& bt = b->gameObject()->transform();
  const Vector3 bodyPosition = bt.position();
  const Quaternion toBody = Quaternion::Inverse(bt.rotation());
  auto compound = std::make_unique<btCompoundShape>(false);
  s.solids.clear();
  double totalVolume = 0;
  btVector3 weighted(0, 0, 0);
  for (Collider* c : s.attached) {
    ColliderState& cs = *c->state_;
    if (!WantsCompound(c)) {
      if (cs.inCompound) cs.dirty = true;
      cs.inCompound = false;
      continue;
    }
    RemoveLone(c);
    cs.inCompound = true;
    const bool hull = c->Describe().kind == ShapeDescription::Kind::Mesh;
    if (cs.dirty || !cs.shape || cs.builtHull != hull) BuildShape(c, hull);
    cs.dirty = false;
    const Transform& ct = *c->transform();
    cs.seenVersion = ct.worldVersion();
    if (!cs.shape) continue;
    Vector3 center = ct.position() + ct.rotation() * Vector3::Scale(cs.built.center, cs.builtScale);
    cs.relative = Pose(toBody * (center - bodyPosition), toBody * ct.rotation());
    s.solids.push_back(c);
    double v = std::max(cs.volume, 1e-9);
    totalVolume += v;
    weighted += cs.relative.getOrigin() * static_cast<btScalar>(v);
  }
  // The body turns about the centre of the volume of its solids.
  btVector3 center = totalVolume > 0 ? weighted / static_cast<btScalar>(totalVolume) : btVector3(0, 0, 0);
  s.centerOfMass.setIdentity();
  s.centerOfMass.setOrigin(center);
  for (Collider* c : s.solids) {
    btTransform child = c->state_->relative;
    child.setOrigin(child.getOrigin() - center);
    compound->addChildShape(child, c->state_->shape.get());
  }
  s.link.body = b;
  s.link.bodyState = &s;
  if (s.link.hollow != s.solids.empty()) {
    // Its triggers may now go into a group of carried triggers, or must leave one.
    for (Collider* c : s.attached)
      if (!c->state_->inCompound) MarkDirty(*c->state_);
  }
  s.link.hollow = s.solids.empty();
  s.unitInertia = btVector3(0.1f, 0.1f, 0.1f);  // a ball of radius 0.5 when there is no shape
  if (!s.solids.empty()) compound->calculateLocalInertia(1.0f, s.unitInertia);

  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(std::max(b->mass, 1e-6f), nullptr, compound.get(),
                                                  s.unitInertia * std::max(b->mass, 1e-6f));
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(&s.link);
    s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet's default sleep speeds (0.8, 1.0) would freeze a slow slide.
    s.body->setSleepingThresholds(0.05f, 0.05f);
  } else {
    s.body->setCollisionShape(compound.get());
  }
  s.compound = std::move(compound);
  ApplySettings(b, true);
  btTransform pose = Pose(bodyPosition, bt.rotation()) * s.centerOfMass;
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.seenVersion = bt.worldVersion();
  s.structureDirty = false;
  if (s.link.hollow && s.kinematic) return;
  bt_->world.addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  s.inBullet = true;
  s.simulatedIndex = simulated_.size();
  simulated_.push_back(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  BodyState& s = *b->state_;
  if (!s.inBullet) return;
  bt_->world.removeRigidBody(s.body.get());
  s.inBullet = false;
  simulated_[s.simulatedIndex] = simulated_.back();
  simulated_[s.simulatedIndex]->state_->simulatedIndex = s.simulatedIndex;
  simulated_.pop_back();
}

void PhysicsWorld::ApplySettings(Rigidbody* b, bool force) {
  BodyState& s = *b->state_;
  btRigidBody& body = *s.body;
  const bool kinematic = b->isKinematic;
  const bool kindChanged = force || kinematic != s.kinematic;
  if (kindChanged) {
    s.kinematic = kinematic;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.forceActivationState(DISABLE_DEACTIVATION);
      s.velocity = s.angularVelocity = Vector3::zero();
      s.velocityDirty = s.angularDirty = false;
    } else {
      body.setCollisionFlags(flags);
      body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
  }
  const float mass = std::max(b->mass, 1e-6f);
  if (!kinematic && (kindChanged || mass != s.mass)) {
    body.setMassProps(mass, s.unitInertia * mass);
    body.updateInertiaTensor();
  }
  s.mass = mass;
  const bool gravity = !kinematic && b->useGravity;
  if (kindChanged || gravity != s.gravity || s.gravityEpoch != gravityEpoch_) {
    s.gravity = gravity;
    s.gravityEpoch = gravityEpoch_;
    body.setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    if (!kinematic) body.activate(true);
  }
  if (force || b->drag != s.drag || b->angularDrag != s.angularDrag || Time::fixedDeltaTime != s.dampingStep) {
    s.drag = b->drag;
    s.angularDrag = b->angularDrag;
    s.dampingStep = Time::fixedDeltaTime;
    body.setDamping(Damping(b->drag, Time::fixedDeltaTime), Damping(b->angularDrag, Time::fixedDeltaTime));
  }
  if (force || b->constraints != s.constraints) {
    s.constraints = b->constraints;
    auto free = [&](RigidbodyConstraints c) { return HasConstraint(b->constraints, c) ? 0.0f : 1.0f; };
    body.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                          free(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                           free(RigidbodyConstraints::FreezeRotationZ)});
  }
  if (force || b->collisionDetectionMode != s.detection) {
    s.detection = b->collisionDetectionMode;
    float motion = 0, swept = 0;
    if (s.detection != CollisionDetectionMode::Discrete && !s.solids.empty()) {
      // Sweep a ball a little smaller than the body whenever it moves more than half its size.
      btVector3 lo, hi;
      s.compound->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 half = (hi - lo) * 0.5f;
      float smallest = std::min({half.x(), half.y(), half.z()});
      motion = smallest;
      swept = smallest * 0.8f;
    }
    body.setCcdMotionThreshold(motion);
    body.setCcdSweptSphereRadius(swept);
  }
}

void PhysicsWorld::RebuildLone(Collider* c) {
  ColliderState& s = *c->state_;
  RemoveLone(c);
  BuildShape(c, false);
  s.dirty = false;
  if (!s.shape) return;
  if (const Transform* frame = GroupFrameOf(c)) {
    JoinGroup(c, *frame);
    return;
  }
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserPointer(&s.link);
  }
  s.object->setCollisionShape(s.shape.get());
  int flags = c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (s.owner) {
    // It rides its body: Bullet sees a kinematic object we move after every step.
    s.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    s.object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Static: only the bodies that come to it do work.
    s.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    s.object->forceActivationState(ISLAND_SLEEPING);
  }
  s.link.collider = c;
  s.link.trigger = c->isTrigger;
  s.link.hollow = false;
  const Transform& t = *c->transform();
  s.object->setWorldTransform(Pose(t.position() + t.rotation() * Vector3::Scale(s.built.center, s.builtScale), t.rotation()));
  s.seenVersion = t.worldVersion();
  bt_->world.addCollisionObject(s.object.get());
  s.inBullet = true;
  s.loneIndex = lone_.size();
  lone_.push_back(c);
}

void PhysicsWorld::RemoveLone(Collider* c) {
  ColliderState& s = *c->state_;
  LeaveGroup(c);
  if (!s.inBullet) return;
  bt_->world.removeCollisionObject(s.object.get());
  s.inBullet = false;
  lone_[s.loneIndex] = lone_.back();
  lone_[s.loneIndex]->state_->loneIndex = s.loneIndex;
  lone_.pop_back();
}

// Only what is in Bullet is looked at: parked bodies and grouped triggers are not.
void PhysicsWorld::SyncPlacements() {
  for (Rigidbody* b : simulated_) PlaceBody(b);
  for (Collider* c : lone_) PlaceLone(c);
  PlaceGroups();
}

void PhysicsWorld::PlaceBody(Rigidbody* b) {
  BodyState& s = *b->state_;
  const Transform& t = b->gameObject()->transform();
  if (t.worldVersion() != s.seenVersion) {
    // Moved by code or by a moving parent: teleport, keeping the velocity.
    btTransform pose = Pose(t.position(), t.rotation()) * s.centerOfMass;
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    if (!s.kinematic) s.body->activate(true);
    s.seenVersion = t.worldVersion();
  }
  // Colliders on children may have moved on the body.
  bool reshaped = false;
  const Vector3 bodyPosition = t.position();
  const Quaternion toBody = Quaternion::Inverse(t.rotation());
  for (std::size_t i = 0; i < s.solids.size(); ++i) {
    ColliderState& cs = *s.solids[i]->state_;
    const Transform& ct = *s.solids[i]->transform();
    if (ct.worldVersion() == cs.seenVersion) continue;
    cs.seenVersion = ct.worldVersion();
    Vector3 center = ct.position() + ct.rotation() * Vector3::Scale(cs.built.center, cs.builtScale);
    btTransform relative = Pose(toBody * (center - bodyPosition), toBody * ct.rotation());
    if (NearlySame(relative, cs.relative)) continue;
    cs.relative = relative;
    btTransform child = relative;
    child.setOrigin(child.getOrigin() - s.centerOfMass.getOrigin());
    s.compound->updateChildTransform(static_cast<int>(i), child, true);
    reshaped = true;
  }
  if (reshaped) {
    bt_->world.updateSingleAabb(s.body.get());
    s.body->activate(true);
  }
}

void PhysicsWorld::PlaceLone(Collider* c) {
  ColliderState& s = *c->state_;
  const Transform& t = *c->transform();
  if (t.worldVersion() == s.seenVersion) return;
  s.seenVersion = t.worldVersion();
  s.object->setWorldTransform(Pose(t.position() + t.rotation() * Vector3::Scale(s.built.center, s.builtScale), t.rotation()));
  bt_->world.updateSingleAabb(s.object.get());
}

void PhysicsWorld::SyncMotion() {
  for (Rigidbody* b : simulated_) {
    BodyState& s = *b->state_;
    btRigidBody& body = *s.body;
    if (s.kinematic) {
      if (s.hasMovePosition || s.hasMoveRotation) {
        // Only the target moves: Bullet works out the velocity that gets it there.
        const Transform& t = b->gameObject()->transform();
        Vector3 p = s.hasMovePosition ? s.movePosition : t.position();
        Quaternion q = s.hasMoveRotation ? s.moveRotation : t.rotation();
        body.setWorldTransform(Pose(p, q) * s.centerOfMass);
        s.hasMovePosition = s.hasMoveRotation = false;
        s.moveApplied = true;
      }
      s.force = s.torque = s.impulse = s.torqueImpulse = s.angularVelocityChange = Vector3::zero();
      s.stepStartVelocity = Vector3::zero();
      continue;
    }
    bool wake = false;
    // A frozen axis stays frozen even against a velocity set by code.
    if (s.velocityDirty) {
      body.setLinearVelocity(ToBt(s.velocity) * body.getLinearFactor());
      s.velocityDirty = false;
      wake = true;
    }
    if (s.angularDirty) {
      body.setAngularVelocity(ToBt(s.angularVelocity) * body.getAngularFactor());
      s.angularDirty = false;
      wake = true;
    }
    // Bullet applies the freeze factors to forces and impulses itself.
    wake |= s.force.sqrMagnitude() > 0 || s.torque.sqrMagnitude() > 0 || s.impulse.sqrMagnitude() > 0 ||
            s.torqueImpulse.sqrMagnitude() > 0 || s.angularVelocityChange.sqrMagnitude() > 0;
    body.applyCentralForce(ToBt(s.force));
    body.applyTorque(ToBt(s.torque));
    body.applyCentralImpulse(ToBt(s.impulse));
    body.applyTorqueImpulse(ToBt(s.torqueImpulse));
    body.setAngularVelocity(body.getAngularVelocity() + ToBt(s.angularVelocityChange) * body.getAngularFactor());
    s.force = s.torque = s.impulse = s.torqueImpulse = s.angularVelocityChange = Vector3::zero();
    if (wake) body.activate(true);
    if (s.sleepRequest) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setActivationState(ISLAND_SLEEPING);
      s.sleepRequest = false;
    }
    s.stepStartVelocity = FromBt(body.getLinearVelocity());
  }
}

void PhysicsWorld::SetBodySleeping(Rigidbody* b, bool sleep) {
  BodyState& s = *b->state_;
  if (sleep) s.sleepRequest = true;
  else if (s.inBullet) s.body->activate(true);
}

// ---- joints -------------------------------------------------------------------------------

void PhysicsWorld::Register(Joint* j) {
  if (j->state_->registered) return;
  ++membership_;
  j->state_->registered = true;
  joints_.push_back(j);
}

void PhysicsWorld::Unregister(Joint* j) {
  if (!j->state_->registered) return;
  ++membership_;
  RemoveJoint(j);
  j->state_->registered = false;
  std::erase(joints_, j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
  JointState& s = *j->state_;
  if (!s.inBullet) return;
  bt_->world.removeConstraint(s.constraint.get());
  s.constraint.reset();
  s.inBullet = false;
}

void PhysicsWorld::RemoveJointsOf(const Rigidbody* b) {
  for (Joint* j : joints_)
    if (j->state_->a == b || j->state_->b == b) RemoveJoint(j);
}

void PhysicsWorld::SyncJoints() {
  for (Joint* j : joints_) {
    JointState& s = *j->state_;
    if (s.broken) continue;
    Rigidbody* a = j->gameObject()->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody.get();
    bool ready = a && a != b && a->state_->registered && a->state_->inBullet &&
                 (!b || (b->state_->registered && b->state_->inBullet));
    if (s.inBullet && (!ready || a != s.a || b != s.b || a->state_->builds != s.buildsA ||
                       (b && b->state_->builds != s.buildsB)))
      RemoveJoint(j);
    if (!s.inBullet && ready) CreateJoint(j, a, b);
  }
}

void PhysicsWorld::CreateJoint(Joint* j, Rigidbody* a, Rigidbody* b) {
  JointState& s = *j->state_;
  // The joint frame in the world: at the anchor, x along the axis, y along the second axis.
  const Transform& t = j->gameObject()->transform();
  btVector3 x = ToBt(t.TransformDirection(j->axis));
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 y = ToBt(t.TransformDirection(j->secondaryAxis()));
  y -= x * x.dot(y);
  if (y.length2() < 1e-12f) {
    btVector3 unused;
    btPlaneSpace1(x, y, unused);
  }
  y.normalize();
  btVector3 z = x.cross(y);
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  btTransform frame(basis, ToBt(t.TransformPoint(j->anchor)));

  btRigidBody& bodyA = *a->state_->body;
  btRigidBody& bodyB = b ? *b->state_->body : btTypedConstraint::getFixedBody();
  btTransform frameA = bodyA.getWorldTransform().inverse() * frame;
  btTransform frameB = b ? bodyB.getWorldTransform().inverse() * frame : frame;
  s.constraint = j->Create(bodyA, bodyB, frameA, frameB);
  if (std::isfinite(j->breakForce)) s.constraint->setBreakingImpulseThreshold(j->breakForce * Time::fixedDeltaTime);
  bt_->world.addConstraint(s.constraint.get(), !j->enableCollision);
  s.inBullet = true;
  s.a = a;
  s.b = b;
  s.buildsA = a->state_->builds;
  s.buildsB = b ? b->state_->builds : 0;
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  SyncTransforms();
  bt_->world.stepSimulation(dt, 0);
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    JointState& j = *joints_[i]->state_;
    if (j.inBullet && !j.constraint->isEnabled()) {
      j.broken = true;
      RemoveJoint(joints_[i]);
    }
  }
  WriteBack();
  SyncPlacements();  // what the moved bodies carry follows them now
  NoteSynced(steps_ + 1);  // the world and Bullet agree here, until a contact handler moves something
  GatherContacts();
  Dispatch();
  ++steps_;
}

void PhysicsWorld::WriteBack() {
  writeOrder_.clear();
  for (Rigidbody* b : simulated_) {
    BodyState& s = *b->state_;
    if (!s.inBullet) continue;
    Transform& t = b->gameObject()->transform();
    if (s.kinematic) {
      if (s.moveApplied) {
        btTransform pose = s.body->getWorldTransform() * s.centerOfMass.inverse();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        s.seenVersion = t.worldVersion();
        s.moveApplied = false;
      }
      continue;
    }
    btVector3 spin = s.body->getAngularVelocity();
    float limit = std::max(0.0f, b->maxAngularVelocity);
    if (spin.length2() > limit * limit) s.body->setAngularVelocity(spin * (limit / spin.length()));
    s.velocity = FromBt(s.body->getLinearVelocity());
    s.angularVelocity = FromBt(s.body->getAngularVelocity());
    if (!s.body->isActive()) continue;
    if (t.hierarchyVersion() != s.seenHierarchy) {
      s.seenHierarchy = t.hierarchyVersion();
      s.depth = 0;
      for (const Transform* p = t.parent(); p; p = p->parent()) ++s.depth;
    }
    writeOrder_.push_back(b);
  }
  // Parents first: writing a parent moves its children, which then write their own place.
  // Bodies at one depth never carry each other, so their order among themselves is free;
  // std::sort keeps the step free of stable_sort's buffer allocation.
  std::sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const Rigidbody* a, const Rigidbody* b) { return a->state_->depth < b->state_->depth; });
  for (Rigidbody* b : writeOrder_) {
    BodyState& s = *b->state_;
    Transform& t = b->gameObject()->transform();
    btTransform pose = s.body->getWorldTransform() * s.centerOfMass.inverse();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    s.seenVersion = t.worldVersion();
    // The body's own colliders moved with it and stay where they were on it.
    for (Collider* c : s.solids) c->state_->seenVersion = c->transform()->worldVersion();
  }
}

void PhysicsWorld::OnSceneUnloading() {
  // The whole scene goes: nobody is told its contacts ended.
  unloading_ = true;
}

}  // namespace eng
