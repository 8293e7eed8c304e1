// Transform hierarchy and placement math. World matrices are cached and recomputed lazily.
#include "platform/core/Transform.h"

#include <algorithm>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace eng {

// Treats the local placement as the truth and derives world matrices and rotations from it on
// demand, up the parent chain. Setters write local fields and end in LocalChanged, which raises
// the version counters and marks the whole subtree dirty; world-space setters first convert into
// the parent's space. Reparenting and reordering edit the parent's child list, or the world's root
// list for a transform without a parent.
void Transform::MarkWorldDirty() {
  worldDirty_ = rotationDirty_ = true;
  ++worldVersion_;
  // Goes down even through children already dirty: their worldVersion_ must rise on each change,
  // or a system comparing versions would miss one made before anybody read the matrix.
  for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::LocalChanged() {
  ++localVersion_;
  if (parent_) ++parent_->childrenVersion_;
  ++gameObject_->world().placementVersion_;
  MarkWorldDirty();
}

void Transform::MarkHierarchyChanged() {
  ++hierarchyVersion_;
  for (Transform* c : children_) c->MarkHierarchyChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  LocalChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  LocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  LocalChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  LocalChanged();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The recursion refreshes dirty ancestors first, so a clean matrix implies clean ones above
    // it. That is why marking dirty has to reach every descendant.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m[12], m.m[13], m.m[14]};
}

// Kept like the matrix: deep objects (a carried brick) ask for it every step.
Quaternion Transform::rotation() const {
  if (rotationDirty_) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // Multiplies per axis and ignores rotation: a parent scale of (2, 1, 1) over a local (3, 1, 1)
  // gives (6, 1, 1), even if the child is turned.
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  // One call for both fields, so the subtree is walked once instead of twice.
  LocalChanged();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
  // was.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // Self turns delta by the rotation only, so scale does not stretch the distance moved.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : gameObject_->world().roots_;
  // Looked for from the end: what leaves a list is most often what joined it last (a stack
  // taken down, a pool handed back), and then nothing needs to move.
  const auto at = std::find(list.rbegin(), list.rend(), this);
  // A reverse iterator's base() lies one past its element, so stepping on first gives the element
  // itself: in [a, b, c] with b found, at.base() is c and next(at).base() is b.
  if (at != list.rend()) list.erase(std::next(at).base());
  if (parent_) ++parent_->childrenVersion_;
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  // A null newParent passes and makes this a root.
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Only a move that keeps the world placement needs to know it.
  Vector3 worldPos, worldScale;
  Quaternion worldRot;
  // Must be read before the parent changes, since a dirty cache would be recomputed under the new
  // one.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }

  DetachFromParent();
  parent_ = newParent;
  (newParent ? newParent->children_ : gameObject_->world().roots_).push_back(this);

  if (worldPositionStays) {
    if (newParent) {
      localPosition_ = newParent->InverseTransformPoint(worldPos);
      localRotation_ = (Quaternion::Inverse(newParent->rotation()) * worldRot).normalized();
      Vector3 ps = newParent->lossyScale();
      // Divides the parent's scale out per axis: world 6 under a parent scale of 2 becomes local
      // 3. An axis the parent flattens to 0 gets 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needs parent_ already set, so that the new parent's childrenVersion_ rises; DetachFromParent
  // raised the old one's.
  LocalChanged();
  MarkHierarchyChanged();
  // Comes last because it can run activation hooks, which should find the links, placement and
  // versions settled.
  gameObject_->RefreshActiveInHierarchy();
}

const std::vector<Transform*>& SiblingsOf(const Transform& t) {
  return t.parent() ? t.parent()->children() : t.gameObject()->world().rootTransforms();
}

int Transform::GetSiblingIndex() const {
  const auto& list = SiblingsOf(*this);
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : gameObject_->world().roots_;
  // Looked for from the end: what leaves a list is most often what joined it last (a stack
  // taken down, a pool handed back), and then nothing needs to move.
  const auto at = std::find(list.rbegin(), list.rend(), this);
  if (at != list.rend()) list.erase(std::next(at).base());
  if (parent_) ++parent_->childrenVersion_;
  // Clamped after the removal, when the list is one shorter: with three siblings, SetAsLastSibling
  // passes 3, which becomes 2, the end of the remaining two.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingsOf(*this).size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
  std::string_view head = path, rest;
  if (auto slash = path.find('/'); slash != std::string_view::npos) {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  for (Transform* c : children_) {
    // The first child with a matching name decides: if two are called "a" and only the second
    // holds "b", "a/b" gives null. A trailing slash is ignored, so "a/" finds a.
    if (c->gameObject_->name == head) return rest.empty() ? c : c->Find(rest);
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as its own child; SetParent's cycle check also relies
  // on the walk reaching each ancestor.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace eng
