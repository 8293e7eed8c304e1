// Channel extrusion: slices of the input mesh evaluated on the path, then bent vertex by vertex.
#include "platform/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"

namespace eng {
namespace {

// Keeps the sign and lifts tiny magnitudes to 1e-6, so a reciprocal stays finite: 0 becomes 1e-6,
// -1e-9 becomes -1e-6.
float SafeDivisor(float v) { return std::fabs(v) > 1e-6f ? v : (v < 0 ? -1e-6f : 1e-6f); }

}  // namespace

// The reference points into a vector, so finish using it before the next AddMesh on this channel,
// which may move the elements.
SplineMesh::Channel::MeshDefinition& SplineMesh::Channel::AddMesh(MeshPtr mesh) {
  meshes_.push_back({std::move(mesh), Vector3::one(), Vector3::zero()});
  return meshes_.back();
}

SplineMesh::Channel& SplineMesh::AddChannel(std::string name) {
  // Growing the vector moves the owning pointers, not the channels, which keeps earlier references
  // valid.
  channels_.push_back(std::make_unique<Channel>());
  channels_.back()->name = std::move(name);
  return *channels_.back();
}

SplineMesh::Channel& SplineMesh::AddChannel(MeshPtr mesh, std::string name) {
  Channel& c = AddChannel(std::move(name));
  c.AddMesh(std::move(mesh));
  return c;
}

// An index out of range is ignored. Removal destroys the channel and shifts later ones down by
// one; the mesh keeps the old geometry until the next rebuild.
void SplineMesh::RemoveChannel(int index) {
  if (index < 0 || index >= GetChannelCount()) return;
  channels_.erase(channels_.begin() + index);
}

SplineComputer* SplineMesh::Path() const {
  if (SplineComputer* s = spline.get()) return s;
  return gameObject() ? gameObject()->GetComponent<SplineComputer>() : nullptr;
}

void SplineMesh::LateUpdate() {
  if (!autoUpdate) return;
  SplineComputer* path = Path();
  // Versions belong to one path, so the pointer is compared too. Channel and clip edits are not
  // noticed here; after those, call RebuildImmediate.
  if (path && (path != builtFrom_ || path->version() != builtVersion_)) RebuildImmediate();
}

void SplineMesh::RebuildImmediate() {
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = gameObject()->name + " (spline mesh)";
  }
  Mesh& out = *mesh_;
  // Emptied before the path is looked up, so a rebuild without a path leaves an empty mesh rather
  // than stale geometry.
  out.Clear();
  MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  filter->mesh = mesh_;

  SplineComputer* path = Path();
  if (!path) {
    Log::Warning("SplineMesh on " + gameObject()->name + " has no SplineComputer to follow");
    out.MarkChanged();
    return;
  }
  const Transform& t = gameObject()->transform();
  Matrix4x4 toLocal = t.worldToLocalMatrix();
  // Normals are directions: they take only the inverse rotation, while positions go through the
  // whole matrix.
  Quaternion toLocalTurn = Quaternion::Inverse(t.rotation());
  for (const auto& channel : channels_) Extrude(*path, *channel, toLocal, toLocalTurn);

  // Input meshes without normals leave zeros behind; those get face normals instead.
  bool missingNormals = std::any_of(out.normals.begin(), out.normals.end(),
                                    [](Vector3 n) { return n.sqrMagnitude() == 0.0f; });
  if (missingNormals) out.RecalculateNormals();
  // Extrude writes white for vertices without colours to keep the arrays parallel. If no input
  // mesh has colours, that filler is dropped.
  bool anyColour = std::any_of(channels_.begin(), channels_.end(), [](const auto& c) {
    return std::any_of(c->meshes_.begin(), c->meshes_.end(),
                       [](const Channel::MeshDefinition& d) { return d.mesh && !d.mesh->colors.empty(); });
  });
  if (!anyColour) out.colors.clear();
  out.RecalculateBounds();
  out.MarkChanged();
  builtFrom_ = path;
  builtVersion_ = path->version();
}

// Appends one channel's copies to mesh_, so the mesh must have been cleared before the first
// channel.
void SplineMesh::Extrude(const SplineComputer& path, const Channel& channel, const Matrix4x4& toLocal,
                         const Quaternion& toLocalTurn) {
  // The two clip ranges are intersected: a channel at 0.2..0.9 under a generator at 0.5..1 gives
  // 0.5..0.9.
  double from = std::clamp(std::max(channel.clipFrom, clipFrom), 0.0, 1.0);
  double to = std::clamp(std::min(channel.clipTo, clipTo), 0.0, 1.0);
  // Written as a negation so that a NaN bound also stops here.
  if (!(to > from) || channel.count <= 0 || channel.meshes_.empty()) return;
  // Continuing with 0.5..0.9, a count of 4 gives steps of 0.1; on a path 200 long each piece is 20
  // long.
  const double step = (to - from) / channel.count;
  const float pieceLength = static_cast<float>(path.curve().length() * step);
  Mesh& out = *mesh_;

  // Names the mesh the scratch tables describe. It starts null in each call because another
  // channel may have overwritten them.
  const Mesh* sliced = nullptr;
  float zMin = 0, zSpan = 0;
  for (int r = 0; r < channel.count; ++r) {
    const Channel::MeshDefinition& def = channel.meshes_[static_cast<std::size_t>(r) % channel.meshes_.size()];
    // A skipped definition still uses up its turn, leaving a gap one step long.
    if (!def.mesh || def.mesh->vertices.empty()) continue;
    const Mesh& in = *def.mesh;
    const std::size_t n = in.vertices.size();

    // A box has only two distinct depths: evaluate the path once per depth, not per vertex.
    if (sliced != &in) {
      sliced = &in;
      sliceZ_.clear();
      for (const Vector3& v : in.vertices) sliceZ_.push_back(v.z);
      // unique drops only neighbouring equals, hence the sort. Depths 1, -1, 1, -1 become slices
      // -1, 1 and vertex indices 1, 0, 1, 0.
      std::sort(sliceZ_.begin(), sliceZ_.end());
      sliceZ_.erase(std::unique(sliceZ_.begin(), sliceZ_.end()), sliceZ_.end());
      zMin = sliceZ_.front();
      zSpan = sliceZ_.back() - zMin;
      vertexSlice_.resize(n);
      for (std::size_t i = 0; i < n; ++i)
        vertexSlice_[i] = static_cast<int>(std::lower_bound(sliceZ_.begin(), sliceZ_.end(), in.vertices[i].z) - sliceZ_.begin());
      slices_.resize(sliceZ_.size());
    }
    const double p0 = from + r * step;
    for (std::size_t k = 0; k < sliceZ_.size(); ++k) {
      // The nearest depth lands on the piece's start and the furthest on its end, where the next
      // piece begins. A flat mesh sits halfway.
      double along = zSpan > 0 ? (sliceZ_[k] - zMin) / zSpan : 0.5;
      path.Evaluate(p0 + along * step, slices_[k]);
    }
    // Needed for normals only, since positions are stretched by the slice percents. A mesh 2 deep
    // in a piece 20 long gives 10.
    const float stretch = zSpan > 0 ? pieceLength / zSpan : 1.0f;
    const Vector3 normalScale{1.0f / SafeDivisor(def.scale.x), 1.0f / SafeDivisor(def.scale.y), 1.0f / SafeDivisor(stretch)};
    const bool hasNormals = in.normals.size() == n, hasUv = in.uv.size() == n, hasColours = in.colors.size() == n;

    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
      const SplineSample& s = slices_[static_cast<std::size_t>(vertexSlice_[i])];
      const Vector3 v = in.vertices[i];
      const Vector3 right = s.right();
      // Offset is added after scale but before point size: x 1, scale 2, offset 3 and size 1.5
      // give 7.5. The z offset ignores point size.
      float x = (v.x * def.scale.x + def.offset.x) * s.size;
      float y = (v.y * def.scale.y + def.offset.y) * s.size;
      Vector3 world = s.position + right * x + s.up * y + s.forward * def.offset.z;
      out.vertices.push_back(toLocal.MultiplyPoint3x4(world));
      Vector3 normal;
      if (hasNormals) {
        // Normals go through the inverse of the scale and stretch so lit faces stay square.
        Vector3 ns = Vector3::Scale(in.normals[i], normalScale);
        normal = toLocalTurn * (right * ns.x + s.up * ns.y + s.forward * ns.z).normalized();
      }
      out.normals.push_back(normal);
      out.uv.push_back(hasUv ? in.uv[i] : Vector2{});
      out.colors.push_back(hasColours ? in.colors[i] : Color::white());
    }

    // A mirroring scale turns the triangles inside out unless their winding turns too.
    const bool flip = def.scale.x * def.scale.y < 0;
    for (int k = 0; k < in.subMeshCount(); ++k) {
      int target = channel.overrideMaterialID ? std::max(0, channel.targetMaterialID) : k;
      // Sub-meshes skipped over stay empty, keeping material indices aligned. Take dst after the
      // resize, which may move the lists.
      if (target >= out.subMeshCount()) out.subMeshes.resize(static_cast<std::size_t>(target) + 1);
      auto& dst = out.subMeshes[static_cast<std::size_t>(target)];
      const auto& src = in.triangles(k);
      for (std::size_t j = 0; j + 2 < src.size(); j += 3) {
        dst.push_back(base + src[j]);
        dst.push_back(base + (flip ? src[j + 2] : src[j + 1]));
        dst.push_back(base + (flip ? src[j + 1] : src[j + 2]));
      }
    }
  }
}

}  // namespace eng
