// A look of the stick figure: rigid pieces that ride its bones (a head, limbs, clothes),
// each drawn with one of the materials of the display that shows it. The figure's clothing
// variants are meshes of this kind that differ in pieces and in which material each uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

struct StickmanMesh {
  struct Piece {
    std::string bone;  // the name of the bone it rides
    eng::MeshPtr mesh;
    // Placement in the bone's space.
    eng::Vector3 position;
    eng::Quaternion rotation = eng::Quaternion::identity();
    eng::Vector3 scale = eng::Vector3::one();
    int material = 0;  // index into the display's materials
  };

  std::string name;
  std::vector<Piece> pieces;

  int materialCount() const {
    int n = 0;
    for (const Piece& p : pieces) n = std::max(n, p.material + 1);
    return n;
  }
};

using StickmanMeshPtr = std::shared_ptr<const StickmanMesh>;
