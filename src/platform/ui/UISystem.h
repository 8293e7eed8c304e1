// Draws the canvases and answers ray-casts against their graphics.
//
// Each canvas tree is walked in hierarchy order (a parent before its children, siblings in
// order), which is the drawing order: later graphics are on top. Camera canvases are drawn
// by the renderer between its opaque and transparent passes, at their plane's depth;
// overlay canvases after the whole 3D frame, by sorting order. Layout and ray-casts need
// no GPU, so they work headless too.
#pragma once

#include <vector>

#include "platform/core/World.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIMesh.h"

namespace eng {

class Canvas;
class Graphic;
class GameObject;

class UISystem : public System, public CameraLayer {
 public:
  UISystem();

  void Render() override;
  int renderOrder() const override { return 100; }
  float NearestPlane(const Camera& camera) override;
  void DrawForCamera(const Camera& camera, bool asBackdrop) override;

  void Add(Canvas* c);
  void Remove(Canvas* c);

  // The objects of every ray-cast target under the screen point, top-most first.
  void RaycastAll(Vector2 screen, std::vector<GameObject*>& hits);
  GameObject* Raycast(Vector2 screen);

 private:
  struct Node {
    Graphic* graphic;
    Matrix4x4 toScreen;
    float alpha;
    bool raycastable;
  };

  void SortCanvases();
  void Walk(Transform& t, const Matrix4x4& toScreen, const Rect& rect, float alpha, bool raycast, std::vector<Node>& out);
  void CollectCanvas(Canvas& c, std::vector<Node>& out);
  void DrawNodes(const std::vector<Node>& nodes, float depth, bool depthTest);

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;  // drawing order: camera canvases far to near, then overlays
  std::vector<Node> nodes_;
  UIMeshBuilder builder_;
};

}  // namespace eng
