// The "+1" popups of brick pickups: a pool of ten made once, each flying up and fading.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"
#include "platform/math/Vector.h"
#include "platform/ui/CanvasGroup.h"

// The pool. A pickup restarts the oldest popup, so rapid pickups never allocate.
class Plus1 : public eng::Behaviour {
 public:
  // Stored inactive, so the pooled copies wait out of view until a pickup starts them.
  const eng::Template* prefPlus1 = nullptr;
  static inline Plus1* scr = nullptr;
  int index = 0;
  int amount = 10;
  std::vector<eng::GameObject*> plus;

  // One popup, from the start of its flight even if it is still flying.
  void Activate();
  void Spawn();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// One popup: from its spot toward (50, 50) at 100 units a second of real time, fading out
// on the way, then gone.
class plusone : public eng::Behaviour {  // NOLINT: the popup's own name
 public:
  eng::CanvasGroup* cg = nullptr;
  eng::Vector3 moveto;
  eng::Vector3 firstPosition;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
