// The GPU side of rendering: compiled programs, uploaded meshes and textures, and the
// count of draws. One exists while an OpenGL ES context is current; without one (headless)
// nothing draws and everything else still runs.
#pragma once

#include "platform/render/GLApi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/Texture.h"

namespace eng {

// The programs besides the lit and the UI ones. UIPlain draws the canvases' plain images.
enum class ProgramId { Shadow, Sprite, SpriteText, UIPlain, Count };

// The lighting models of meshes.
enum class LitModel { Toon, Standard, Unlit };

struct GpuProgram {
  GLuint id = 0;
  // Uniform locations by name, looked up once.
  GLint Uniform(const char* name);
  std::unordered_map<std::string, GLint> uniforms;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  struct Range {
    std::uint32_t first, count;
  };
  std::vector<Range> subMeshes;
  std::weak_ptr<Mesh> source;
  std::uint64_t version = 0;
};

class GraphicsDevice {
 public:
  // Needs a current OpenGL ES 3 context; throws std::runtime_error if a shader fails.
  GraphicsDevice();
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // The device of the current context, or null when nothing can draw.
  static GraphicsDevice* Current();
  // Makes this the device draws go to (its context must be current too).
  void MakeCurrent();

  // The size of what we draw into, in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int w, int h);

  GpuProgram& program(ProgramId id) { return programs_[static_cast<int>(id)]; }
  // The lit program for a model and what its pixels need: the material's texture (without
  // one, most of ours, no pixel fetches white), the shadow map, the fog. Each variant does
  // only its own work; it is compiled the first time it is asked for. Unlit takes no shadows.
  GpuProgram& LitProgram(LitModel model, bool textured, bool shadowed, bool fogged);
  // The UI program for a batch holding the quad modes in modes (bit n for mode n, see
  // UIVertex), with only those modes' work; compiled the first time it is asked for.
  GpuProgram& UIProgram(unsigned modes);
  // Uploads on first use and whenever the mesh or texture changed.
  const GpuMesh* Upload(const MeshPtr& mesh);
  GLuint Upload(const TexturePtr& texture);

  // Draw calls go through here so the stats count them.
  void DrawInstanced(const GpuMesh& mesh, int subMesh, int instances, bool shadowPass);
  void DrawElements(GLenum mode, int count, GLenum type, const void* offset, bool ui);

  // The per-instance matrix stream the renderer fills each pass.
  GLuint instanceBuffer() const { return instanceVbo_; }

  // The directional light's depth map (hard shadows, compared in the sampler). Its resolution
  // is that of a square of this side over the whole shadowed area; the texture holds only
  // the part of that square a frame looks up (SizeShadowTexture).
  int shadowMapSize() const { return shadowMapSize_; }
  void SetShadowMapSize(int size) { shadowMapSize_ = size; }
  // Makes the texture at least w x h texels (in steps of 128, down to half again before it
  // shrinks, so a part that changes a little keeps its storage); contents are lost when it
  // changes. Its size is then shadowTextureWidth() x shadowTextureHeight().
  void SizeShadowTexture(int w, int h);
  int shadowTextureWidth() const { return shadowTextureW_; }
  int shadowTextureHeight() const { return shadowTextureH_; }
  GLuint shadowTexture() const { return shadowTexture_; }
  GLuint shadowFramebuffer() const { return shadowFbo_; }

  // The multisampled picture the scene is drawn into, resolved before the overlay UI.
  SceneTarget& sceneTarget() { return sceneTarget_; }

  // Streams rebuilt every frame: world-space quads, and the canvases' quads. The index
  // buffer of each holds quads (0 1 2, 0 2 3) for kMaxQuads.
  static constexpr int kMaxQuads = 16384;
  struct Stream {
    GLuint vao = 0, vbo = 0, ibo = 0;
  };
  const Stream& spriteStream() const { return sprites_; }
  const Stream& uiStream() const { return ui_; }

  RenderStats& stats() { return stats_; }
  void ResetStats() { stats_ = {}; }

  // RGBA rows of the current framebuffer, top row first (as image files want them).
  std::vector<std::uint8_t> ReadPixels() const;

  // Frees the GPU copies of meshes and textures that no longer exist.
  void CollectGarbage();

 private:
  struct GpuTexture {
    GLuint id = 0;
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
  };

  static GLuint Compile(const char* vertex, const char* fragment, const std::string& defines);

  GpuProgram programs_[static_cast<int>(ProgramId::Count)];
  static constexpr int kLitVariants = 3 * 8;
  GpuProgram lit_[kLitVariants];
  // By the kinds of quad: text, image, picture, radial fill, bar fill.
  static constexpr int kUIVariants = 32;
  GpuProgram uiPrograms_[kUIVariants];
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  void CreateTargets();

  GLuint instanceVbo_ = 0;
  GLuint shadowTexture_ = 0, shadowFbo_ = 0;
  int shadowMapSize_ = 0, shadowTextureW_ = 0, shadowTextureH_ = 0;
  Stream sprites_, ui_;
  SceneTarget sceneTarget_;
  int width_ = 1, height_ = 1;
  RenderStats stats_;
};

}  // namespace eng
