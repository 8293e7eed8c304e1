// The paper run of a level: walls need the bricks found before them, gaps need holding.
#include <gtest/gtest.h>

#include "level/ClimbCheck.h"

using eng::Vector3;

namespace {

// One flat piece of ground, with whatever a test puts on it.
struct PieceBuilder {
  LevelLayout layout;

  explicit PieceBuilder(float distance) {
    layout.distance = distance;
    Box(LayoutKind::Ground, -8, distance + 0.5f, -9.5f, 0.5f);
  }
  PieceBuilder& Box(LayoutKind kind, float z0, float z1, float y0, float y1) {
    LayoutObject o;
    o.kind = kind;
    o.position = {0, (y0 + y1) / 2, (z0 + z1) / 2};
    o.size = {3, y1 - y0, z1 - z0};
    layout.objects.push_back(o);
    return *this;
  }
  PieceBuilder& Wall(float z, float height) { return Box(LayoutKind::Block, z, z + 1, 0.4f, 0.5f + height); }
  PieceBuilder& Bricks(float z, int count) {
    LayoutObject o;
    o.kind = LayoutKind::Brick;
    o.position = {0, 0.85f, z};
    o.count = count;
    o.step = {0, 0, 0.75f};
    layout.objects.push_back(o);
    return *this;
  }
  PieceBuilder& Pad(float z) {
    LayoutObject o;
    o.kind = LayoutKind::Trampoline;
    o.position = {0, 0.5f, z};
    layout.objects.push_back(o);
    return *this;
  }
  // Cuts the ground between z0 and z1 and puts a kill volume in the hole.
  PieceBuilder& Gap(float z0, float z1) {
    layout.objects.erase(layout.objects.begin());
    Box(LayoutKind::Ground, -8, z0, -9.5f, 0.5f);
    Box(LayoutKind::Ground, z1, layout.distance + 0.5f, -9.5f, 0.5f);
    return Box(LayoutKind::KillZone, z0 + 0.1f, z1 - 0.1f, -9, 0.2f);
  }
};

ClimbReport Check(const PieceBuilder& p, int endCubes = 5) {
  return ClimbCheck::Run(std::span<const LevelLayout>(&p.layout, 1), endCubes, ClimbModel{});
}

}  // namespace

TEST(ClimbCheck, AWallIsClimbedWithTheBricksCollectedJustBeforeIt) {
  ClimbReport r = Check(PieceBuilder(50).Bricks(6, 8).Wall(25, 1.5f));
  ASSERT_TRUE(r.passable) << r.failure;
  ASSERT_EQ(r.hazards.size(), 1u);
  EXPECT_EQ(r.hazards[0].bricksCarried, 8);
  // 1.5 high takes four steps of 0.45; pressing a moment early costs a step or two more.
  EXPECT_GE(r.hazards[0].bricksUsed, 4);
  EXPECT_LE(r.hazards[0].bricksUsed, 7);
  EXPECT_FALSE(r.hazards[0].tight);
  EXPECT_NE(r.hazards[0].what.find("block at 25.5"), std::string::npos) << r.hazards[0].what;
  EXPECT_EQ(r.bricksCollected, 8);
}

TEST(ClimbCheck, TooFewBricksBeforeAWallCannotBePlayed) {
  struct Case {
    PieceBuilder piece;
    const char* why;
  };
  Case cases[] = {
      {PieceBuilder(50).Bricks(6, 2).Wall(25, 1.5f), "only two bricks"},
      {PieceBuilder(50).Wall(25, 1.5f).Bricks(30, 10), "the bricks lie after the wall"},
      {PieceBuilder(50).Bricks(6, 20).Wall(8, 3.0f), "no room to climb: the wall right after the bricks"},
  };
  for (const Case& c : cases) {
    ClimbReport r = Check(c.piece);
    EXPECT_FALSE(r.passable) << c.why;
    EXPECT_NE(r.failure.find("block at"), std::string::npos) << c.why << ": " << r.failure;
  }
}

TEST(ClimbCheck, AGapIsCrossedByClimbingAndFallingOverIt) {
  ClimbReport r = Check(PieceBuilder(50).Bricks(6, 14).Gap(22, 30));
  ASSERT_TRUE(r.passable) << r.failure;
  ASSERT_EQ(r.hazards.size(), 1u);
  // Eight units: a staircase of four steps, then the fall carries the figure on over the rest.
  EXPECT_GE(r.hazards[0].bricksUsed, 4);
  EXPECT_LE(r.hazards[0].bricksUsed, 9);

  ClimbReport few = Check(PieceBuilder(50).Bricks(6, 2).Gap(22, 30));
  EXPECT_FALSE(few.passable);
  EXPECT_NE(few.failure.find("killZone"), std::string::npos) << few.failure;
}

TEST(ClimbCheck, ATrampolineThrowsTheFigureOverAWallNoStaircaseReaches) {
  PieceBuilder p(60);
  p.Pad(15).Box(LayoutKind::Block, 21.5f, 23.5f, 0.4f, 7.5f);
  ClimbReport r = Check(p);
  ASSERT_TRUE(r.passable) << r.failure;
  EXPECT_TRUE(r.hazards.empty());

  PieceBuilder noPad(60);
  noPad.Box(LayoutKind::Block, 21.5f, 23.5f, 0.4f, 7.5f);
  EXPECT_FALSE(Check(noPad).passable);
}

TEST(ClimbCheck, BricksLeftForTheEndReachHigherBlocks) {
  ClimbReport none = Check(PieceBuilder(30), 8);
  ASSERT_TRUE(none.passable) << none.failure;
  EXPECT_EQ(none.bestMultiplier, 1);  // runs straight onto the first block

  ClimbReport some = Check(PieceBuilder(30).Bricks(5, 30), 8);
  ASSERT_TRUE(some.passable) << some.failure;
  EXPECT_EQ(some.bricksAtEnd, 30);
  EXPECT_GE(some.bestMultiplier, 4);
  EXPECT_LE(some.bestMultiplier, 8);
}

TEST(ClimbCheck, ALevelWithoutGroundAtTheStartOrWithoutBlocksIsRefused) {
  PieceBuilder p(30);
  p.layout.objects.clear();
  EXPECT_EQ(Check(p).failure, "there is no ground where the figure starts");
  EXPECT_EQ(Check(PieceBuilder(30), 0).failure, "the end zone needs at least one block");
}
