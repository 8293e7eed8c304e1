// Lending the level's pooled pieces to a scene and taking them back when it unloads.
#include "level/KeptPieces.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace {

KeptPieces::Piece* PieceOf(const eng::GameObject& go) {
  for (const auto& b : go.behaviours())
    if (auto* piece = eng::As<KeptPieces::Piece>(b.get())) return piece;
  return nullptr;
}

}  // namespace

// Recipes are matched by address, not content, so two equal templates at different addresses get
// separate pools.
KeptPieces::Pool& KeptPieces::PoolOf(const eng::Template& recipe) {
  for (Pool& p : pools_)
    if (p.recipe == &recipe) return p;
  pools_.push_back({&recipe, {}, false});
  return pools_.back();
}

// Kept pieces go out first and new ones only fill the gap: with 400 kept and 600 asked for, 200
// are built. A negative count lends nothing.
std::vector<eng::GameObject*> KeptPieces::Lend(const eng::Template& recipe, int count) {
  Pool& pool = PoolOf(recipe);
  // A second loan before the scene unloads must not hand out the same pieces twice, so the pool
  // forgets the first batch and builds afresh.
  if (pool.lent) pool.pieces.clear();
  count = std::max(count, 0);
  std::vector<eng::GameObject*> out;
  out.reserve(static_cast<std::size_t>(count));
  for (const Kept& kept : pool.pieces)
    if (static_cast<int>(out.size()) < count) out.push_back(kept.object.get());
  if (static_cast<int>(out.size()) < count) {
    eng::BuildScope scope;
    while (static_cast<int>(out.size()) < count) {
      eng::GameObject* go = eng::Instantiate(recipe);
      go->SetActive(false);
      pool.pieces.push_back({go, PieceOf(*go)});
      out.push_back(go);
    }
  }
  pool.lent = true;
  return out;
}

// A pool not lent since the previous unload is destroyed, so unused pieces outlast one scene
// change at most. Lent pools are reset for the next loan.
void KeptPieces::OnSceneUnloading() {
  std::erase_if(pools_, [](Pool& pool) {
    if (pool.lent) return false;
    for (const Kept& kept : pool.pieces)
      if (kept.object) eng::World::Current().DestroyImmediate(kept.object.get());
    return true;
  });
  for (Pool& pool : pools_) {
    pool.lent = false;
    // The loop below dereferences every object, so lost pieces must go first; the next loan builds
    // replacements.
    std::erase_if(pool.pieces, [](const Kept& kept) { return !kept.object || kept.object->isPendingDestroy(); });
    // Last to first: a stack's pieces are the last children of their parent, so each comes
    // off the end of its parent's list.
    for (auto it = pool.pieces.rbegin(); it != pool.pieces.rend(); ++it) {
      eng::GameObject& go = *it->object;
      go.SetActive(false);
      if (go.transform().parent()) go.transform().SetParent(nullptr, false);
      eng::DontDestroyOnLoad(&go);
      if (it->piece) it->piece->Rest();
    }
  }
}

// A lent pool counts as 0, even if it holds more pieces than were asked for.
int KeptPieces::waiting(const eng::Template& recipe) const {
  for (const Pool& p : pools_)
    if (p.recipe == &recipe) return p.lent ? 0 : static_cast<int>(p.pieces.size());
  return 0;
}
