// Light registration with the renderer.
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace eng {

// Adds a light to its world's RenderSystem on enabling and removes it on disabling; main() returns
// the front of that list, or null without a world, system or light.
Light* Light::main() {
  if (!World::HasCurrent()) return nullptr;
  RenderSystem* rs = World::Current().FindSystem<RenderSystem>();
  return rs && !rs->lights().empty() ? rs->lights().front() : nullptr;
}

void Light::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().Add(this); }
void Light::OnDisable() {
  if (auto* rs = gameObject()->world().FindSystem<RenderSystem>()) rs->Remove(this);
}

}  // namespace eng
