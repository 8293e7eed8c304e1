// The frame's drawing: culling, instanced batches, the shadow map and the transparent pass.
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GLSpace.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

namespace eng {
namespace {

// Draws the world into the window, camera by camera in order of depth. For each one Render plans
// the light's shadow square, lets Cull collect what is seen and what casts, fits and draws the
// shadow map, then draws opaque meshes, transparent meshes and sprite drawers. Cull's results in
// items_, casters_, footprint_ and farthestOpaque_ hold for one camera and are replaced for the
// next, so the steps must keep this order. Meshes are sorted so that equal ones lie side by side,
// and each such run becomes one instanced draw out of a shared buffer of matrices.
struct Plane {
  float a, b, c, d;
  float Distance(Vector3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// The six clip planes of a view-projection matrix, normalised, pointing inwards.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
  for (int i = 0; i < 3; ++i) {
    for (int s = 0; s < 2; ++s) {
      float sign = s == 0 ? 1.0f : -1.0f;
      // Clip space keeps -w <= x <= w, so row 3 plus row i and row 3 minus row i are the two
      // planes of axis i, positive inside.
      Plane p{m(3, 0) + sign * m(i, 0), m(3, 1) + sign * m(i, 1), m(3, 2) + sign * m(i, 2), m(3, 3) + sign * m(i, 3)};
      // With unit normals Distance is in world units and can be compared with a bounding radius.
      float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
      if (len > 0) p = {p.a / len, p.b / len, p.c / len, p.d / len};
      out[i * 2 + s] = p;
    }
  }
}

LitModel ModelOf(ShaderKind k) {
  switch (k) {
    case ShaderKind::Toon: return LitModel::Toon;
    case ShaderKind::Standard: return LitModel::Standard;
    // Additive particles land here too; their blending is chosen in DrawMeshes.
    default: return LitModel::Unlit;
  }
}

void Uniform(GpuProgram& p, const char* name, const Matrix4x4& m) { glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.m); }
void Uniform(GpuProgram& p, const char* name, Vector3 v) { glUniform3f(p.Uniform(name), v.x, v.y, v.z); }
// Alpha is dropped: this sets a three-part uniform. Where alpha matters, glUniform4f is called
// directly.
void Uniform(GpuProgram& p, const char* name, Color c) { glUniform3f(p.Uniform(name), c.r, c.g, c.b); }

// uFog: what is left of the own colour at depth z is uFog.x - z * uFog.y; uFog.z is 1 where fog is on.
void FogUniforms(GpuProgram& p, bool fogged = true) {
  Uniform(p, "uFogColor", RenderSettings::fogColor);
  const float start = RenderSettings::fogStartDistance, end = RenderSettings::fogEndDistance;
  // Fog from 30 to 120 gives k = 1/90 and uFog.x = 1.333, so at depth 75 half of the own colour is
  // left. The floor keeps equal distances from dividing by zero.
  const float k = 1.0f / std::max(end - start, 1e-4f);
  glUniform3f(p.Uniform("uFog"), end * k, k, RenderSettings::fog && fogged ? 1.0f : 0.0f);
}

// stats() returns a reference, so the answer for no device has to outlive the call.
const RenderStats kNoStats{};

}  // namespace

template <class T>
static void AddUnique(std::vector<T*>& v, T* x) {
  // An object registered twice would otherwise be drawn twice.
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
static void RemoveOne(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  // Erasing keeps the others in order, which matters: PlanShadows takes the first active light,
  // and cameras of equal depth draw in the order they were added.
  if (it != v.end()) v.erase(it);
}

void RenderSystem::Add(MeshRenderer* r) { AddUnique(renderers_, r); }
void RenderSystem::Remove(MeshRenderer* r) { RemoveOne(renderers_, r); }
void RenderSystem::Add(Camera* c) { AddUnique(cameras_, c); }
void RenderSystem::Remove(Camera* c) { RemoveOne(cameras_, c); }
void RenderSystem::Add(Light* l) { AddUnique(lights_, l); }
void RenderSystem::Remove(Light* l) { RemoveOne(lights_, l); }
void RenderSystem::Add(SpriteDrawer* s) { AddUnique(sprites_, s); }
void RenderSystem::Remove(SpriteDrawer* s) { RemoveOne(sprites_, s); }

const RenderStats& RenderSystem::stats() const {
  GraphicsDevice* dev = GraphicsDevice::Current();
  return dev ? dev->stats() : kNoStats;
}

void RenderSystem::Render() {
  GraphicsDevice* dev = GraphicsDevice::Current();
  if (!dev) return;
  dev->ResetStats();
  if (++frame_ % 600 == 0) dev->CollectGarbage();

  sortedCameras_.assign(cameras_.begin(), cameras_.end());
  std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  glViewport(0, 0, dev->width(), dev->height());
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (sortedCameras_.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Only meshes, particles and 3D texts have edges for the samples to smooth: a scene of clear
  // colours and canvases (the loading screen) is drawn straight into the window.
  const bool edges = !renderers_.empty() || !sprites_.empty();
  SceneTarget& target = dev->sceneTarget();
  target.Begin(dev->width(), dev->height(), edges ? QualitySettings::antiAliasing : 0);
  GraphicsDevice::Current()->SetShadowMapSize(QualitySettings::ShadowMapSize(QualitySettings::shadowResolution));
  for (Camera* cam : sortedCameras_) {
    if (cam->clearFlags == CameraClearFlags::SolidColor) {
      Color c = cam->backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 viewProj = cam->viewProjectionMatrixGL();
    ShadowSetup shadow = PlanShadows(*cam);
    Cull(*cam, viewProj, shadow);
    // A map nothing in view looks up is not drawn.
    if (shadow.on && FitShadowMap(shadow)) DrawShadowMap(shadow);
    const bool backdrop = cameraLayer_ && farthestOpaque_ < cameraLayer_->NearestPlane(*cam);
    if (backdrop) cameraLayer_->DrawForCamera(*cam, true);
    DrawMeshes(*cam, viewProj, shadow, false);
    if (cameraLayer_ && !backdrop) cameraLayer_->DrawForCamera(*cam, false);
    DrawMeshes(*cam, viewProj, shadow, true);
    DrawSpriteDrawers(*cam, viewProj);
  }
  glBindVertexArray(0);
  // The overlay canvases (UISystem, after this) draw on the resolved single-sample picture.
  target.Resolve();
}

RenderSystem::ShadowSetup RenderSystem::PlanShadows(const Camera& cam) const {
  ShadowSetup s;
  Light* light = nullptr;
  for (Light* l : lights_)
    if (l->isActiveAndEnabled()) {
      light = l;
      break;
    }
  if (!light) {
    s.direction = Vector3{0.3f, -1.0f, 0.5f}.normalized();
    return s;
  }
  const Transform& lt = *light->transform();
  s.direction = lt.forward().normalized();
  s.color = Vector3{light->color.r, light->color.g, light->color.b} * light->intensity;
  s.strength = light->shadowStrength;
  if (light->shadows == LightShadows::None || s.strength <= 0.0f) return s;

  // A sphere round the near part of the view, so the map does not swim as the camera turns.
  const float n = cam.nearClipPlane, f = std::min(cam.farClipPlane, RenderSettings::shadowDistance);
  const float ty = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad), tx = ty * cam.aspect();
  const float k = tx * tx + ty * ty;
  float c = std::min(f, (f * f - n * n) * (1.0f + k) / (2.0f * (f - n)));
  float radius = std::sqrt((f - c) * (f - c) + k * f * f);
  const Transform& ct = *cam.transform();
  Vector3 centre = ct.position() + ct.forward() * c;

  Quaternion rot = lt.rotation();
  s.right = rot * Vector3::right();
  s.up = rot * Vector3::up();
  // Whole texel steps of the centre keep shadow edges still while the camera moves.
  const float texel = 2.0f * radius / static_cast<float>(GraphicsDevice::Current()->shadowMapSize());
  float cx = std::round(Vector3::Dot(centre, s.right) / texel) * texel;
  float cy = std::round(Vector3::Dot(centre, s.up) / texel) * texel;
  float cz = Vector3::Dot(centre, s.direction);
  centre = s.right * cx + s.up * cy + s.direction * cz;

  const float behind = 100.0f;  // casters up to this far toward the light still cast
  s.eye = centre - s.direction * (radius + behind);
  s.radius = radius;
  s.depth = 2.0f * radius + behind;
  s.near = std::clamp(light->shadowNearPlane, 0.0f, behind);
  s.lightView = GLSpace::ViewFrom(Matrix4x4::TRS(s.eye, rot, Vector3::one()).inverse());
  s.x0 = s.y0 = -radius;
  s.x1 = s.y1 = radius;
  s.viewProj = GLSpace::Ortho(-radius, radius, -radius, radius, s.near, s.depth) * s.lightView;
  s.bias = texel * 1.5f + std::max(0.0f, light->shadowNormalBias);
  s.depthBias = 0.0015f + std::max(0.0f, light->shadowBias) / (s.depth - s.near);
  s.on = true;
  return s;
}

void RenderSystem::Cull(const Camera& cam, const Matrix4x4& viewProj, const ShadowSetup& shadow) {
  Plane planes[6];
  FrustumPlanes(viewProj, planes);
  const Vector3 camPosition = cam.transform()->position();
  items_.clear();
  casters_.clear();
  footprint_ = {};
  farthestOpaque_ = 0;
  const Vector3 camForward = cam.transform()->forward();
  int visible = 0, culled = 0;
  for (MeshRenderer* r : renderers_) {
    const int layer = r->gameObject()->layer;
    // A layer outside 0..31 has no bit in the mask, and shifting by it would be undefined, so the
    // mask does not apply to it.
    if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
    MeshFilter* mf = r->filter();
    if (!mf || !mf->mesh || mf->mesh->vertices.empty()) continue;
    const MeshPtr& mesh = mf->mesh;
    const Matrix4x4& m = r->transform()->localToWorldMatrix();
    const Bounds& b = mesh->bounds();
    Vector3 centre = m.MultiplyPoint3x4(b.center);
    // The lengths of the matrix's first three columns are the scales along the mesh's axes. The
    // largest one times the half-diagonal gives a sphere that holds the box at any rotation: a
    // unit cube scaled by 2 gets 0.866 * 2 = 1.73.
    float sx = Vector3{m.m[0], m.m[1], m.m[2]}.magnitude(), sy = Vector3{m.m[4], m.m[5], m.m[6]}.magnitude(),
          sz = Vector3{m.m[8], m.m[9], m.m[10]}.magnitude();
    // A mesh whose bounds were never computed is never culled.
    float radius = b.extents.sqrMagnitude() > 0 ? b.extents.magnitude() * std::max(sx, std::max(sy, sz)) : 1e30f;
    // Past its layer's distance an object is not drawn by this camera (nor casts for it).
    const float reach = layer >= 0 && layer < 32 ? cam.layerCullDistances[layer] : 0.0f;
    // Measured to the near side of the sphere; a reach of 0 sets no limit.
    if (reach > 0.0f && (centre - camPosition).magnitude() - radius > reach) {
      ++culled;
      continue;
    }

    bool inView = true;
    for (const Plane& p : planes)
      if (p.Distance(centre) < -radius) {
        inView = false;
        break;
      }
    bool casts = false;
    if (shadow.on && r->castShadows) {
      Vector3 d = centre - shadow.eye;
      float lx = Vector3::Dot(d, shadow.right), ly = Vector3::Dot(d, shadow.up), lz = Vector3::Dot(d, shadow.direction);
      // The sphere must touch the light's box: the square sideways, and from the eye to the full
      // depth along the light.
      casts = std::fabs(lx) <= shadow.radius + radius && std::fabs(ly) <= shadow.radius + radius && lz + radius >= 0 &&
              lz - radius <= shadow.depth;
    }
    // Something out of view is kept if its shadow may fall into view; it still counts as culled.
    if (!inView && !casts) {
      ++culled;
      continue;
    }
    if (inView) ++visible;
    else ++culled;
    const float farthest = (centre - camPosition).magnitude() + radius;
    const int subs = mesh->subMeshCount();
    for (int i = 0; i < subs; ++i) {
      // Submeshes beyond the list of materials are not drawn, and a null material skips its own.
      if (i >= static_cast<int>(r->sharedMaterials.size())) break;
      const Material* mat = r->sharedMaterials[static_cast<std::size_t>(i)].get();
      if (!mat) continue;
      // Wholly nearer than the fog's start (its depth is at most its distance), fog would leave
      // every pixel as it is.
      const bool fogged = RenderSettings::fog && mat->fog && farthest > RenderSettings::fogStartDistance;
      DrawItem item{mat,    mesh.get(), &mesh, i, mat->renderQueue(), r->castShadows, r->receiveShadows, fogged, m, 0.0f,
                    centre, radius};
      if (inView) item.distance = (centre - shadow.eye).sqrMagnitude();
      if (casts && !mat->shader().transparent) casters_.push_back(item);
      if (inView) items_.push_back(item);
      // Queue 2500 is where the transparent pass begins, here and in DrawMeshes. The value kept is
      // depth along the view, not distance, to match the comparison with the camera layer's plane.
      if (inView && item.queue < 2500)
        farthestOpaque_ = std::max(farthestOpaque_, Vector3::Dot(centre - camPosition, camForward) + radius);
    }
    if (inView && shadow.on && r->receiveShadows) {
      // The bounding box's half-size along the light's right and up axes; a mesh without
      // bounds may be anywhere, so it takes the whole square.
      const Vector3 e = b.extents, cx{m.m[0], m.m[1], m.m[2]}, cy{m.m[4], m.m[5], m.m[6]}, cz{m.m[8], m.m[9], m.m[10]};
      const bool bounded = e.sqrMagnitude() > 0;
      // Each of the box's axes adds its absolute share along the given axis: a unit cube turned 45
      // degrees reaches 0.707 sideways instead of 0.5.
      auto half = [&](Vector3 axis) {
        return bounded ? std::fabs(Vector3::Dot(cx, axis)) * e.x + std::fabs(Vector3::Dot(cy, axis)) * e.y +
                             std::fabs(Vector3::Dot(cz, axis)) * e.z
                       : 4.0f * shadow.radius;
      };
      const Vector3 d = bounded ? centre - shadow.eye : Vector3::zero();
      footprint_.Add(Vector3::Dot(d, shadow.right), Vector3::Dot(d, shadow.up), half(shadow.right), half(shadow.up));
    }
  }
  // Added rather than assigned, since several cameras may draw in one frame.
  GraphicsDevice::Current()->stats().visibleRenderers += visible;
  GraphicsDevice::Current()->stats().culledRenderers += culled;
}

void RenderSystem::ShadowFootprint::Add(float cx, float cy, float hx, float hy) {
  // The first box replaces the starting values, which would otherwise be merged in as if they were
  // a real extent.
  if (!any) {
    *this = {true, cx - hx, cx + hx, cy - hy, cy + hy};
    return;
  }
  x0 = std::min(x0, cx - hx);
  x1 = std::max(x1, cx + hx);
  y0 = std::min(y0, cy - hy);
  y1 = std::max(y1, cy + hy);
}

namespace {

// Streams the matrices of items [first, last) and points the mesh's instance columns at them.
template <class It>
void StreamInstances(std::vector<float>& data, It first, It last) {
  // Sixteen floats an item, in the items' order: item i starts at float 16 * i, as PointInstances
  // expects. The vector keeps its memory between uses. Uploading is left to the caller.
  data.clear();
  for (It it = first; it != last; ++it) data.insert(data.end(), it->model.m, it->model.m + 16);
}

void PointInstances(GLuint buffer, std::size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto base = firstInstance * 16 * sizeof(float);
  // A matrix takes four attribute slots of four floats, here 4 to 7. A run that starts at item 3
  // begins 192 bytes into the buffer.
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                          reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
}

}  // namespace

bool RenderSystem::FitShadowMap(ShadowSetup& s) const {
  if (!footprint_.any) return false;
  // Only the texels under the renderers that take shadows are ever looked up (with a margin
  // for the lookup's offset along the normal), so the map holds only those: the same texels,
  // on the same grid, as the whole square would have there.
  GraphicsDevice& dev = *GraphicsDevice::Current();
  const int size = dev.shadowMapSize();
  const float texel = 2.0f * s.radius / static_cast<float>(size);
  const int margin = 4;
  auto index = [&](float l, int pad) {
    return std::clamp(static_cast<int>(std::floor((l + s.radius) / texel)) + pad, 0, size);
  };
  const int x0 = index(footprint_.x0, -margin), x1 = index(footprint_.x1, margin + 1);
  const int y0 = index(footprint_.y0, -margin), y1 = index(footprint_.y1, margin + 1);
  if (x1 <= x0 || y1 <= y0) return false;
  dev.SizeShadowTexture(x1 - x0, y1 - y0);
  s.x0 = -s.radius + static_cast<float>(x0) * texel;
  s.y0 = -s.radius + static_cast<float>(y0) * texel;
  s.x1 = s.x0 + static_cast<float>(dev.shadowTextureWidth()) * texel;
  s.y1 = s.y0 + static_cast<float>(dev.shadowTextureHeight()) * texel;
  s.viewProj = GLSpace::Ortho(s.x0, s.x1, s.y0, s.y1, s.near, s.depth) * s.lightView;
  return true;
}

void RenderSystem::DrawShadowMap(const ShadowSetup& shadow) {
  GraphicsDevice& dev = *GraphicsDevice::Current();
  // Casters wholly beside the part the map holds leave it as it is.
  casters_.erase(std::remove_if(casters_.begin(), casters_.end(),
                                [&](const DrawItem& c) {
                                  const Vector3 d = c.centre - shadow.eye;
                                  const float lx = Vector3::Dot(d, shadow.right), ly = Vector3::Dot(d, shadow.up);
                                  return lx + c.radius < shadow.x0 || lx - c.radius > shadow.x1 ||
                                         ly + c.radius < shadow.y0 || ly - c.radius > shadow.y1;
                                }),
                 casters_.end());
  std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh;
  });
  glBindFramebuffer(GL_FRAMEBUFFER, dev.shadowFramebuffer());
  glViewport(0, 0, dev.shadowTextureWidth(), dev.shadowTextureHeight());
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GLSpace::kFrontFace);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  GpuProgram& prog = dev.program(ProgramId::Shadow);
  glUseProgram(prog.id);
  Uniform(prog, "uViewProj", shadow.viewProj);

  StreamInstances(instanceData_, casters_.begin(), casters_.end());
  glBindBuffer(GL_ARRAY_BUFFER, dev.instanceBuffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
               GL_STREAM_DRAW);
  for (std::size_t i = 0; i < casters_.size();) {
    std::size_t j = i + 1;
    while (j < casters_.size() && casters_[j].mesh == casters_[i].mesh && casters_[j].subMesh == casters_[i].subMesh) ++j;
    if (const GpuMesh* gm = dev.Upload(*casters_[i].meshPtr)) {
      glBindVertexArray(gm->vao);
      PointInstances(dev.instanceBuffer(), i);
      dev.DrawInstanced(*gm, casters_[i].subMesh, static_cast<int>(j - i), true);
    }
    i = j;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, dev.sceneTarget().framebuffer());
  glViewport(0, 0, dev.width(), dev.height());
}

void RenderSystem::DrawMeshes(const Camera& cam, const Matrix4x4& viewProj, const ShadowSetup& shadow, bool transparent) {
  GraphicsDevice& dev = *GraphicsDevice::Current();
  // This pass's items first, in drawing order: opaque grouped by material and mesh,
  // transparent back to front.
  auto passEnd = std::partition(items_.begin(), items_.end(),
                                [&](const DrawItem& d) { return (d.queue >= 2500) == transparent; });
  const Vector3 camPos = cam.transform()->position();
  if (transparent) {
    for (auto it = items_.begin(); it != passEnd; ++it) it->distance = (it->centre - camPos).sqrMagnitude();
    std::sort(items_.begin(), passEnd, [](const DrawItem& a, const DrawItem& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      return a.distance > b.distance;
    });
  } else {
    std::sort(items_.begin(), passEnd, [](const DrawItem& a, const DrawItem& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.material->shader().kind != b.material->shader().kind) return a.material->shader().kind < b.material->shader().kind;
      if (a.material != b.material) return a.material < b.material;
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
      if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
      return a.fogged < b.fogged;
    });
  }
  const std::size_t count = static_cast<std::size_t>(passEnd - items_.begin());
  if (count == 0) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GLSpace::kFrontFace);
  if (transparent) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  StreamInstances(instanceData_, items_.begin(), passEnd);
  glBindBuffer(GL_ARRAY_BUFFER, dev.instanceBuffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
               GL_STREAM_DRAW);

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, dev.shadowTexture());
  glActiveTexture(GL_TEXTURE0);
  GpuProgram* bound = nullptr;
  const Material* boundMaterial = nullptr;
  for (std::size_t i = 0; i < count;) {
    const DrawItem& first = items_[i];
    std::size_t j = i + 1;
    while (j < count && items_[j].material == first.material && items_[j].mesh == first.mesh &&
           items_[j].subMesh == first.subMesh && items_[j].receiveShadows == first.receiveShadows &&
           items_[j].fogged == first.fogged)
      ++j;
    const Material& mat = *first.material;
    const ShaderKind kind = mat.shader().kind;
    // Shadows are looked up only where the renderers take them, fog only where it shows.
    GpuProgram& prog =
        dev.LitProgram(ModelOf(kind), mat.mainTexture != nullptr, shadow.on && first.receiveShadows, first.fogged);
    if (&prog != bound) {
      bound = &prog;
      boundMaterial = nullptr;
      glUseProgram(prog.id);
      Uniform(prog, "uViewProj", viewProj);
      Uniform(prog, "uLightViewProj", shadow.viewProj);
      Uniform(prog, "uLightDir", shadow.direction);
      Uniform(prog, "uLightColor", shadow.color);
      Uniform(prog, "uAmbient", RenderSettings::ambientLight);
      Uniform(prog, "uCameraPos", camPos);
      glUniform1f(prog.Uniform("uShadowStrength"), shadow.strength);
      glUniform1f(prog.Uniform("uShadowBias"), shadow.bias);
      glUniform1f(prog.Uniform("uShadowDepthBias"), shadow.depthBias);
      glUniform1i(prog.Uniform("uMainTex"), 0);
      glUniform1i(prog.Uniform("uShadowMap"), 1);
      FogUniforms(prog);
    }
    if (&mat != boundMaterial) {
      boundMaterial = &mat;
      glUniform4f(prog.Uniform("uColor"), mat.color.r, mat.color.g, mat.color.b, mat.color.a);
      glUniform4f(prog.Uniform("uTexST"), mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                  mat.mainTextureOffset.y);
      glBindTexture(GL_TEXTURE_2D, dev.Upload(mat.mainTexture));
      if (kind == ShaderKind::ParticlesAdditive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (const GpuMesh* gm = dev.Upload(*first.meshPtr)) {
      glBindVertexArray(gm->vao);
      PointInstances(dev.instanceBuffer(), i);
      dev.DrawInstanced(*gm, first.subMesh, static_cast<int>(j - i), false);
    }
    i = j;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderSystem::DrawSpriteDrawers(const Camera& cam, const Matrix4x4& viewProj) {
  if (sprites_.empty()) return;
  const Transform& ct = *cam.transform();
  const Vector3 camPos = ct.position();
  sortedSprites_.clear();
  // A drawer is sorted as a whole by one position; the quads inside it keep the order it gives
  // them.
  for (SpriteDrawer* s : sprites_) sortedSprites_.emplace_back((s->sortPosition() - camPos).sqrMagnitude(), s);
  std::sort(sortedSprites_.begin(), sortedSprites_.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // Carries the camera's right and up axes, from which ParticleSystem::Draw spans its billboards.
  SpriteBatchContext ctx{*GraphicsDevice::Current(), cam, viewProj, camPos, ct.right(), ct.up()};
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Sprites may be seen from either side, so back faces are kept.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (auto& [d, s] : sortedSprites_) s->Draw(ctx);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderSystem::DrawSprites(SpriteBatchContext& ctx, const std::vector<SpriteVertex>& quads, GLuint texture,
                               bool sdfText, bool additive, const Matrix4x4& model, float threshold) {
  // Fewer than four vertices make no quad, and an empty list has no first element to point at.
  if (quads.size() < 4) return;
  GraphicsDevice& dev = ctx.device;
  GpuProgram& prog = dev.program(sdfText ? ProgramId::SpriteText : ProgramId::Sprite);
  glUseProgram(prog.id);
  Uniform(prog, "uViewProj", ctx.viewProj);
  Uniform(prog, "uModel", model);
  Uniform(prog, "uCameraPos", ctx.cameraPosition);
  glUniform1i(prog.Uniform("uMainTex"), 0);
  glUniform1f(prog.Uniform("uThreshold"), threshold);
  FogUniforms(prog);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Sets just the blend factors; blending itself is turned on by the caller, as DrawSpriteDrawers
  // does.
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const auto& stream = dev.spriteStream();
  glBindVertexArray(stream.vao);
  glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
  // Vertices beyond a multiple of four are ignored: ten make two quads.
  const std::size_t quadCount = quads.size() / 4;
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  // Long lists go out in chunks, as 16-bit indices reach no more than 65536 vertices. Each chunk
  // is written from the start of the buffer, so the same indices serve them all.
  for (std::size_t q = 0; q < quadCount; q += GraphicsDevice::kMaxQuads) {
    std::size_t n = std::min<std::size_t>(GraphicsDevice::kMaxQuads, quadCount - q);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * 4 * sizeof(SpriteVertex)), &quads[q * 4], GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // The offsets follow SpriteVertex's floats: position at byte 0, uv at 12, colour at 20. A
    // change to that struct must be matched here.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    dev.DrawElements(GL_TRIANGLES, static_cast<int>(n * 6), GL_UNSIGNED_SHORT, nullptr, false);
  }
}

}  // namespace eng
