// The renderer: draws every camera's view of the scene in the frame's render phase.
//
// Per camera: clear, the shadow map of the main light, opaque meshes grouped by mesh and
// material into instanced draws, the camera's canvases (through the camera layer the UI
// registers), then transparent meshes, particles and 3D text back to front. Canvases whose
// plane lies beyond every opaque mesh in view are drawn first instead, as a backdrop. All of it
// goes into the device's SceneTarget, multisampled as the quality asks, which is resolved into
// the window's picture at the end, before the overlay canvases. Without a GraphicsDevice
// (headless) it draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderStats.h"

namespace eng {

class MeshRenderer;
class Camera;
class Light;
class Material;

// What a transparent drawer (particles, 3D text) needs to draw for one camera.
struct SpriteBatchContext {
  GraphicsDevice& device;
  const Camera& camera;
  Matrix4x4 viewProj;
  Vector3 cameraPosition, cameraRight, cameraUp;
};

// A world-space vertex of particles and 3D text.
struct SpriteVertex {
  float x, y, z, u, v, r, g, b, a;
};

class SpriteDrawer {
 public:
  virtual ~SpriteDrawer() = default;
  virtual Vector3 sortPosition() const = 0;
  virtual void Draw(SpriteBatchContext& ctx) = 0;
};

// Drawn between the opaque and the transparent pass of a camera (the UI's camera canvases),
// hidden where the opaque meshes stand nearer. When every opaque mesh in view is nearer than
// the layer's nearest plane, the layer is drawn before them instead, as a backdrop without the
// depth test: the same picture, with no depth test paid for each of the layer's pixels.
class CameraLayer {
 public:
  virtual ~CameraLayer() = default;
  // The distance along the view of the layer's nearest plane for this camera (infinity when
  // it draws nothing there).
  virtual float NearestPlane(const Camera& camera) = 0;
  virtual void DrawForCamera(const Camera& camera, bool asBackdrop) = 0;
};

class RenderSystem : public System {
 public:
  // False where nothing will ever be drawn (a headless run): effects that only show, like
  // particles, skip their work. Simulation tests leave it on and watch them without a GPU.
  bool drawn = true;

  void Render() override;
  int renderOrder() const override { return 0; }

  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(SpriteDrawer* s);
  void Remove(SpriteDrawer* s);
  void SetCameraLayer(CameraLayer* layer) { cameraLayer_ = layer; }

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  int rendererCount() const { return static_cast<int>(renderers_.size()); }

  // The figures of the last frame drawn, UI included (all zero when headless).
  const RenderStats& stats() const;

  // Draws sprite vertices (quads of four) with the sprite program; used by the drawers.
  static void DrawSprites(SpriteBatchContext& ctx, const std::vector<SpriteVertex>& quads, GLuint texture,
                          bool sdfText, bool additive, const Matrix4x4& model, float threshold = 0.5f);

 private:
  struct DrawItem {
    const Material* material;
    const Mesh* mesh;
    const MeshPtr* meshPtr;
    int subMesh;
    int queue;
    bool castShadows;
    bool receiveShadows;
    bool fogged;  // some of it lies past the start of the fog
    Matrix4x4 model;
    float distance;
    Vector3 centre;
    float radius;
  };
  struct ShadowSetup {
    bool on = false;
    Matrix4x4 viewProj;
    Vector3 direction, eye, right, up;
    float radius = 0, depth = 0;
    Matrix4x4 lightView;           // world to the light's view
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the part of the square the map holds, light space
    Vector3 color;
    float strength = 0;
    float bias = 0.05f;       // along the normal, world units
    float depthBias = 0.0015f;  // toward the light, in the map's depth range
    float near = 0;           // where the map's depth range starts, from the eye
  };

  // Where in the light's view the renderers taking shadows lie (light-space x and y about the
  // shadow map's centre): only those texels of the map are ever looked up.
  struct ShadowFootprint {
    bool any = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    void Add(float cx, float cy, float hx, float hy);
  };

  ShadowSetup PlanShadows(const Camera& cam) const;
  // Narrows the map to the texels of the footprint; false when nothing in view takes shadows.
  bool FitShadowMap(ShadowSetup& shadow) const;
  void Cull(const Camera& cam, const Matrix4x4& viewProj, const ShadowSetup& shadow);
  void DrawShadowMap(const ShadowSetup& shadow);
  void DrawMeshes(const Camera& cam, const Matrix4x4& viewProj, const ShadowSetup& shadow, bool transparent);
  void DrawSpriteDrawers(const Camera& cam, const Matrix4x4& viewProj);

  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<SpriteDrawer*> sprites_;
  CameraLayer* cameraLayer_ = nullptr;

  // Reused every frame, so a frame allocates nothing once warmed up.
  std::vector<DrawItem> items_;
  std::vector<DrawItem> casters_;
  ShadowFootprint footprint_;
  float farthestOpaque_ = 0;  // along the view, of the opaque meshes in view
  std::vector<float> instanceData_;
  std::vector<Camera*> sortedCameras_;
  std::vector<std::pair<float, SpriteDrawer*>> sortedSprites_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
