// Contacts after a step: which pairs of colliders touch, compared with the last step's, and the
// Enter, Stay and Exit callbacks sent to both sides.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
namespace {

const PhysicsLink* LinkOf(const btCollisionObject* o) { return static_cast<const PhysicsLink*>(o->getUserPointer()); }

}  // namespace

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* o, int index) const {
  const PhysicsLink* l = LinkOf(o);
  if (!l) return nullptr;
  if (l->collider) return l->collider;
  if (l->group) {
    const auto& members = l->group->members;
    if (index >= 0 && static_cast<std::size_t>(index) < members.size()) return members[static_cast<std::size_t>(index)];
    return members.empty() ? nullptr : members.front();
  }
  if (!l->bodyState || l->bodyState->solids.empty()) return nullptr;
  const auto& solids = l->bodyState->solids;
  // Bullet tags a compound's contacts with the index of the child that made them.
  if (index >= 0 && static_cast<std::size_t>(index) < solids.size()) return solids[static_cast<std::size_t>(index)];
  return solids.front();
}

void PhysicsWorld::GatherContacts() {
  raw_.clear();
  btDispatcher& dispatcher = *bulletWorld().getDispatcher();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || !Interacts(m->getBody0(), m->getBody1())) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > ContactOffset) continue;
      Collider* a = ColliderAt(m->getBody0(), p.m_index0);
      Collider* b = ColliderAt(m->getBody1(), p.m_index1);
      if (!a || !b || a == b) continue;
      // The normal points from b toward a; pairs are keyed with the older collider first.
      Vector3 normal = FromBt(p.m_normalWorldOnB);
      if (a->state_->id > b->state_->id) {
        std::swap(a, b);
        normal = -normal;
      }
      Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      std::uint64_t key = (static_cast<std::uint64_t>(a->state_->id) << 32) | b->state_->id;
      raw_.push_back({key, static_cast<std::uint32_t>(raw_.size()), a, b, ContactPoint{point, normal, p.getDistance(), a, b}});
    }
  }
  // std::sort with an explicit tie-break: stable_sort would allocate a buffer every step.
  std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });

  current_.clear();
  stepContacts_.clear();
  for (const RawContact& r : raw_) {
    if (current_.empty() || current_.back().key != r.key) {
      bool trigger = r.a->state_->builtTrigger || r.b->state_->builtTrigger;
      current_.push_back({r.key, r.a, r.b, trigger, static_cast<std::uint32_t>(stepContacts_.size()), 0});
    }
    stepContacts_.push_back(r.point);
    ++current_.back().count;
  }

  KeepTouchingPairs();

  // Both lists are sorted by key: one merge walk finds what began, went on and ended.
  std::size_t i = 0, j = 0;
  auto enter = [&](const Pair& p, Phase phase) { events_.push_back({phase, p.trigger, p.a, p.b, p.first, p.count, false}); };
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
      enter(current_[i++], Phase::Enter);
    } else if (i == current_.size() || previous_[j].key < current_[i].key) {
      events_.push_back({Phase::Exit, previous_[j].trigger, previous_[j].a, previous_[j].b, 0, 0, false});
      ++j;
    } else {
      if (current_[i].trigger == previous_[j].trigger) {
        enter(current_[i], Phase::Stay);
      } else {  // a collider turned trigger (or back) while touching: one contact ends, another begins
        events_.push_back({Phase::Exit, previous_[j].trigger, previous_[j].a, previous_[j].b, 0, 0, false});
        enter(current_[i], Phase::Enter);
      }
      ++i;
      ++j;
    }
  }
  std::swap(previous_, current_);
}

const btCollisionObject* PhysicsWorld::ObjectOf(const Collider* c) const {
  const ColliderState& s = *c->state_;
  if (s.inCompound) return s.owner && s.owner->state_->inBullet ? s.owner->state_->body.get() : nullptr;
  if (s.group) return s.group->inBullet ? &s.group->object : nullptr;
  return s.inBullet ? s.object.get() : nullptr;
}

namespace {

// The nearest points of two objects within a distance, kept for one pair of colliders.
struct PairPoints : btCollisionWorld::ContactResultCallback {
  PairPoints(const PhysicsWorld& w, Collider* a, Collider* b, Collider* (*at)(const PhysicsWorld&, const btCollisionObjectWrapper*),
             std::vector<ContactPoint>& out)
      : world(w), wantA(a), wantB(b), colliderAt(at), points(out) {
    points.clear();
  }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                           int) override {
    Collider* c0 = colliderAt(world, w0);
    Collider* c1 = colliderAt(world, w1);
    if (c0 == wantB && c1 == wantA) std::swap(c0, c1);
    if (c0 != wantA || c1 != wantB) return 0;
    const bool flipped = colliderAt(world, w0) != wantA;
    Vector3 normal = FromBt(p.m_normalWorldOnB);
    points.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), flipped ? -normal : normal,
                      p.getDistance(), wantA, wantB});
    return 0;
  }
  const PhysicsWorld& world;
  Collider* wantA;
  Collider* wantB;
  Collider* (*colliderAt)(const PhysicsWorld&, const btCollisionObjectWrapper*);
  std::vector<ContactPoint>& points;  // the world's scratch list: no allocation once it has grown
};

}  // namespace

// Bullet drops the contact of a compound body's part the moment their boxes stop overlapping,
// even by a hair: a body resting on the ground loses its contact for a step every second or
// so. A pair that was touching and went missing is asked once more, by a direct test within
// ContactOffset; if the two still touch, the contact goes on.
void PhysicsWorld::KeepTouchingPairs() {
  const std::size_t found = current_.size();
  std::size_t i = 0;
  for (const Pair& before : previous_) {
    while (i < found && current_[i].key < before.key) ++i;
    if (i < found && current_[i].key == before.key) continue;
    const btCollisionObject* oa = ObjectOf(before.a);
    const btCollisionObject* ob = ObjectOf(before.b);
    if (!oa || !ob || oa == ob || !Interacts(oa, ob)) continue;
    if ((before.a->state_->builtTrigger || before.b->state_->builtTrigger) != before.trigger) continue;
    PairPoints result(
        *this, before.a, before.b,
        [](const PhysicsWorld& w, const btCollisionObjectWrapper* o) { return w.ColliderAt(o->getCollisionObject(), o->m_index); },
        kept_);
    result.m_closestDistanceThreshold = ContactOffset;
    bulletWorld().contactPairTest(const_cast<btCollisionObject*>(oa), const_cast<btCollisionObject*>(ob), result);
    std::uint32_t first = static_cast<std::uint32_t>(stepContacts_.size()), count = 0;
    for (const ContactPoint& p : result.points) {
      if (p.separation > ContactOffset) continue;
      stepContacts_.push_back(p);
      ++count;
    }
    if (count > 0) current_.push_back({before.key, before.a, before.b, before.trigger, first, count});
  }
  if (current_.size() != found)
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::LeaveContacts(Collider* c) {
  const bool alreadyDispatching = dispatching_;
  if (alreadyDispatching) {
    // Nothing more is said about this collider this step, apart from its Exits.
    for (std::size_t i = dispatchIndex_ + 1; i < events_.size(); ++i)
      if (events_[i].a == c || events_[i].b == c) events_[i].cancelled = true;
  }
  for (const Pair& p : previous_) {
    if (p.a != c && p.b != c) continue;
    if (!unloading_) events_.push_back({Phase::Exit, p.trigger, p.a, p.b, 0, 0, false});
  }
  std::erase_if(previous_, [c](const Pair& p) { return p.a == c || p.b == c; });
  if (!alreadyDispatching && !events_.empty()) Dispatch();
}

void PhysicsWorld::Dispatch() {
  dispatching_ = true;
  // Handlers may add events (a collider they switch off sends its Exits), so index the list.
  for (dispatchIndex_ = 0; dispatchIndex_ < events_.size(); ++dispatchIndex_) {
    ContactEvent e = events_[dispatchIndex_];
    if (!e.cancelled) Send(e);
  }
  events_.clear();
  dispatching_ = false;
}

void PhysicsWorld::Send(const ContactEvent& e) {
  SendSide(e, e.a, e.b, false);
  SendSide(e, e.b, e.a, true);
}

void PhysicsWorld::SendSide(const ContactEvent& e, Collider* self, Collider* other, bool flip) {
  GameObject* own = self->gameObject();
  Rigidbody* body = self->state_->owner;
  GameObject* bodyObject = body && body->gameObject() != own ? body->gameObject() : nullptr;

  Collision collision;
  if (!e.trigger) {
    sideContacts_.clear();
    for (std::uint32_t k = 0; k < e.count; ++k) {
      ContactPoint p = stepContacts_[e.first + k];
      if (flip) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
      sideContacts_.push_back(p);
    }
    Rigidbody* otherBody = other->state_->owner;
    auto speed = [](const Rigidbody* r) { return r && !r->state_->kinematic ? r->state_->stepStartVelocity : Vector3::zero(); };
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    collision.rigidbody = otherBody;
    collision.relativeVelocity = speed(otherBody) - speed(body);
    collision.contacts = sideContacts_;
  }

  // Sent to every behaviour of the object, enabled or not, as long as the object is active
  // and not on its way out: a disabled component can still be told about a hit.
  auto deliver = [&](GameObject* go) {
    if (!go) return;
    const auto& list = go->behaviours();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
      Behaviour* b = list[i].get();
      if (!b->alive()) continue;
      if (e.trigger) {
        if (e.phase == Phase::Enter) b->OnTriggerEnter(other);
        else if (e.phase == Phase::Stay) b->OnTriggerStay(other);
        else b->OnTriggerExit(other);
      } else {
        if (e.phase == Phase::Enter) b->OnCollisionEnter(collision);
        else if (e.phase == Phase::Stay) b->OnCollisionStay(collision);
        else b->OnCollisionExit(collision);
      }
    }
  };
  deliver(own);
  deliver(bodyObject);
}

}  // namespace eng
