// A reload of the game scene on the steps and bricks the last load used: each back at rest,
// and none tied to the scene that went.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameSceneFixture.h"
#include "level/BrickScript.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/StairScript.h"

namespace test {
namespace {

using eng::GameObject;

class KeptPiecesScene : public GameSceneTest {};

TEST_F(KeptPiecesScene, ARetryUsesTheLastLoadsStepsAndBricksEachBackAtRest) {
  Open();
  GameManager* gm = GameManager::scr;
  ASSERT_TRUE(gm);
  // Mid-run: a staircase built and let go (its steps falling, their shrink queued), a stack
  // carried, and a few bricks thrown off as loose bodies.
  ASSERT_TRUE(Autoplay([&] { return PlayerScript::scr && PlayerScript::scr->standingSteps() >= 3; }, 1200));
  gm->RefreshBricks(20);
  Step(2);
  for (GameObject* step : gm->stairs)
    if (step->activeSelf()) step->GetComponent<StairScript>()->Fall(0.0f);
  for (int i = 0; i < 3; ++i) gm->bricks[static_cast<std::size_t>(i)]->GetComponent<BrickScript>()->DeactivateMe();
  Step(10);
  const std::set<GameObject*> steps(gm->stairs.begin(), gm->stairs.end());
  const std::set<GameObject*> bricks(gm->bricks.begin(), gm->bricks.end());
  const std::vector<eng::Vector3> restScale = [&] {
    std::vector<eng::Vector3> out;
    for (GameObject* brick : gm->bricks) out.push_back(brick->transform().localScale());
    return out;
  }();
  eng::Ref<GameObject> oldPlayer(PlayerScript::scr->gameObject());

  // Left mid-run, as the developer key does: the finger up, the run over.
  eng::Input::PointerUp({0, 0});
  SA::Hide::isGame = false;
  world().LoadSceneNow(content::kGameSceneIndex);
  Step();
  ASSERT_FALSE(oldPlayer);
  gm = GameManager::scr;
  ASSERT_TRUE(gm && gm->backPack);
  EXPECT_EQ(std::set<GameObject*>(gm->stairs.begin(), gm->stairs.end()), steps);
  EXPECT_EQ(std::set<GameObject*>(gm->bricks.begin(), gm->bricks.end()), bricks);
  for (GameObject* step : gm->stairs) {
    EXPECT_FALSE(step->activeSelf());
    EXPECT_EQ(step->transform().parent(), nullptr);
    auto* stair = step->GetComponent<StairScript>();
    EXPECT_FALSE(stair->fall);
    EXPECT_FALSE(stair->IsInvoking("Disable"));
    auto* rb = step->GetComponent<eng::Rigidbody>();
    EXPECT_FALSE(rb->useGravity);
    EXPECT_EQ(rb->velocity(), eng::Vector3::zero());
    EXPECT_EQ(step->transform().localScale(), eng::Vector3::one());
  }
  EXPECT_EQ(GameManager::brickCount, 0);
  for (std::size_t i = 0; i < gm->bricks.size(); ++i) {
    GameObject* brick = gm->bricks[i];
    EXPECT_FALSE(brick->activeSelf()) << i;
    EXPECT_EQ(brick->transform().parent(), gm->backPack) << i;
    EXPECT_EQ(brick->GetComponent<BrickScript>()->index, static_cast<int>(i));
    EXPECT_FALSE(brick->GetComponent<BrickScript>()->popping()) << i;
    EXPECT_TRUE(brick->GetComponent<eng::Collider>()->isTrigger) << i;
    auto* rb = brick->GetComponent<eng::Rigidbody>();
    EXPECT_TRUE(rb->isKinematic) << i;
    EXPECT_FALSE(rb->useGravity) << i;
    EXPECT_EQ(rb->velocity(), eng::Vector3::zero()) << i;
  }
  // Bricks that had popped to full size before are at it again; the thrown ones too.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(gm->bricks[static_cast<std::size_t>(i)]->transform().localScale(), restScale[19]) << i;

  // And the run on them is a run: the pieces carry and build as fresh ones do.
  content::Autopilot another;
  bool built = false;
  for (int i = 0; i < 1200 && !built; ++i) {
    Step();
    another.Step();
    built = PlayerScript::scr->standingSteps() >= 3;
  }
  EXPECT_TRUE(built);
  EXPECT_TRUE(gm->stairs[0]->activeInHierarchy());
}

}  // namespace
}  // namespace test
