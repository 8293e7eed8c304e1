// What the figure can wear and how it can move: the four clothing meshes and the four
// animator controllers StickmanScript chooses from.
#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "player/StickmanMesh.h"

class StickmanResources : public eng::Behaviour {
 public:
  StickmanMeshPtr meshNormal, meshHose, meshShirt, meshHoseShirt;
  eng::AnimatorControllerPtr runController, walkController, swimController, climbController;
};
