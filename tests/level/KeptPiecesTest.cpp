// Pieces kept across scene loads: what comes back from an unloaded scene, and what does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level/KeptPieces.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/Harness.h"

using eng::GameObject;

namespace {

constexpr int kScene = 1;

// A piece's script: it counts its rests and can be left moved, as a level leaves a brick.
class Marker : public eng::Behaviour, public KeptPieces::Piece {
 public:
  int rests = 0;
  bool moved = false;
  void Rest() override {
    ++rests;
    moved = false;
  }
};

const eng::Template& Recipe() {
  static const eng::Template t{"Piece", [](GameObject& root) { root.AddComponent<Marker>(); }};
  return t;
}
const eng::Template& OtherRecipe() {
  static const eng::Template t{"Other", [](GameObject&) {}};
  return t;
}

class KeptPiecesTest : public test::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    eng::SceneManager::Register(kScene, "Pieces", [this] { Build(); });
  }
  void TearDown() override {
    eng::SceneManager::ClearRegistry();
    Harness::TearDown();
  }

  // A scene that borrows count pieces, parents them under an object of its own and uses them.
  void Build() {
    GameObject* holder = GameObject::Create("Holder");
    holders.emplace_back(holder);
    lent = KeptPieces::Of(world()).Lend(Recipe(), count);
    // As handed over: switched off, roots of their own, marked to survive.
    for (GameObject* piece : lent) {
      EXPECT_FALSE(piece->activeSelf());
      EXPECT_EQ(piece->transform().parent(), nullptr);
      seenAtRest.push_back(!piece->GetComponent<Marker>()->moved);
    }
    if (alsoOther) KeptPieces::Of(world()).Lend(OtherRecipe(), 2);
    for (GameObject* piece : lent) {
      piece->transform().SetParent(&holder->transform());
      piece->SetActive(true);
      piece->GetComponent<Marker>()->moved = true;
    }
  }
  void Load() {
    world().LoadSceneNow(kScene);
    Step();
  }

  int count = 3;
  bool alsoOther = false;
  std::vector<GameObject*> lent;
  std::vector<eng::Ref<GameObject>> holders;
  std::vector<bool> seenAtRest;
};

TEST_F(KeptPiecesTest, TheNextSceneGetsTheSamePiecesBackAtRestAndOutOfTheOldScene) {
  Load();
  const std::vector<GameObject*> first = lent;
  seenAtRest.clear();
  Load();
  EXPECT_EQ(lent, first);
  EXPECT_FALSE(holders[0]) << "the first scene's own object went with it";
  ASSERT_EQ(seenAtRest.size(), 3u);
  for (bool atRest : seenAtRest) EXPECT_TRUE(atRest);
  for (GameObject* piece : lent) {
    EXPECT_EQ(piece->GetComponent<Marker>()->rests, 1);
    EXPECT_EQ(piece->transform().parent(), &holders[1]->transform());
  }
  // A scene that needs more gets the kept ones first, then new ones.
  count = 5;
  Load();
  ASSERT_EQ(lent.size(), 5u);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), lent.begin()));
}

TEST_F(KeptPiecesTest, APieceDestroyedWhileOutIsBuiltAgainAndASecondLendGivesNewPieces) {
  Load();
  eng::Ref<GameObject> gone = lent[1];
  const GameObject* kept = lent[0];
  eng::Destroy(lent[1]);
  Step();
  ASSERT_FALSE(gone);
  Load();
  ASSERT_EQ(lent.size(), 3u);
  EXPECT_EQ(lent[0], kept);
  for (GameObject* piece : lent) EXPECT_TRUE(piece->alive());

  // Lent out already: a second borrower in the same scene does not get pieces in use.
  const std::vector<GameObject*> inUse = lent;
  const std::vector<GameObject*> more = KeptPieces::Of(world()).Lend(Recipe(), 3);
  for (GameObject* piece : more) EXPECT_EQ(std::count(inUse.begin(), inUse.end(), piece), 0);
}

TEST_F(KeptPiecesTest, PiecesOfATemplateTheLastSceneDidNotAskForGoForGood) {
  alsoOther = true;
  Load();
  EXPECT_EQ(KeptPieces::Of(world()).waiting(OtherRecipe()), 0);  // out with the scene
  alsoOther = false;
  Load();  // the first scene's "Other" pieces come back, unasked for by this one
  EXPECT_EQ(KeptPieces::Of(world()).waiting(OtherRecipe()), 2);
  Load();
  EXPECT_EQ(KeptPieces::Of(world()).waiting(OtherRecipe()), 0);
  int others = 0;
  for (eng::Transform* t : world().rootTransforms()) others += t->gameObject()->name == "Other";
  EXPECT_EQ(others, 0);
}

}  // namespace
