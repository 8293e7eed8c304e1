// Corner points, rounding points and piece starts of the level path.
#include <gtest/gtest.h>

#include "level/LevelPath.h"

using eng::Vector3;

namespace {

// Expected points are worked out by hand from the arguments of LevelPath::Generate: the piece
// lengths, the gap at a corner, the rounding distance and the number of end pieces. Pieces run
// forward and left in turn, starting at the origin. Points are compared axis by axis within 1e-4,
// since they come from sums of floats.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(LevelPath, TwoPiecesRunForwardThenLeftWithGapsAtTheCorner) {
  const float d[] = {20, 30};
  LevelPath p = LevelPath::Generate(d, 2.0f, 4.0f, 3);
  ASSERT_EQ(p.mainPoints.size(), 3u);
  ExpectNear(p.mainPoints[0], {0, 0, 0});
  // The piece of 20 plus the gap of 2 before the corner.
  ExpectNear(p.mainPoints[1], {0, 0, 22});
  ExpectNear(p.mainPoints[2], {-41, 0, 22});  // 30 + 2 + 3 end pieces of 3
  ExpectNear(p.PieceStart(0, 2.0f), {0, 0, 0});
  // The second piece starts one gap past the corner, while the first starts at the origin with
  // none.
  ExpectNear(p.PieceStart(1, 2.0f), {-2, 0, 22});
  ExpectNear(p.PieceDirection(0).normalized(), Vector3::forward());
  ExpectNear(p.PieceDirection(1).normalized(), Vector3::left());
  // M0, B1, A1, M1, C1, D1, M2.
  ASSERT_EQ(p.allPoints.size(), 7u);
  ExpectNear(p.allPoints[0], p.mainPoints[0]);
  ExpectNear(p.allPoints[1], p.curvePoints[0]);
  ExpectNear(p.allPoints[2], p.curvePoints[1]);
  ExpectNear(p.allPoints[3], p.mainPoints[1]);
  ExpectNear(p.allPoints[4], p.curvePoints[2]);
  ExpectNear(p.allPoints[5], p.curvePoints[3]);
  ExpectNear(p.allPoints[6], p.mainPoints[2]);
}

TEST(LevelPath, CornerRoundingPointsSitBeforeAndAfterTheCorner) {
  const float d[] = {20, 30};
  LevelPath p = LevelPath::Generate(d, 2.0f, 4.0f, 3);
  ASSERT_EQ(p.curvePoints.size(), 4u);
  // The corner is at z = 22. A lies 4 before it, at 18, and B half a unit earlier, at 17.5; C and
  // D mirror them on the way out.
  ExpectNear(p.curvePoints[0], {0, 0, 17.5f});  // B
  ExpectNear(p.curvePoints[1], {0, 0, 18});     // A
  ExpectNear(p.curvePoints[2], {-4, 0, 22});    // C
  ExpectNear(p.curvePoints[3], {-4.5f, 0, 22}); // D
}

TEST(LevelPath, OnePieceHasNoGapsAndNoCorners) {
  const float d[] = {20};
  LevelPath p = LevelPath::Generate(d, 2.0f, 4.0f, 3);
  ASSERT_EQ(p.mainPoints.size(), 2u);
  // 20 plus three end pieces of 3.
  ExpectNear(p.mainPoints[1], {0, 0, 29});
  EXPECT_TRUE(p.curvePoints.empty());
  ASSERT_EQ(p.allPoints.size(), 2u);
}

TEST(LevelPath, AMiddleSegmentCarriesTwoGaps) {
  const float d[] = {10, 10, 10};
  LevelPath p = LevelPath::Generate(d, 2.0f, 1.0f, 3);
  ASSERT_EQ(p.mainPoints.size(), 4u);
  ExpectNear(p.mainPoints[1], {0, 0, 12});
  // A gap at both ends: 10 + 2 + 2 = 14.
  ExpectNear(p.mainPoints[2], {-14, 0, 12});
  ExpectNear(p.mainPoints[3], {-14, 0, 33});  // forward again: 10 + 2 + 9
  // Four main points and four rounding points at each of the two corners make 12.
  EXPECT_EQ(p.allPoints.size(), 5u * 3u - 3u);
}
