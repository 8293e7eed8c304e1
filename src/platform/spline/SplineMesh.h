// The track mesh generator: bends channel meshes along clipped ranges of a path into one mesh.
//
// Each channel repeats its input mesh `count` times over its clip range. A repetition is
// stretched along the path to fill its share of the range (the input mesh's z extent maps to
// the piece's length) and each vertex is carried by the path frame at its own percent: the
// mesh's x runs along the path's right, its y along the point normal, both scaled by the
// point size. The output lands in the MeshFilter of this object (one is added when missing);
// sub-mesh i of the output is drawn with material i.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/spline/SplineComputer.h"

namespace eng {

class SplineMesh : public Behaviour {
 public:
  class Channel {
   public:
    struct MeshDefinition {
      MeshPtr mesh;
      // Applied to the input mesh before it is bent: x across, y up (z is stretched to fit).
      Vector3 scale = Vector3::one();
      // In the path frame: x to the right, y along the normal, z along the path.
      Vector3 offset;
    };

    std::string name;
    int count = 1;
    // Percents of the whole path; the generator's own clip range further limits them.
    double clipFrom = 0.0, clipTo = 1.0;
    // When set, every triangle goes to sub-mesh targetMaterialID; otherwise sub-mesh k of the
    // input mesh goes to sub-mesh k of the output.
    bool overrideMaterialID = false;
    int targetMaterialID = 0;

    MeshDefinition& AddMesh(MeshPtr mesh);
    // Repetitions cycle through the definitions in order.
    MeshDefinition& GetMesh(int index) { return meshes_.at(static_cast<std::size_t>(index)); }
    int meshCount() const { return static_cast<int>(meshes_.size()); }
    void SetClipRange(double from, double to) {
      clipFrom = from;
      clipTo = to;
    }

   private:
    std::vector<MeshDefinition> meshes_;
    friend class SplineMesh;
  };

  // The path to follow; when unset, the SplineComputer on this object.
  Ref<SplineComputer> spline;
  double clipFrom = 0.0, clipTo = 1.0;
  // Rebuild on its own after the path was rebuilt.
  bool autoUpdate = true;

  // Channels live as long as the generator; the references stay valid as more are added.
  Channel& AddChannel(std::string name);
  Channel& AddChannel(MeshPtr mesh, std::string name);
  Channel& GetChannel(int index) { return *channels_.at(static_cast<std::size_t>(index)); }
  int GetChannelCount() const { return static_cast<int>(channels_.size()); }
  void RemoveChannel(int index);

  void RebuildImmediate();
  // The generated mesh, shared with this object's MeshFilter.
  const MeshPtr& mesh() const { return mesh_; }

  void LateUpdate() override;

 private:
  SplineComputer* Path() const;
  void Extrude(const SplineComputer& path, const Channel& channel, const Matrix4x4& toLocal, const Quaternion& toLocalTurn);

  std::vector<std::unique_ptr<Channel>> channels_;
  MeshPtr mesh_;
  const SplineComputer* builtFrom_ = nullptr;
  std::uint64_t builtVersion_ = 0;
  // Scratch reused between rebuilds.
  std::vector<float> sliceZ_;
  std::vector<int> vertexSlice_;
  std::vector<SplineSample> slices_;
};

}  // namespace eng
