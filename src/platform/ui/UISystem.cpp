// Canvas walking, drawing and ray-casts.
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

// Flattens the element tree of a root canvas into a list in drawing order, then either draws that
// list or searches it backwards for the elements under a screen point. Canvases enter through Add,
// and SortCanvases rebuilds their order before each draw or ray-cast. Render draws the overlay
// canvases together, while DrawForCamera draws one camera's canvases at the depth of their planes.
// The lists and the mesh builder are scratch members shared by these paths, so the calls must not
// nest.
bool DrawsThroughCamera(const Canvas& c) { return c.renderMode == RenderMode::ScreenSpaceCamera && c.worldCamera; }

// A canvas plane is kept inside the far plane, so a backdrop never clips.
float PlaneDistance(const Canvas& c, const Camera& camera) {
  return std::min(c.planeDistance, camera.farClipPlane * 0.999f);
}

}  // namespace

UISystem::UISystem() {
  // Systems are made by the world that is current; it keeps both for its whole life.
  World::Current().GetSystem<RenderSystem>().SetCameraLayer(this);
}

void UISystem::Add(Canvas* c) {
  // A canvas listed twice would be drawn and hit twice.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

// The list holds bare pointers, so a canvas must be removed before it is destroyed.
void UISystem::Remove(Canvas* c) { std::erase(canvases_, c); }

void UISystem::SortCanvases() {
  sorted_.clear();
  // Nested canvases are left out because Walk reaches them through their parents.
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) sorted_.push_back(c);
  auto before = [](const Canvas* a, const Canvas* b) {
    bool ca = DrawsThroughCamera(*a), cb = DrawsThroughCamera(*b);
    if (ca != cb) return ca;  // camera canvases first: overlays cover them
    // The farther plane comes first: a canvas at 100 is drawn before one at 10, whatever their
    // sorting orders.
    if (ca && a->planeDistance != b->planeDistance) return a->planeDistance > b->planeDistance;
    return a->sortingOrder < b->sortingOrder;
  };
  // A stable insertion sort: a handful of canvases, sorted every frame, and unlike
  // std::stable_sort it needs no buffer from the heap.
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    for (std::size_t j = i; j > 0 && before(sorted_[j], sorted_[j - 1]); --j) std::swap(sorted_[j], sorted_[j - 1]);
}

void UISystem::Walk(Transform& t, const Matrix4x4& toScreen, const Rect& rect, float alpha, bool raycast,
                    std::vector<Node>& out) {
  GameObject* go = t.gameObject();
  // Groups are applied in a pass of their own, so they affect graphics on the same object whatever
  // the order of its behaviours.
  for (const auto& b : go->behaviours()) {
    if (auto* g = As<CanvasGroup>(b.get()); g && g->isActiveAndEnabled()) {
      // Nested groups of 0.5 and 0.4 give 0.2, or 0.4 if the inner one ignores its parents.
      // Ray-cast blocking is still inherited in that case.
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      raycast = raycast && g->blocksRaycasts;
    }
  }
  // Adding an object's graphics before visiting its children puts children on top, and later
  // siblings over earlier ones.
  for (const auto& b : go->behaviours())
    if (auto* g = As<Graphic>(b.get()); g && g->isActiveAndEnabled()) out.push_back({g, toScreen, alpha, raycast});
  for (Transform* child : t.children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) {
      // Passing the rectangle down saves each element from resolving its chain of parents again,
      // as rect() would.
      Rect r = rt->RectIn(rect.size());
      Walk(*child, toScreen * rt->ToParentIn(rect), r, alpha, raycast, out);
    } else {
      Matrix4x4 m = Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
      // A child without a RectTransform offers an empty rectangle, so anchors below it resolve to
      // its origin, as they do in RectTransform.
      Walk(*child, toScreen * m, Rect{}, alpha, raycast, out);
    }
  }
}

void UISystem::CollectCanvas(Canvas& c, std::vector<Node>& out) {
  if (!c.isActiveAndEnabled()) return;
  const Matrix4x4 toScreen = c.canvasToScreen();
  RectTransform* rt = c.gameObject()->GetComponent<RectTransform>();
  Rect r = rt ? rt->rect() : Rect{};
  // The canvas's own transform is not applied, just as localToCanvasMatrix() gives identity for a
  // root canvas.
  Walk(*c.transform(), toScreen, r, 1.0f, true, out);
}

void UISystem::RaycastAll(Vector2 screen, std::vector<GameObject*>& hits) {
  hits.clear();
  SortCanvases();
  // Top-most canvas first, and within a canvas the last drawn first.
  for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
    nodes_.clear();
    CollectCanvas(**it, nodes_);
    for (auto n = nodes_.rbegin(); n != nodes_.rend(); ++n) {
      if (!n->raycastable || !n->graphic->raycastTarget) continue;
      const Matrix4x4& m = n->toScreen;
      float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
      float det = a * d - b * c;
      // An element seen edge-on, or scaled to nothing, has no inverse and cannot be hit.
      if (std::fabs(det) < 1e-9f) continue;
      float x = screen.x - m(0, 3), y = screen.y - m(1, 3);
      Vector2 local{(d * x - b * y) / det, (-c * x + a * y) / det};
      if (n->graphic->rectTransform()->rect().Contains(local)) hits.push_back(n->graphic->gameObject());
    }
  }
}

GameObject* UISystem::Raycast(Vector2 screen) {
  // Kept between calls to reuse its storage; RaycastAll clears it first.
  static thread_local std::vector<GameObject*> hits;
  RaycastAll(screen, hits);
  return hits.empty() ? nullptr : hits.front();
}

void UISystem::Render() {
  if (!GraphicsDevice::Current()) return;
  SortCanvases();
  nodes_.clear();
  for (Canvas* c : sorted_)
    if (!DrawsThroughCamera(*c)) CollectCanvas(*c, nodes_);
  // One list for all overlays lets neighbouring quads of different canvases share a batch.
  DrawNodes(nodes_, 0.0f, false);
}

float UISystem::NearestPlane(const Camera& camera) {
  // A minimum: no drawing order needed.
  float nearest = std::numeric_limits<float>::infinity();
  // Gives infinity when no active canvas draws through this camera.
  for (Canvas* c : canvases_)
    if (c->isRootCanvas() && DrawsThroughCamera(*c) && c->worldCamera == &camera && c->isActiveAndEnabled())
      nearest = std::min(nearest, PlaneDistance(*c, camera));
  return nearest;
}

void UISystem::DrawForCamera(const Camera& camera, bool asBackdrop) {
  SortCanvases();
  for (Canvas* c : sorted_) {
    if (!DrawsThroughCamera(*c) || c->worldCamera != &camera) continue;
    nodes_.clear();
    CollectCanvas(*c, nodes_);
    const Transform& ct = *camera.transform();
    Vector3 onPlane = ct.position() + ct.forward() * PlaneDistance(*c, camera);
    // The whole canvas gets the depth of one point straight ahead of the camera. The upper limit
    // stays just short of 1, so rounding cannot push it past the far plane.
    float depth = std::clamp(camera.viewProjectionMatrixGL().MultiplyPoint(onPlane).z, -1.0f, 0.99999f);
    DrawNodes(nodes_, depth, !asBackdrop);
  }
}

void UISystem::DrawNodes(const std::vector<Node>& nodes, float depth, bool depthTest) {
  if (nodes.empty()) return;
  GraphicsDevice& dev = *GraphicsDevice::Current();
  builder_.Clear();
  for (const Node& n : nodes) n.graphic->Emit(builder_, n.toScreen, n.alpha);
  if (builder_.vertices.empty()) return;

  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is weighted by one so that it gathers coverage: a half transparent quad over a target
  // alpha of 1 leaves 0.5 + 0.5 = 1, where the colour weights would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Elements do not write depth, since those on one canvas share a single value and rely on
  // drawing order.
  glDepthMask(GL_FALSE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  GpuProgram* bound = nullptr;
  auto use = [&](GpuProgram& prog) {
    // Uniforms belong to a program, so they are set again only when the program changes.
    if (&prog == bound) return;
    bound = &prog;
    glUseProgram(prog.id);
    glUniform2f(prog.Uniform("uScreen"), static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    glUniform1f(prog.Uniform("uDepth"), depth);
    glUniform1i(prog.Uniform("uTex"), 0);
    glUniform1i(prog.Uniform("uFont"), 1);
  };

  const auto& stream = dev.uiStream();
  glBindVertexArray(stream.vao);
  glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
  const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
  const int sizes[7] = {2, 2, 4, 2, 2, 4, 4};
  const std::size_t quadCount = builder_.vertices.size() / 4;
  // Indices of 16 bits reach at most 65536 vertices, or 16384 quads, so a long mesh goes out in
  // chunks.
  for (std::size_t chunk = 0; chunk < quadCount; chunk += GraphicsDevice::kMaxQuads) {
    const std::size_t n = std::min<std::size_t>(GraphicsDevice::kMaxQuads, quadCount - chunk);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * 4 * sizeof(UIVertex)), &builder_.vertices[chunk * 4],
                 GL_STREAM_DRAW);
    std::size_t offset = 0;
    for (GLuint a = 0; a < 7; ++a) {
      glEnableVertexAttribArray(a);
      // The offset counts floats, so the third attribute, the colour, starts at 4 floats or 16
      // bytes.
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
      offset += static_cast<std::size_t>(sizes[a]);
    }
    for (const auto& batch : builder_.batches) {
      // The part of this batch inside this chunk.
      const std::size_t first = std::max<std::size_t>(static_cast<std::size_t>(batch.firstQuad), chunk);
      // A batch may straddle two chunks. With chunks of 1000, a batch of quads 900 to 1099 draws
      // 100 quads from each.
      const std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(batch.firstQuad + batch.quadCount), chunk + n);
      if (first >= last) continue;
      use(batch.plain ? dev.program(ProgramId::UIPlain) : dev.UIProgram(batch.modes));
      // Blending with nothing showing through gives the same pixels, at a cost per sample.
      if (batch.opaque) glDisable(GL_BLEND);
      else glEnable(GL_BLEND);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, dev.Upload(batch.atlas));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, dev.Upload(batch.image));
      // Offsets are relative to the chunk because the buffer holds only its vertices; each quad
      // takes six indices.
      dev.DrawElements(GL_TRIANGLES, static_cast<int>((last - first) * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>((first - chunk) * 6 * sizeof(std::uint16_t)), true);
    }
  }
  // Depth writes are turned back on because a depth clear also obeys this mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace eng
