// Building a level: catalogue, pieces, path, end zone, stair pool, progress and the speed-up.
#include <gtest/gtest.h>

#include "content/LevelValues.h"
#include "level/AnimationBrick.h"
#include "level/ChestScript.h"
#include "platform/anim/Animator.h"
#include "platform/spline/SplineMesh.h"
#include "level/EndBlock.h"
#include "level/LevelFixture.h"
#include "level/LevelScript.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/spline/SplineComputer.h"

using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {

// Compares each axis by itself, so a failure tells which one is off. The tolerance absorbs float
// rounding from rotations and path arithmetic.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The object must carry a TextMesh itself; its children are not searched.
std::string Label(Transform* t) { return t->gameObject()->GetComponent<eng::TextMesh>()->text; }

// The end root's children: the ground pieces first, then the blocks.
std::vector<Transform*> EndChildren(GameManager* gm, const char* name) {
  // The end root is found by climbing from the chest, which hangs under the top block. Without a
  // chest the result is empty, so callers check the size before they index. Only direct children
  // count, in child order, so index 0 is the first one placed.
  std::vector<Transform*> out;
  Transform* end = gm->chestTemp ? gm->chestTemp->root() : nullptr;
  if (!end) return out;
  for (Transform* c : end->children())
    if (c->gameObject()->name == name) out.push_back(c);
  return out;
}

}  // namespace

TEST(GameManagerCatalogue, CountersPastTheCatalogueRepeatFromLevelWiederholen) {
  struct Case {
    int counter, entry;
  };
  // With 29 entries and repeat point 10, a counter past the end is taken modulo 29 and raised to
  // at least 10. So 31 gives 2 and becomes 10, 40 gives 11, 57 gives 28, and 58 gives 0 and
  // becomes 10. Entry 10 therefore comes up for eleven counters in a row, 29 to 39.
  const Case cases[] = {{0, 0}, {28, 28}, {29, 10}, {31, 10}, {39, 10}, {40, 11}, {57, 28}, {58, 10}, {68, 10}, {69, 11}};
  for (const Case& c : cases) EXPECT_EQ(GameManager::CatalogueIndex(c.counter, 29, 10), c.entry) << c.counter;
  // Out of the ordinary: a damaged save's negative counter, a repeat point past the end.
  EXPECT_EQ(GameManager::CatalogueIndex(-5, 29, 10), 0);
  // A repeat point of 35 is held to the last entry, 28.
  EXPECT_EQ(GameManager::CatalogueIndex(40, 29, 35), 28);
  // An empty catalogue has no entry to give, so the answer is -1 and must not be used as an index.
  EXPECT_EQ(GameManager::CatalogueIndex(3, 0, 10), -1);
  EXPECT_EQ(GameManager::LevelResourceName(3, 0), "Level/3_0");
  EXPECT_EQ(GameManager::LevelResourceName(12, 1), "Level/12_1");
}

// Adds nothing to the harness, which starts each test with an empty layout folder. Pieces and
// settings have to be in place before Build, because its first frame assembles the level.
class GameManagerTest : public test::LevelHarness {};

TEST_F(GameManagerTest, CounterZeroLoadsBothPiecesOfLayoutZeroAndEntryZero) {
  WritePiece("0_0", 20);
  WritePiece("0_1", 30);
  GameManager* gm = Build(0);
  EXPECT_EQ(gm->currentLevel, &gm->levels[0]);
  EXPECT_EQ(gm->l, 0);
  ASSERT_EQ(gm->currentLevel->prefabs.size(), 2u);
  // Comparing addresses works because loading the same name again returns the same template.
  EXPECT_EQ(gm->currentLevel->prefabs[0], eng::Resources::Load("Level/0_0"));
  EXPECT_EQ(gm->currentLevel->prefabs[1], eng::Resources::Load("Level/0_1"));
  EXPECT_EQ(CountLog(eng::LogLevel::Error), 0);
}

TEST_F(GameManagerTest, Counter31UsesEntry10WithThePiecesOfLayout2) {
  WritePiece("2_0", 20);
  WritePiece("2_1", 25);
  // A decoy: if the catalogue entry also chose the files, the level would have this one piece of
  // 40 instead of the two of layout 31 % 29 = 2.
  WritePiece("10_0", 40);
  GameManager* gm = Build(31);
  EXPECT_EQ(gm->currentLevel, &gm->levels[10]);
  EXPECT_EQ(gm->l, 2);
  ASSERT_EQ(gm->pieces.size(), 2u);
  EXPECT_FLOAT_EQ(gm->pieces[1]->GetComponent<LevelScript>()->distance, 25);
  // The number of end blocks follows the catalogue entry, not the layout.
  EXPECT_EQ(gm->endBlocks.size(), static_cast<std::size_t>(gm->levels[10].endCubes));
}

TEST_F(GameManagerTest, ALayoutWithOnlyItsSecondPieceHasThatOnePiece) {
  WritePiece("5_1", 33);
  GameManager* gm = Build(5);
  ASSERT_EQ(gm->currentLevel->prefabs.size(), 1u);
  EXPECT_EQ(gm->currentLevel->prefabs[0], eng::Resources::Load("Level/5_1"));
  ASSERT_EQ(gm->mainPoints.size(), 2u);
  // The piece's 33 units plus 9 of end ground make 42.
  ExpectNear(gm->mainPoints[1].position, {0, 0, 42});
}

TEST_F(GameManagerTest, WithoutItsFilesALevelPlaysItsFallbackPieceAndABadFileSaysWhich) {
  // The object has a kind but no position, so the file parses as JSON and fails on its content.
  std::ofstream(folder_ / "7_0.json") << R"({"version": 1, "distance": 20, "height": 0, "objects": [{"kind": "ground"}]})";
  GameManager* gm = Build(7);
  ASSERT_EQ(gm->pieces.size(), 1u);
  EXPECT_EQ(gm->currentLevel->prefabs[0], &content::FallbackPieceTemplate());
  // The one error belongs to the bad 7_0; the absent 7_1 adds none.
  ASSERT_EQ(CountLog(eng::LogLevel::Error), 1);
  EXPECT_NE(log().back().text.find("7_0.json: objects[0].position: missing"), std::string::npos) << log().back().text;
  EXPECT_FALSE(gm->allPoints.empty());
}

TEST_F(GameManagerTest, TwoPiecesArePlacedAlongTheirSegments) {
  WritePiece("0_0", 20);
  WritePiece("0_1", 30);
  GameManager* gm = Build(0);
  ASSERT_EQ(gm->mainPoints.size(), 3u);
  // A corner adds 2 units on either side: 20 + 2 puts it at z 22. The second segment turns left
  // and runs 2 + 30 + 9 for the end ground, which is 41.
  ExpectNear(gm->mainPoints[1].position, {0, 0, 22});
  ExpectNear(gm->mainPoints[2].position, {-41, 0, 22});
  ExpectNear(gm->pieces[0]->transform().position(), {0, 0, 0});
  ExpectNear(gm->pieces[0]->transform().forward(), Vector3::forward());
  // The second piece starts 2 units past the corner, clear of the curve.
  ExpectNear(gm->pieces[1]->transform().position(), {-2, 0, 22});
  ExpectNear(gm->pieces[1]->transform().forward(), Vector3::left());
  // M0, B, A, M1, C, D, M2 and the end point over the top block.
  ASSERT_EQ(gm->allPoints.size(), 8u);
  const eng::SplinePoint& b = gm->allPoints[1];
  // The helper point lies 2.5 * 1.125 = 2.8125 before the corner, at z 19.1875. In the level's own
  // list it keeps size 0 and a clear colour, unlike the corner, which has size 1 and white.
  ExpectNear(b.position, {0, 0, 22 - 2.5f * 1.125f});
  EXPECT_EQ(b.size, 0.0f);
  EXPECT_TRUE(b.color == eng::Color::clear());
  EXPECT_EQ(gm->mainPoints[1].size, 1.0f);
  EXPECT_TRUE(gm->mainPoints[1].color == eng::Color::white());
  // The spline got every point with size 1 and an up normal.
  EXPECT_EQ(gm->splineComputer->pointCount(), 8);
  EXPECT_EQ(gm->splineComputer->GetPoint(1).size, 1.0f);
  EXPECT_TRUE(gm->splineComputer->GetPoint(7).normal == Vector3::up());
  // One corner: its body and its top.
  EXPECT_EQ(gm->splineMesh->GetChannelCount(), 2);
  EXPECT_EQ(gm->splineMesh->GetChannel(0).name, "Curve 0");
  // The top uses a channel of its own, lifted by 0.25 over the body.
  EXPECT_TRUE(gm->splineMesh->GetChannel(1).GetMesh(0).offset == Vector3(0, 0.25f, 0));
  EXPECT_LT(gm->splineMesh->GetChannel(0).clipFrom, gm->splineMesh->GetChannel(0).clipTo);
}

TEST_F(GameManagerTest, TheStairPoolHas600StepsAndItsIndexWraps) {
  WritePiece("0_0", 20);
  GameManager* gm = Build(0);
  ASSERT_EQ(gm->stairs.size(), 600u);
  for (GameObject* s : gm->stairs) EXPECT_FALSE(s->activeSelf());
  // 599 is the last valid index of the 600 steps, so one more has to land on 0.
  gm->SetCurrentStair(599);
  EXPECT_EQ(gm->currentStair(), 599);
  gm->SetCurrentStair(gm->currentStair() + 1);
  EXPECT_EQ(gm->currentStair(), 0);
}

TEST_F(GameManagerTest, TheEndZoneStandsAtTheLastCornerWithLabelsMaterialsAndTheChest) {
  WritePiece("0_0", 20);
  GameManager* gm = nullptr;
  {
    // Build cannot be used here: the block count and the materials must change after CreateLevel
    // but before the first Step, which puts the end zone together.
    Values::currentLevel = 0;
    follower_ = content::CreateRunner();
    gm = content::CreateLevel({follower_});
    gm->levels[0].endCubes = 5;
    gm->endCubeMaterial.resize(2);
    Step();
  }
  // Three ground pieces on the last 9 units, the finish line on the first only.
  std::vector<Transform*> ground = EndChildren(gm, "EndGround");
  ASSERT_EQ(ground.size(), 3u);
  // Three pieces of 3 units fill z -9 to 0 before the corner, so their centres are at -7.5, -4.5
  // and -1.5.
  ExpectNear(ground[0]->localPosition(), {0, 0.5f, -7.5f});
  ExpectNear(ground[1]->localPosition(), {0, 0.5f, -4.5f});
  ExpectNear(ground[2]->localPosition(), {0, 0.5f, -1.5f});
  EXPECT_TRUE(ground[0]->GetChild(2)->gameObject()->activeSelf());
  EXPECT_FALSE(ground[0]->GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(ground[1]->GetChild(2)->gameObject()->activeSelf());

  std::vector<Transform*> blocks = EndChildren(gm, "EndBlock");
  ASSERT_EQ(blocks.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    Transform* b = blocks[static_cast<std::size_t>(i)];
    // Every block sits 3 higher and 3 further than the one before. The fifth, i = 4, is at y 11
    // and z 13.5.
    ExpectNear(b->localPosition(), {0, -1.0f + 3.0f * i, 1.5f + 3.0f * i});
    EXPECT_EQ(b->gameObject()->GetComponent<EndBlock>()->multiplicator, i + 1);
    const std::string label = std::to_string(i + 1) + "x";
    EXPECT_EQ(Label(b->GetChild(0)->GetChild(0)), label);
    EXPECT_EQ(Label(b->GetChild(0)->GetChild(1)), label);
    // Blocks 1, 3, 5 take material 0, blocks 2 and 4 material 1.
    auto* r = b->GetChild(2)->gameObject()->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), gm->endCubeMaterial[static_cast<std::size_t>(i % 2)]);
    // Only the topmost block carries EndTop, so the tag depends on the block count and not on a
    // fixed index.
    EXPECT_EQ(b->GetChild(2)->gameObject()->tag, i == 4 ? "EndTop" : "end");
  }
  // The first block shows its board instead of the face label.
  EXPECT_TRUE(blocks[0]->GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(blocks[0]->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(Label(blocks[0]->GetChild(1)->GetChild(1)), "1x");
  EXPECT_FALSE(blocks[1]->GetChild(1)->gameObject()->activeSelf());
  // The chest on the top block, turned to face the runner.
  ASSERT_NE(gm->chestTemp, nullptr);
  // As a child of the top block the chest moves, hides and appears with it.
  EXPECT_EQ(gm->chestTemp->parent(), blocks[4]);
  ExpectNear(gm->chestTemp->localPosition(), {0, 2, 1.25f});
  EXPECT_TRUE(gm->chestTemp->localRotation() == eng::Quaternion::Euler(0, 180, 0));
  // The path ends over the top block, level with the last corner.
  const Vector3 top = blocks[4]->position();
  // The height is 0 and not the block's own, so the path stays flat past the corner. With a single
  // piece there are no curve points, which leaves the start, the last corner and this end.
  ExpectNear(gm->allPoints.back().position, {top.x, 0, top.z});
  EXPECT_EQ(gm->allPoints.size(), 3u);
}

TEST_F(GameManagerTest, SeparateFinishLinesStandBesideTheFirstEndGroundPiece) {
  // Has to be set before Build; the harness's settings guard puts it back afterwards.
  Settings::activateZielGround = false;
  WritePiece("0_0", 20);
  GameManager* gm = Build(0);
  std::vector<Transform*> posts = EndChildren(gm, "Ziellinie");
  ASSERT_EQ(posts.size(), 2u);
  // Both posts share the z of the first ground piece, -7.5, at 7.5 to either side. The line built
  // into the ground pieces must then stay hidden, or there would be two.
  ExpectNear(posts[0]->localPosition(), {-7.5f, 0.5f, -7.5f});
  ExpectNear(posts[1]->localPosition(), {7.5f, 0.5f, -7.5f});
  for (Transform* g : EndChildren(gm, "EndGround")) EXPECT_FALSE(g->GetChild(2)->gameObject()->activeSelf());
}

// A straight single piece of 45 with five blocks puts the last corner at 0.8 of the path.
class ProgressTest : public test::LevelHarness {
 protected:
  // Sets the block count before the first Step, as the layout of the end zone depends on it. The
  // corner is at 45 + 9 = 54 and the top block 13.5 further, at 67.5, and 54 / 67.5 = 0.8.
  GameManager* BuildStraight() {
    WritePiece("0_0", 45);
    Values::currentLevel = 0;
    follower_ = content::CreateRunner();
    GameManager* gm = content::CreateLevel({follower_});
    gm->levels[0].endCubes = 5;
    Step();
    follower_->followSpeed = 0;  // the test moves it
    return gm;
  }
};

TEST_F(ProgressTest, ProgressRunsToTheLastCornerAndRevealsTheBlocksFromThreeQuarters) {
  GameManager* gm = BuildStraight();
  const double corner = gm->splineComputer->Project(gm->mainPoints.back().position).percent;
  ASSERT_NEAR(corner, 0.8, 1e-4);
  gm->StartGame();
  // Zeroed again after StartGame, so the follower stays exactly where SetPercent puts it.
  follower_->followSpeed = 0;
  follower_->SetPercent(0.6);
  ASSERT_EQ(gm->endBlocks.size(), 5u);
  Step();
  // The bar measures against the corner and not the whole path: 0.6 / 0.8 = 0.75, which is also
  // where the reveal begins.
  EXPECT_NEAR(Values::fillBar, 0.75f, 1e-4f);
  EXPECT_TRUE(gm->activated);
  // endBlocks holds the blocks still waiting and shrinks with each reveal. One goes every 15
  // frames, so the other four go at frames 15, 30, 45 and 60 after the first; 59 frames leave one.
  EXPECT_EQ(gm->endBlocks.size(), 4u);  // the first block shows in this frame
  Step(59);                              // 59 more frames: 1.0 s after the first reveal
  EXPECT_EQ(gm->endBlocks.size(), 1u);
  Step();
  EXPECT_TRUE(gm->endBlocks.empty());
}

TEST_F(ProgressTest, PastTheLastCornerTheBarIsFullAndTheRunSpeedsUp) {
  GameManager* gm = BuildStraight();
  gm->StartGame();
  follower_->followSpeed = 0;
  follower_->SetPercent(0.85);
  Step();
  // 0.85 / 0.8 would be more than 1, so the bar is held at full.
  EXPECT_EQ(Values::fillBar, 1.0f);
  EXPECT_TRUE(gm->reachEnd);
  // Put down past the reveal point in one jump, it still finds the blocks going up.
  EXPECT_TRUE(gm->activated);
  EXPECT_EQ(gm->endBlocks.size(), 4u);
  // The starting speed, against which the growing followerSpeed is measured.
  const float base = gm->_followerSpeed;
  // With the Step above this makes 120 frames, two seconds at 60 a second, by which time both
  // speeds are at 2.5 times their start.
  Step(119);  // two seconds of real time in all
  EXPECT_NEAR(gm->followerSpeed, 2.5f * base, 0.01f * base);
  EXPECT_NEAR(gm->upSpeed, 2.5f * gm->_upSpeed, 0.01f * gm->_upSpeed);
  // It keeps speeding up after the follower stops.
  follower_->follow = false;
  float before = gm->followerSpeed;
  Step();
  EXPECT_GT(gm->followerSpeed, before);
}

TEST_F(GameManagerTest, GravityIsScaledOncePerProcessAndTheRunSpeedsOnEveryLoad) {
  WritePiece("0_0", 20);
  Settings::speed = 2.0f;
  // The harness sets this flag to keep gravity untouched; clearing it lets the first load scale
  // gravity.
  GameManager::once = false;
  const Vector3 gravity = eng::Physics::gravity();
  eng::SceneManager::Register(1, "Game", [this] {
    follower_ = content::CreateRunner();
    content::CreateLevel({follower_});
  });
  // Three loads tell the two rules apart. Scaling gravity on each load would end at 2 * 2 * 2 = 8
  // times, while the run speeds start afresh with every new GameManager and must be doubled each
  // time.
  for (int load = 0; load < 3; ++load) {
    world().LoadSceneNow(1);
    Step();
    ASSERT_NE(GameManager::scr, nullptr);
    EXPECT_FLOAT_EQ(GameManager::scr->followerSpeed, 2.0f * content::GameLevelValues().followerSpeed);
    EXPECT_FLOAT_EQ(GameManager::scr->buildDirection.y, 2.0f * content::GameLevelValues().buildDirection.y);
  }
  EXPECT_FLOAT_EQ(eng::Physics::gravity().y, 2.0f * gravity.y);
  // Gravity is shared by the whole process and the settings guard does not cover it, so later
  // tests would otherwise run with the doubled value.
  eng::Physics::SetGravity(gravity);
  eng::SceneManager::ClearRegistry();
}

TEST_F(GameManagerTest, LeavingTheSceneClearsTheInstanceAndTheCounters) {
  WritePiece("0_0", 20);
  GameManager* gm = Build(0);
  gm->RefreshBricks(7);
  // The counters are static and outlive the object, so a value left here would carry over into the
  // next level.
  GameManager::collectedGems = 4;
  eng::World::Current().DestroyImmediate(gm->gameObject());
  EXPECT_EQ(GameManager::scr, nullptr);
  EXPECT_EQ(GameManager::brickCount, 0);
  EXPECT_EQ(GameManager::collectedGems, 0);
}

TEST_F(GameManagerTest, TheBlocksRevealBottomFirstAndGrowIn) {
  WritePiece("0_0", 20);
  GameManager* gm = Build(0);
  std::vector<Transform*> blocks = EndChildren(gm, "EndBlock");
  ASSERT_GE(blocks.size(), 2u);
  for (Transform* b : blocks) EXPECT_FALSE(b->gameObject()->activeSelf());
  gm->ActivateEnd();
  EXPECT_TRUE(blocks[0]->gameObject()->activeSelf());
  EXPECT_FALSE(blocks[1]->gameObject()->activeSelf());
  // The block is already active but starts at scale zero and grows from there.
  ExpectNear(blocks[0]->localScale(), Vector3::zero());
  // 15 frames are a quarter of a second, the gap between two reveals.
  Step(15);
  EXPECT_TRUE(blocks[1]->gameObject()->activeSelf());
  auto* grow = blocks[0]->gameObject()->GetComponent<AnimationBrick>();
  EXPECT_TRUE(StepUntil([&] { return !grow->growing(); }, 120));
  ExpectNear(blocks[0]->localScale(), Vector3::one());
  // A block shown a second time rises from 20 below.
  auto* eb = blocks[0]->gameObject()->GetComponent<EndBlock>();
  // Taken once the block has grown in and before it is switched off, as the place it has to come
  // back to.
  const Vector3 rest = blocks[0]->localPosition();
  blocks[0]->gameObject()->SetActive(false);
  blocks[0]->gameObject()->SetActive(true);
  EXPECT_TRUE(eb->rising());
  EXPECT_NEAR(blocks[0]->localPosition().y, rest.y - 20.0f, 1e-3f);
  // The 300 frames are an upper bound for the wait, not the expected length of the rise.
  EXPECT_TRUE(StepUntil([&] { return !eb->rising(); }, 300));
  ExpectNear(blocks[0]->localPosition(), rest);
}

TEST_F(GameManagerTest, TheChestShowsAndBurstsTheCurrencyInUse) {
  for (bool gem : {true, false}) {
    // The currency is chosen before Build, and both values run so that each is seen shown and
    // hidden.
    Settings::gem = gem;
    WritePiece("0_0", 20);
    GameManager* gm = Build(0);
    // The chest rides the top block, so it wakes when that block appears.
    EXPECT_EQ(ChestScript::scr, nullptr);
    gm->ActivateEnd();
    // The remaining blocks need 15 frames each, and the chest appears with the last; two frames
    // are spare.
    Step(static_cast<int>(gm->endBlocks.size()) * 15 + 2);
    ChestScript* chest = ChestScript::scr;
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform(), gm->chestTemp);
    EXPECT_EQ(chest->gem->activeSelf(), gem);
    EXPECT_EQ(chest->coin->activeSelf(), !gem);
    chest->Open();
    EXPECT_EQ(chest->psGem->isPlaying(), gem);
    EXPECT_EQ(chest->psCoin->isPlaying(), !gem);
    EXPECT_TRUE(chest->animator->IsInState("Open"));
    eng::World::Current().DestroyImmediate(gm->gameObject());
    // The end zone does not hang under the GameManager, so it is destroyed separately. Otherwise
    // the first round's chest would still be there when the second expects ChestScript::scr to be
    // null.
    eng::World::Current().DestroyImmediate(chest->transform()->root()->gameObject());
  }
}
