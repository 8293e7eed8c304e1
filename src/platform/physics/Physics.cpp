// The Physics facade over the current world's physics system.
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
namespace {

// Resolved anew on each call and never cached, so every setting and query goes to the world that
// is current at that moment.
PhysicsWorld& Current() { return World::Current().GetSystem<PhysicsWorld>(); }

}  // namespace

const std::string& Collision::tag() const {
  // The result is a reference, so the empty string has to outlive the call; a static one does, and
  // a collision without a game object can still be asked for its tag.
  static const std::string none;
  return gameObject ? gameObject->tag : none;
}

Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(Vector3 g) { Current().SetGravity(g); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { Current().IgnoreLayerCollision(layer1, layer2, ignore); }
// The world answers whether two layers collide and this asks whether they are ignored, hence the
// negation.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !Current().LayersCollide(layer1, layer2); }

bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { Current().queriesHitTriggers = value; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // A null hit makes it a yes-or-no query: the same search runs, but no details are filled in.
  return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace eng
