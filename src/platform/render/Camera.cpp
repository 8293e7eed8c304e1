// Camera matrices and screen conversions.
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/render/GLSpace.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace eng {

// Registers enabled cameras with the world's RenderSystem and converts points between world,
// viewport and screen. Matrices are rebuilt from the transform and the public fields on each call,
// so a change to either shows at once. Going to the screen uses those matrices, while coming back
// builds a ray from the field of view and walks along it. The two directions must agree on field
// of view, aspect and Screen size.
Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  RenderSystem* rs = World::Current().FindSystem<RenderSystem>();
  if (!rs) return nullptr;
  for (Camera* c : rs->cameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return rs->cameras().empty() ? nullptr : rs->cameras().front();
}

const std::vector<Camera*>& Camera::allCameras() {
  // Static, so the returned reference outlives the call.
  static const std::vector<Camera*> none;
  if (!World::HasCurrent()) return none;
  RenderSystem* rs = World::Current().FindSystem<RenderSystem>();
  return rs ? rs->cameras() : none;
}

float Camera::aspect() const { return aspect_ > 0.0f ? aspect_ : Screen::aspect(); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = *transform();
  // Unit scale keeps eye depth in world units even when the object is scaled.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::viewProjectionMatrixGL() const {
  return GLSpace::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane) * GLSpace::ViewFrom(worldToCameraMatrix());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector3 ndc = viewProjectionMatrixGL().MultiplyPoint(world);
  // Maps -1..1 to 0..1, so 0.5 becomes 0.75; z is eye depth, which ScreenToWorldPoint expects
  // back.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Ray r = ScreenPointToRay(screen);
  // z is the distance along the view axis, so walk the ray until it has gone that deep.
  Vector3 fwd = transform()->forward();
  float along = Vector3::Dot(r.direction, fwd);
  // The direction has length 1, so with along 0.8 and z 4 the walk is 5 units.
  return r.origin + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Transform& t = *transform();
  float ty = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float x = (screen.x / static_cast<float>(Screen::width) * 2.0f - 1.0f) * ty * aspect();
  float y = (screen.y / static_cast<float>(Screen::height) * 2.0f - 1.0f) * ty;
  Vector3 dir = t.rotation() * Vector3{x, y, 1.0f};
  return {t.position(), dir.normalized()};
}

void Camera::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().Add(this); }
void Camera::OnDisable() {
  // A world without a RenderSystem has no list to leave.
  if (auto* rs = gameObject()->world().FindSystem<RenderSystem>()) rs->Remove(this);
}

}  // namespace eng
