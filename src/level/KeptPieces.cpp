// Lending the level's pooled pieces to a scene and taking them back when it unloads.
#include "level/KeptPieces.h"

#include "platform/core/GameObject.h"

KeptPieces::Pool& KeptPieces::PoolOf(const eng::Template& recipe) {
  for (Pool& p : pools_)
    if (p.recipe == &recipe) return p;
  pools_.push_back({&recipe, nullptr, {}, false});
  return pools_.back();
}

std::vector<eng::GameObject*> KeptPieces::Lend(const eng::Template& recipe, int count, Rest rest) {
  Pool& pool = PoolOf(recipe);
  pool.rest = rest;
  if (pool.lent) pool.pieces.clear();
  std::vector<eng::GameObject*> out;
  out.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (const eng::Ref<eng::GameObject>& piece : pool.pieces)
    if (static_cast<int>(out.size()) < count) out.push_back(piece.get());
  if (static_cast<int>(out.size()) < count) {
    eng::BuildScope scope;
    while (static_cast<int>(out.size()) < count) {
      eng::GameObject* piece = eng::Instantiate(recipe);
      piece->SetActive(false);
      pool.pieces.emplace_back(piece);
      out.push_back(piece);
    }
  }
  pool.lent = true;
  return out;
}

void KeptPieces::OnSceneUnloading() {
  for (Pool& pool : pools_) {
    if (!pool.lent) continue;
    pool.lent = false;
    std::erase_if(pool.pieces, [](const eng::Ref<eng::GameObject>& piece) { return !piece || piece->isPendingDestroy(); });
    // Last to first: a stack's pieces are the last children of their parent, so each comes
    // off the end of its parent's list.
    for (auto it = pool.pieces.rbegin(); it != pool.pieces.rend(); ++it) {
      eng::GameObject& piece = **it;
      piece.SetActive(false);
      piece.transform().SetParent(nullptr, false);
      eng::DontDestroyOnLoad(&piece);
      if (pool.rest) pool.rest(piece);
    }
  }
}

int KeptPieces::waiting(const eng::Template& recipe) const {
  for (const Pool& p : pools_)
    if (p.recipe == &recipe) return p.lent ? 0 : static_cast<int>(p.pieces.size());
  return 0;
}
