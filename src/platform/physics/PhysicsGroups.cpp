// Carried triggers: the triggers of kinematic bodies that ride side by side on one parent (a
// stack of bricks on a back) are one Bullet object, a compound whose children are the
// triggers. A step then moves one object in the broad phase when the parent moves, instead of
// one per trigger; only a trigger that moves on its parent (a brick popping in, a re-stack
// that changed a place) touches its own child.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
namespace {

int LayerOf(const Collider* c) { return std::clamp(c->gameObject()->layer.get(), 0, 31); }

// The collider's shape placed in the frame's space (position and rotation; scale is in the
// shape), its centre offset included.
btTransform OnFrame(const ColliderState& s, const Transform& frame) {
  const Transform& t = *s.transform;
  const Quaternion toFrame = Quaternion::Inverse(frame.rotation());
  const Vector3 center = t.position() + t.rotation() * Vector3::Scale(s.built.center, s.builtScale);
  return Pose(toFrame * (center - frame.position()), toFrame * t.rotation());
}

}  // namespace

// A trigger on a kinematic body with nothing solid, on the body's own object, under a parent.
// The body is out of Bullet (it has nothing to simulate), so only its placement matters. A
// mesh can be rebuilt in place, which no setting tells of: a mesh trigger stays on its own.
const Transform* PhysicsWorld::GroupFrameOf(const Collider* c) const {
  const ColliderState& s = *c->state_;
  if (!c->isTrigger || s.mesh || !s.owner || !s.owner->isKinematic) return nullptr;
  const BodyState& body = *s.owner->state_;
  if (!body.link.hollow || body.inBullet) return nullptr;
  const Transform* t = s.transform;
  if (t != &s.owner->gameObject()->transform()) return nullptr;
  return t->parent();
}

void PhysicsWorld::JoinGroup(Collider* c, const Transform& frame) {
  ColliderState& s = *c->state_;
  const int layer = LayerOf(c);
  TriggerGroup* group = nullptr;
  for (const auto& g : groups_)
    if (g->frame == &frame && g->layer == layer && g->frameObject) group = g.get();
  if (!group) {
    auto made = std::make_unique<TriggerGroup>();
    group = made.get();
    group->frameObject = frame.gameObject();
    group->frame = &frame;
    group->layer = layer;
    group->frameScale = frame.lossyScale();
    group->scaleSeenVersion = frame.worldVersion();
    group->link.group = group;
    group->link.trigger = true;
    group->object.setUserPointer(&group->link);
    group->object.setCollisionShape(&group->compound);
    group->object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    group->object.forceActivationState(DISABLE_DEACTIVATION);
    groups_.push_back(std::move(made));
  }
  s.relative = OnFrame(s, frame);
  s.seenLocal = s.transform->localVersion();
  s.group = group;
  s.groupIndex = static_cast<int>(group->members.size());
  group->members.push_back(c);
  if (s.index >= 0 && !s.dirty) perStep_.Set(static_cast<std::size_t>(s.index), false);
  group->compound.addChildShape(s.relative, s.shape.get());
  group->reshaped = true;
  if (!group->inBullet) {
    group->seenVersion = 0;  // placed at the next placement pass
    bulletWorld().addCollisionObject(&group->object);
    group->inBullet = true;
  }
}

void PhysicsWorld::LeaveGroup(Collider* c) {
  ColliderState& s = *c->state_;
  TriggerGroup* group = s.group;
  if (!group) return;
  // Bullet moves the last child into the place that came free; the member list does the same.
  const auto index = static_cast<std::size_t>(s.groupIndex);
  group->compound.removeChildShapeByIndex(s.groupIndex);
  group->members[index] = group->members.back();
  group->members[index]->state_->groupIndex = s.groupIndex;
  group->members.pop_back();
  group->reshaped = true;
  s.group = nullptr;
  s.groupIndex = -1;
  if (s.index >= 0) perStep_.Set(static_cast<std::size_t>(s.index), true);
  // An empty group stays for its parent's next trigger (a stack emptied and filled again).
  if (group->members.empty() && group->inBullet) {
    bulletWorld().removeCollisionObject(&group->object);
    group->inBullet = false;
  }
}

void PhysicsWorld::RemoveGroup(std::size_t index) {
  TriggerGroup& group = *groups_[index];
  while (!group.members.empty()) {
    Collider* c = group.members.back();
    LeaveGroup(c);
    MarkDirty(*c->state_);
  }
  groups_[index] = std::move(groups_.back());
  groups_.pop_back();
}

// Before the rest of the structure is looked at, each group looks at what may have changed
// under it: groups whose parent is gone let their members go (they find a place of their own
// again); a member that changed in any way that matters is marked dirty, and the structure pass
// then treats it like any other collider (it leaves the group and is placed again). A member's
// own settings (trigger, shape, its body's kind) say so themselves as they change, so a group
// that nothing moved on costs the same however many members it holds.
void PhysicsWorld::CheckGroups() {
  // Layers are set as objects are built, seldom later: after any change, every member's once.
  const std::uint64_t layers = LayerVersion();
  const bool layersChanged = layers != layersSeen_;
  layersSeen_ = layers;
  for (std::size_t i = 0; i < groups_.size();) {
    TriggerGroup& g = *groups_[i];
    if (!g.frameObject) {
      RemoveGroup(i);
      continue;
    }
    if (g.frame->worldVersion() != g.scaleSeenVersion) {
      g.scaleSeenVersion = g.frame->worldVersion();
      const Vector3 scale = g.frame->lossyScale();
      if (!SameScale(scale, g.frameScale)) {
        g.frameScale = scale;
        g.frameScaleChanged = true;
      }
    }
    // Nothing moved on the frame (no member re-parented, moved or scaled): no member is looked
    // at, unless a layer changed somewhere.
    const bool still = !g.frameScaleChanged && g.frame->childrenVersion() == g.checkedChildren &&
                       g.frame->hierarchyVersion() == g.checkedHierarchy;
    g.checkedChildren = g.frame->childrenVersion();
    g.checkedHierarchy = g.frame->hierarchyVersion();
    for (std::size_t m = 0; (!still || layersChanged) && m < g.members.size(); ++m) {
      ColliderState& s = *g.members[m]->state_;
      if (LayerOf(g.members[m]) != g.layer) {
        MarkDirty(s);
        continue;
      }
      if (still) continue;
      const Transform& t = *s.transform;
      if (t.hierarchyVersion() != s.seenHierarchy) {
        MarkDirty(s);
      } else if ((t.localVersion() != s.seenLocal || g.frameScaleChanged) && !SameScale(t.lossyScale(), s.builtScale)) {
        MarkDirty(s);
      }
    }
    ++i;
  }
}

void PhysicsWorld::PlaceGroups() {
  for (const auto& owned : groups_) {
    TriggerGroup& g = *owned;
    if (!g.inBullet) {
      g.frameScaleChanged = false;
      continue;
    }
    bool moved = false;
    if (g.frame->worldVersion() != g.seenVersion) {
      g.seenVersion = g.frame->worldVersion();
      g.object.setWorldTransform(Pose(g.frame->position(), g.frame->rotation()));
      moved = true;
    }
    // Members move on the frame only when one of its children changed (or its scale did).
    const bool look = g.frameScaleChanged || g.frame->childrenVersion() != g.seenChildren;
    g.seenChildren = g.frame->childrenVersion();
    for (std::size_t i = 0; look && i < g.members.size(); ++i) {
      const Collider* c = g.members[i];
      ColliderState& s = *c->state_;
      const std::uint64_t local = s.transform->localVersion();
      if (local == s.seenLocal && !g.frameScaleChanged) continue;
      s.seenLocal = local;
      const btTransform relative = OnFrame(s, *g.frame);
      if (NearlySame(relative, s.relative)) continue;
      s.relative = relative;
      g.compound.updateChildTransform(static_cast<int>(i), relative, false);
      g.reshaped = true;
    }
    g.frameScaleChanged = false;
    if (g.reshaped) {
      g.compound.FitToChildren();
      g.reshaped = false;
      moved = true;
    }
    if (moved) bulletWorld().updateSingleAabb(&g.object);
  }
}

void PhysicsWorld::MarkDirty(ColliderState& s) {
  s.dirty = true;
  if (s.index >= 0) perStep_.Set(static_cast<std::size_t>(s.index), true);
}

}  // namespace eng
