// Small builders the templates share: a named child at a local place, a mesh shown on an object.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/math/Vector.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {
class MeshRenderer;
}

namespace content {

// A child of parent at a local position and rotation (Euler degrees).
eng::GameObject* Child(eng::GameObject& parent, const char* name, eng::Vector3 pos = {}, eng::Vector3 euler = {});
// Gives go a mesh filter and a renderer with one material.
eng::MeshRenderer* Show(eng::GameObject& go, eng::MeshPtr mesh, eng::MaterialPtr material);
// A shape as a child: a mesh scaled to size at a local position.
eng::GameObject* Shape(eng::GameObject& parent, const char* name, eng::MeshPtr mesh, eng::MaterialPtr material,
                       eng::Vector3 pos, eng::Vector3 size, eng::Vector3 euler = {});

}  // namespace content
