// What a level builds that does not depend on the level, kept from one load of the game scene
// to the next: a retry or the next level takes the stair steps, carried bricks and scenery the
// last one used instead of building them again. Between scenes each piece waits switched off,
// at rest and a root of its own marked to survive loads.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

class KeptPieces : public eng::System {
 public:
  // The script of a kept piece that knows how to put it back at rest: as it was built, as far
  // as the next scene can tell (no motion, no pending calls, its rest scale). A piece whose
  // scripts never woke is still as built.
  class Piece {
   public:
    virtual void Rest() = 0;

   protected:
    ~Piece() = default;
  };

  static KeptPieces& Of(eng::World& world) { return world.GetSystem<KeptPieces>(); }

  // count pieces of the template, switched off, for the scene to use until it unloads. The
  // ones the last scene gave back come first, then new ones are built (inside one build scope,
  // switched off before it closes: a piece wakes when first used). A template lent again before
  // any unload gives new pieces: the ones out stay with whoever has them, and go with the scene.
  std::vector<eng::GameObject*> Lend(const eng::Template& recipe, int count);

  // Every piece lent out comes back: switched off, put at rest, out of the scene's hierarchy.
  // A piece destroyed while out is dropped, and built again at the next Lend. The pieces of a
  // template the unloading scene did not ask for go for good (scenery of another set).
  void OnSceneUnloading() override;

  // The pieces waiting for the next scene, of a template.
  int waiting(const eng::Template& recipe) const;

 private:
  struct Kept {
    eng::Ref<eng::GameObject> object;
    Piece* piece = nullptr;  // on the object, found once when it was built
  };
  struct Pool {
    const eng::Template* recipe = nullptr;
    std::vector<Kept> pieces;
    bool lent = false;
  };
  Pool& PoolOf(const eng::Template& recipe);

  std::vector<Pool> pools_;
};
