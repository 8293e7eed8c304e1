// Hiding a collected ring.
#include "world/RingScript.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

// Switches off the renderer and the collider, each only if present, while the object itself stays
// active.
void RingScript::CollectRing() {
  if (auto* r = gameObject()->GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
  if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(false);
}
