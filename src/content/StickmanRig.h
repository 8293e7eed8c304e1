// The stick figure of the running game: a white figure with a round head and chunky limbs,
// a coloured shirt and trousers, animated by StickmanScript's controllers and with a ragdoll
// on its limbs. Built around its feet: origin on the ground between them, 1.5 units tall,
// facing +z.
//
//   Stickman     StickmanScript, StickmanResources, Animator
//     Armature   (child 0) the bones, from Hips down; the ragdoll's bodies, colliders, joints
//     Body       (child 1) StickmanSkin, showing the clothing mesh on the bones
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "player/StickmanMesh.h"
#include "player/StickmanScript.h"

namespace content {

struct StickmanLook {
  bool shirt = true;
  eng::Color colorShirt = eng::Color::FromHSVDegrees(352, 78, 96);  // a warm red
  bool hose = true;
  eng::Color colorHose = eng::Color::FromHSVDegrees(222, 72, 72);  // a deep blue
  eng::Color colorHaut = eng::Color::white();
  StickmanScript::DeathType deathType = StickmanScript::DeathType::Ragdoll;
};

// Builds the whole character into root (which becomes the "Stickman" object above).
StickmanScript* BuildStickman(eng::GameObject& root, const StickmanLook& look = {});
// The same as a template.
eng::Template StickmanTemplate(StickmanLook look = {});
// Builds the character under the runner's object and lists that object (its body and
// collider) as the figure's own body, which the ragdoll switches opposite to the limbs.
StickmanScript* AttachStickman(eng::GameObject& runner, const StickmanLook& look = {});

// The four clothing meshes, shared by every figure: material 0 is the shirt (or the
// trousers, or the skin), then the trousers, then the skin, in StickmanScript's order.
StickmanMeshPtr StickmanMeshNormal();
StickmanMeshPtr StickmanMeshHose();
StickmanMeshPtr StickmanMeshShirt();
StickmanMeshPtr StickmanMeshHoseShirt();

}  // namespace content
