// Program compilation, the mesh and texture upload caches, and counted draws.
#include "platform/render/GraphicsDevice.h"

#include <algorithm>
#include <stdexcept>

#include "platform/render/QualitySettings.h"
#include "platform/render/Shaders.h"

namespace eng {
namespace {

// Turns shader sources, meshes and textures into OpenGL objects and reuses them until their source
// changes. The constructor compiles the fixed programs and builds the shadow target and quad
// streams, while lit and UI variants are compiled on first request and kept in arrays indexed by
// their feature bits. Both Upload overloads compare a stored version with the source's and resend
// the data only on a difference; CollectGarbage later drops entries whose source has died. The
// draw methods issue the call and update the stats, leaving program, vertex array and texture
// binding to the caller. This pointer names the device that Current() returns and does not own it.
GraphicsDevice* current = nullptr;

// Returns a shader object the caller must delete, or throws with the driver's log. The log is read
// before the shader is deleted, because it goes away with the object.
GLuint CompileStage(GLenum stage, const std::string& source) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader compile failed: ") + log);
  }
  return s;
}

// Interleaved mesh vertex: position, normal, uv, colour.
struct MeshVertex {
  // Twelve tightly packed floats, 48 bytes: position at byte 0, normal at 12, uv at 24, colour at
  // 32. Upload passes these offsets to attributes 0 to 3, so a changed field needs its attribute
  // call changed too.
  float p[3], n[3], uv[2], c[4];
};

}  // namespace

// A name the program lacks gives -1, which is cached as well, so it is not asked for again; OpenGL
// ignores uniform writes to -1. The cache is tied to id, so it holds only while id stays the same.
GLint GpuProgram::Uniform(const char* name) {
  auto it = uniforms.find(name);
  if (it != uniforms.end()) return it->second;
  GLint loc = glGetUniformLocation(id, name);
  uniforms.emplace(name, loc);
  return loc;
}

GraphicsDevice::GraphicsDevice() {
  using namespace ShaderSource;
  program(ProgramId::Shadow).id = Compile(kShadowVertex, kShadowFragment, "");
  program(ProgramId::Sprite).id = Compile(kSpriteVertex, kSpriteFragment, "");
  // Same sources as Sprite; only the define separates the two programs.
  program(ProgramId::SpriteText).id = Compile(kSpriteVertex, kSpriteFragment, "#define SDF_TEXT\n");
  program(ProgramId::UIPlain).id = Compile(kUIVertex, kUIPlainFragment, "");
  glGenBuffers(1, &instanceVbo_);
  CreateTargets();
  // Set last, so a constructor that throws on a shader never leaves current pointing at a
  // half-built device.
  current = this;
}

void GraphicsDevice::SizeShadowTexture(int w, int h) {
  auto fit = [](int need, int have) {
    const int step = 128;
    // Rounds up to a multiple of 128, at least 128, then keeps the old size unless it is too small
    // or at least twice the rounded one. A need of 300 rounds to 384: with 512 in place the 512
    // stays, with 768 it shrinks to 384.
    const int rounded = std::max(step, (need + step - 1) / step * step);
    return rounded > have || rounded * 2 <= have ? rounded : have;
  };
  const int tw = fit(w, shadowTextureW_), th = fit(h, shadowTextureH_);
  if (tw == shadowTextureW_ && th == shadowTextureH_) return;
  shadowTextureW_ = tw;
  shadowTextureH_ = th;
  // New storage for the same texture: the framebuffer keeps it attached. Sixteen bits of depth
  // over the light's range are steps far finer than the comparison's bias, and half the memory
  // to clear, write and read every frame.
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, tw, th, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
}

void GraphicsDevice::CreateTargets() {
  glGenTextures(1, &shadowTexture_);
  // Sets only the nominal resolution; the storage is sized separately below.
  SetShadowMapSize(QualitySettings::ShadowMapSize(QualitySettings::shadowResolution));
  // Both stored sizes start at 0, so this call cannot return early: it allocates 128 x 128 and
  // leaves the texture bound for the parameter calls that follow.
  SizeShadowTexture(1, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup through a shadow sampler returns the result of reference <=
  // stored depth instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has no colour attachment, so colour drawing and reading are both switched off
  // for it.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  std::vector<std::uint16_t> quads(static_cast<std::size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // Sixteen bits are just enough: the last quad, 16383, starts at vertex 65532 and ends at
    // 65535. A larger kMaxQuads would wrap the indices around.
    auto b = static_cast<std::uint16_t>(q * 4);
    std::uint16_t* i = &quads[static_cast<std::size_t>(q) * 6];
    i[0] = b;
    i[1] = static_cast<std::uint16_t>(b + 1);
    i[2] = static_cast<std::uint16_t>(b + 2);
    i[3] = b;
    i[4] = static_cast<std::uint16_t>(b + 2);
    i[5] = static_cast<std::uint16_t>(b + 3);
  }
  for (Stream* s : {&sprites_, &ui_}) {
    glGenVertexArrays(1, &s->vao);
    glGenBuffers(1, &s->vbo);
    glGenBuffers(1, &s->ibo);
    glBindVertexArray(s->vao);
    // The element buffer binding is recorded in the bound vertex array, so it must come after
    // binding the array and stay in place until the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(std::uint16_t)), quads.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
}

// The context that owns these objects must be current here, since every delete call acts on the
// current one.
GraphicsDevice::~GraphicsDevice() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& p : programs_) glDeleteProgram(p.id);
  for (auto& p : lit_)
    if (p.id) glDeleteProgram(p.id);
  for (auto& p : uiPrograms_)
    if (p.id) glDeleteProgram(p.id);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  for (Stream* s : {&sprites_, &ui_}) {
    glDeleteVertexArrays(1, &s->vao);
    glDeleteBuffers(1, &s->vbo);
    glDeleteBuffers(1, &s->ibo);
  }
  // Another device may have been made current since; its registration must survive this one's end.
  if (current == this) current = nullptr;
}

GraphicsDevice* GraphicsDevice::Current() { return current; }
void GraphicsDevice::MakeCurrent() { current = this; }

void GraphicsDevice::SetSize(int w, int h) {
  // Sizes below 1 become 1, so width and height can be divided by and the ReadPixels buffer is
  // never empty.
  width_ = w > 0 ? w : 1;
  height_ = h > 0 ? h : 1;
}

GpuProgram& GraphicsDevice::LitProgram(LitModel model, bool textured, bool shadowed, bool fogged) {
  // Cleared before the index is built, so an unlit request with shadows shares the variant without
  // them instead of compiling a duplicate.
  if (model == LitModel::Unlit) shadowed = false;
  // Eight variants per model: Standard with texture and fog but no shadow is 1 * 8 + 4 + 1 = 13.
  // The order of the LitModel values must match the models table below.
  const int index = static_cast<int>(model) * 8 + (textured ? 4 : 0) + (shadowed ? 2 : 0) + (fogged ? 1 : 0);
  GpuProgram& p = lit_[index];
  if (p.id) return p;
  static const char* const models[] = {"#define MODEL_TOON\n", "#define MODEL_STANDARD\n", "#define MODEL_UNLIT\n"};
  std::string defines = models[static_cast<int>(model)];
  if (!textured) defines += "#define PLAIN\n";
  if (shadowed) defines += "#define SHADOWED\n";
  if (fogged) defines += "#define FOGGED\n";
  p.id = Compile(ShaderSource::kLitVertex, ShaderSource::kLitFragment, defines);
  return p;
}

GpuProgram& GraphicsDevice::UIProgram(unsigned modes) {
  // Bits of the variant: text (mode 1), image (0), picture (5), radial fill (2), bar fills (3, 4).
  const bool text = modes & 2u, image = modes & 1u, picture = modes & 32u, radial = modes & 4u, bar = modes & 24u;
  // Packs the mode bits into five feature bits. Modes 1 and 5 arrive as 34 and give 1 + 4 = 5;
  // modes 3 and 4 share one bit, so either or both give 16.
  const int index = (text ? 1 : 0) | (image ? 2 : 0) | (picture ? 4 : 0) | (radial ? 8 : 0) | (bar ? 16 : 0);
  GpuProgram& p = uiPrograms_[index];
  if (p.id) return p;
  std::string defines;
  if (text) defines += "#define HAS_TEXT\n";
  if (image || picture || radial || bar) defines += "#define HAS_SHAPE\n";
  if (picture) defines += "#define HAS_PICTURE\n";
  if (radial) defines += "#define HAS_RADIAL\n";
  if (bar) defines += "#define HAS_BAR\n";
  p.id = Compile(ShaderSource::kUIVertex, ShaderSource::kUIFragment, defines);
  return p;
}

GLuint GraphicsDevice::Compile(const char* vertex, const char* fragment, const std::string& defines) {
  // The version directive has to open the source, so the defines go between it and the shader
  // text.
  const std::string head = "#version 300 es\n" + defines;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, head + vertex);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, head + fragment);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The linked program no longer needs the stages; OpenGL frees an attached shader once its
  // program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader link failed: ") + log);
  }
  return p;
}

// Returns null for a missing mesh or one without vertices. The pointer leads into meshes_, whose
// elements do not move when the map grows, so it stays valid until CollectGarbage erases the
// entry.
const GpuMesh* GraphicsDevice::Upload(const MeshPtr& mesh) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  // A first request inserts an empty entry; its zero vao marks it as not yet uploaded.
  GpuMesh& g = meshes_[mesh.get()];
  // The same address may now hold a different mesh; the weak pointer tells.
  if (g.vao && g.version == mesh->version() && g.source.lock() == mesh) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.source = mesh;
  g.version = mesh->version();

  const std::size_t n = mesh->vertices.size();
  std::vector<MeshVertex> verts(n);
  for (std::size_t i = 0; i < n; ++i) {
    MeshVertex& v = verts[i];
    Vector3 p = mesh->vertices[i];
    // Normals, uv and colours may be shorter than the vertices; the gaps get an up normal, a
    // default uv and white.
    Vector3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
    Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
    Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
    v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  std::vector<std::uint32_t> indices;
  g.subMeshes.clear();
  for (const auto& sub : mesh->subMeshes) {
    // All sub-meshes share one index buffer, each as a range of it: lists of 6 and 3 indices
    // become {0, 6} and {6, 3}.
    g.subMeshes.push_back({static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(sub.size())});
    // An index beyond the vertices is replaced by 0, so the GPU never fetches outside the vertex
    // buffer.
    for (std::uint32_t idx : sub) indices.push_back(idx < n ? idx : 0);
  }

  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, c)));
  // The instance matrix columns come from the shared instance stream.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint col = 0; col < 4; ++col) {
    // A matrix attribute takes four locations, here 4 to 7. Divisor 1 moves them on once per
    // instance instead of once per vertex.
    glEnableVertexAttribArray(4 + col);
    glVertexAttribDivisor(4 + col, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return &g;
}

// A null texture stands for the shared white one. The texture gets bound only when it is uploaded,
// not on a cache hit, so callers have to bind the returned id themselves.
GLuint GraphicsDevice::Upload(const TexturePtr& texture) {
  const TexturePtr& t = texture ? texture : Texture::White();
  GpuTexture& g = textures_[t->id()];
  if (g.id && g.version == t->version()) return g.id;
  const bool fresh = g.id == 0;
  if (fresh) glGenTextures(1, &g.id);
  g.source = t;
  g.version = t->version();
  glBindTexture(GL_TEXTURE_2D, g.id);
  // The default alignment of 4 expects padded rows: a 5 pixel wide Alpha8 row would be read as 8
  // bytes, skewing the image.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t->format() == TextureFormat::Alpha8)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE, t->data().data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->data().data());
  const GLint wrap = t->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint min = mag;
  if (t->filterMode == FilterMode::Trilinear) {
    // The smaller levels are made from level 0, so this has to follow the image upload.
    // Magnification has no mipmap filter and stays linear.
    glGenerateMipmap(GL_TEXTURE_2D);
    min = GL_LINEAR_MIPMAP_LINEAR;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  return g.id;
}

// The mesh's vertex array must already be bound, and subMesh must be a valid index as it is not
// checked.
void GraphicsDevice::DrawInstanced(const GpuMesh& mesh, int subMesh, int instances, bool shadowPass) {
  const GpuMesh::Range& r = mesh.subMeshes[static_cast<std::size_t>(subMesh)];
  if (r.count == 0 || instances <= 0) return;
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.first) * sizeof(std::uint32_t)),
                          instances);
  ++stats_.drawCalls;
  if (shadowPass) {
    ++stats_.shadowDrawCalls;
  } else {
    // Shadow passes are left out here, so geometry drawn in both passes counts once. A range of 36
    // indices drawn 10 times adds 120 triangles.
    stats_.instances += instances;
    stats_.triangles += static_cast<int>(r.count / 3) * instances;
  }
}

void GraphicsDevice::DrawElements(GLenum mode, int count, GLenum type, const void* offset, bool ui) {
  if (count <= 0) return;
  glDrawElements(mode, count, type, offset);
  ++stats_.drawCalls;
  if (ui) ++stats_.uiDrawCalls;
}

std::vector<std::uint8_t> GraphicsDevice::ReadPixels() const {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL reads bottom row first; flip so the top row comes first.
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> line(stride);
  // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
  // row stays put.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* a = &rows[static_cast<std::size_t>(y) * stride];
    std::uint8_t* b = &rows[static_cast<std::size_t>(height_ - 1 - y) * stride];
    std::copy(a, a + stride, line.begin());
    std::copy(b, b + stride, a);
    std::copy(line.begin(), line.end(), b);
  }
  return rows;
}

// Needs the owning context current. An entry whose address was reused and uploaded again has a
// live source by now, so it is kept.
void GraphicsDevice::CollectGarbage() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
}

}  // namespace eng
