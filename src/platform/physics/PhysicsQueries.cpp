// Ray casts, answered from Bullet's broad phase. Boxes and spheres, nearly everything in a
// level, are met in closed form; other shapes (capsules, hulls, triangle meshes) go through
// Bullet's own ray test. A ray that starts inside a shape does not hit it.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
namespace {

const PhysicsLink* LinkOf(const btCollisionObject* o) { return static_cast<const PhysicsLink*>(o->getUserPointer()); }

// Where a segment from a to a + d, in a box's own space, first enters it: the fraction along the
// segment (below limit) and the face's normal; false if it misses or starts inside.
bool EnterBox(const btVector3& half, const btVector3& a, const btVector3& d, btScalar limit, btScalar& at, btVector3& normal) {
  // Each axis gives the stretch of the segment between its two faces; near keeps the latest entry
  // and far the earliest exit. With half 1, a = (-3, 0, 0), d = (10, 0, 0) and limit 1, x gives in
  // 0.2 and out 0.4, so at is 0.2 and the normal (-1, 0, 0).
  btScalar near = 0, far = limit;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing by d[i] would be meaningless, and the segment is
    // either between them all along or misses the box.
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar in = (-half[i] - a[i]) / d[i], out = (half[i] - a[i]) / d[i];
    btScalar face = -1;
    if (in > out) {
      std::swap(in, out);
      face = 1;
    }
    // near starts at 0, so a face crossed behind the start never sets axis; that is how a start
    // inside shows below.
    if (in > near) {
      near = in;
      axis = i;
      side = face;
    }
    far = std::min(far, out);
    // Also ends the test for a box behind the start, whose exit is negative, and for one entered
    // beyond limit.
    if (near > far) return false;
  }
  if (axis < 0) return false;  // it starts inside
  at = near;
  normal.setZero();
  normal[axis] = side;
  return true;
}

bool EnterSphere(btScalar radius, const btVector3& a, const btVector3& d, btScalar limit, btScalar& at, btVector3& normal) {
  // Solves |a + d * t| = radius for the smaller t. With radius 1, a = (-3, 0, 0) and d = (10, 0,
  // 0): dd = 100, ad = -30, aa = 8, disc = 100, so t = (30 - 10) / 100 = 0.2.
  const btScalar dd = d.dot(d), ad = a.dot(d), aa = a.dot(a) - radius * radius;
  if (aa <= 0 || dd <= 0) return false;  // it starts inside
  const btScalar disc = ad * ad - dd * aa;
  if (disc < 0) return false;
  const btScalar t = (-ad - std::sqrt(disc)) / dd;
  if (t < 0 || t >= limit) return false;
  at = t;
  normal = (a + d * t) / radius;
  return true;
}

// The nearest hit of one ray, gathered from every object whose box the broad phase finds on it.
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const PhysicsWorld& world, const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers)
      : world_(world), from_(from), to_(to), layerMask_(layerMask), hitTriggers_(hitTriggers) {
    // Bullet's tree walk reads the inverse direction, its signs and the ray's length from the base
    // class, so they must be set before the cast. from and to must differ, or there is no
    // direction to normalize.
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsLink* link = LinkOf(o);
    // True means carry on with the walk. Objects come in no useful order, so none may end it
    // early; fraction keeps the nearest hit.
    if (!link || link->hollow) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape->isCompound()) {
      Test(o, shape, o->getWorldTransform(), -1);
      return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const btTransform& t = o->getWorldTransform();
    if (const btDbvt* tree = compound->getDynamicAabbTree(); tree && tree->m_root) {
      // A stack of hundreds of carried bricks: only the children the ray passes are tried.
      struct Children : btDbvt::ICollide {
        RayWalk* walk;
        const btCollisionObject* object;
        const btCompoundShape* compound;
        const btTransform* placement;
        void Process(const btDbvtNode* leaf) override {
          const int i = leaf->dataAsInt;
          walk->Test(object, compound->getChildShape(i), *placement * compound->getChildTransform(i), i);
        }
      } children;
      children.walk = this;
      children.object = o;
      children.compound = compound;
      children.placement = &t;
      const btTransform toLocal = t.inverse();
      // The tree holds the children's boxes in the compound's own space, so the ray is taken
      // there; Test still gets a world placement.
      btDbvt::rayTest(tree->m_root, toLocal(from_), toLocal(to_), children);
    } else {
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(o, compound->getChildShape(i), t * compound->getChildTransform(i), i);
    }
    return true;
  }

  bool hit() const { return collider != nullptr; }

  // Fraction of the way from from_ to to_. It only shrinks as nearer hits are found, and serves as
  // the limit for the shapes tried after.
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
  Collider* collider = nullptr;

 private:
  bool Wanted(const Collider* c) const {
    // The clamp keeps the shift within the mask's 32 bits. A mask with bit 2 cleared turns away
    // colliders on layer 2.
    const int layer = std::clamp(c->gameObject()->layer.get(), 0, 31);
    return ((layerMask_ >> layer) & 1) && (!c->isTrigger || hitTriggers_);
  }

  void Test(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& placement, int child) {
    // The collider is settled first, so one that the mask or trigger rule excludes can neither
    // hide those behind it nor cost a shape test.
    Collider* c = world_.ColliderAt(o, child);
    if (!c || !Wanted(c)) return;
    btScalar at = 0;
    btVector3 n;
    bool found = false;
    const int type = shape->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
      const btTransform toLocal = placement.inverse();
      // The placement only rotates and moves, so a fraction along the local segment is the same
      // along the world one and can be compared across shapes.
      const btVector3 a = toLocal(from_), d = toLocal(to_) - a;
      if (type == BOX_SHAPE_PROXYTYPE)
        found = EnterBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), a, d, fraction, at, n);
      else
        found = EnterSphere(static_cast<const btSphereShape*>(shape)->getRadius(), a, d, fraction, at, n);
      if (found) n = placement.getBasis() * n;
    } else {
      btCollisionWorld::ClosestRayResultCallback result(from_, to_);
      // Starting from the best fraction so far lets Bullet discard farther hits itself.
      result.m_closestHitFraction = fraction;
      btTransform rayFrom = btTransform::getIdentity(), rayTo = btTransform::getIdentity();
      rayFrom.setOrigin(from_);
      rayTo.setOrigin(to_);
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(o), shape, placement, result);
      found = result.m_collisionObject != nullptr && result.m_closestHitFraction < fraction;
      at = result.m_closestHitFraction;
      n = result.m_hitNormalWorld;
    }
    if (!found || at >= fraction) return;
    fraction = at;
    normal = n;
    collider = c;
  }

  const PhysicsWorld& world_;
  btVector3 from_, to_;
  int layerMask_;
  bool hitTriggers_;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  // Must come before the cast, which reads Bullet's placements and not the transforms.
  SyncForQuery();
  float length = direction.magnitude();
  // Written as a negated comparison so that a NaN distance is refused too.
  if (length < 1e-12f || !(maxDistance > 0)) return false;
  direction /= length;
  // The default distance is infinite, and infinity times a zero direction component would be NaN;
  // the cap keeps the end point finite.
  const float reach = std::min(maxDistance, 1e6f);
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                         : triggers == QueryTriggerInteraction::Collide;
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * reach);
  RayWalk walk(*this, from, to, layerMask, hitTriggers);
  bulletWorld().getBroadphase()->rayTest(from, to, walk);
  if (!walk.hit()) return false;
  if (hit) {
    // The fraction is of reach, not of the caller's direction: a maxDistance of 50 and a fraction
    // of 0.2 give a distance of 10. On a miss, hit is left as it was.
    hit->point = FromBt(from.lerp(to, walk.fraction));
    hit->normal = FromBt(walk.normal.normalized());
    hit->distance = walk.fraction * reach;
    hit->collider = walk.collider;
    hit->rigidbody = walk.collider->attachedRigidbody();
    hit->transform = walk.collider->transform();
  }
  return true;
}

}  // namespace eng
