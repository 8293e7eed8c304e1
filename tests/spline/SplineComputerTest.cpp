// The path curve: straight runs, rounded corners, projection, lengths and awkward point lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/spline/SplineComputer.h"
#include "spline/TrackFixture.h"
#include "support/Harness.h"

using namespace eng;

namespace {

class Path : public test::Harness {
 protected:
  SplineComputer* MakePath(const std::vector<SplinePoint>& points) {
    auto* c = GameObject::Create("path")->AddComponent<SplineComputer>();
    c->SetPoints(points);
    c->RebuildImmediate();
    return c;
  }
  // Three runs (forward 22, left 44, forward 33) with corners rounded 4 units out.
  test::TrackShape track = test::MakeTrack({22, 44, 33}, 4.0f);
};

float DistanceToLine(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 d = (b - a).normalized();
  return (p - a - d * Vector3::Dot(p - a, d)).magnitude();
}

TEST_F(Path, StraightRunsStayStraightBetweenCorners) {
  SplineComputer* path = MakePath(track.points);
  // Each run lies between the C of the corner before it (or the start) and the A after it.
  std::vector<std::pair<int, int>> runs = {{0, track.IndexOfA(1)},
                                           {track.IndexOfC(1), track.IndexOfA(2)},
                                           {track.IndexOfC(2), path->pointCount() - 1}};
  for (auto [from, to] : runs) {
    Vector3 a = path->GetPoint(from).position, b = path->GetPoint(to).position;
    double p0 = path->GetPointPercent(from), p1 = path->GetPointPercent(to);
    for (int i = 0; i <= 200; ++i) {
      SplineSample s = path->Evaluate(p0 + (p1 - p0) * i / 200.0);
      ASSERT_LT(DistanceToLine(s.position, a, b), 1e-4f) << "run " << from << ".." << to << " at step " << i;
      ASSERT_GT(Vector3::Dot(s.forward, (b - a).normalized()), 1.0f - 1e-6f);
    }
  }
}

TEST_F(Path, ACornerTurnsBetweenItsRoundingPointsAAndC) {
  SplineComputer* path = MakePath(track.points);
  // Corner 1 turns from +z to -x at M = (0, 0, 22): A = (0, 0, 18), C = (-4, 0, 22).
  Vector3 a = path->GetPoint(track.IndexOfA(1)).position, m = path->GetPoint(track.IndexOfM(1)).position,
          c = path->GetPoint(track.IndexOfC(1)).position;
  EXPECT_EQ(a, (Vector3{0, 0, 18}));
  EXPECT_EQ(c, (Vector3{-4, 0, 22}));
  double pa = path->GetPointPercent(track.IndexOfA(1)), pc = path->GetPointPercent(track.IndexOfC(1));
  // The curve passes through the corner itself, so it swings a little wide of the two
  // straight lines there; the whole turn stays within the rounding distance of the corner.
  float widest = 0;
  for (int i = 0; i <= 100; ++i) {
    SplineSample s = path->Evaluate(pa + (pc - pa) * i / 100.0);
    EXPECT_LE(Vector3::Distance(s.position, m), 4.0f + 1e-4f);
    EXPECT_NEAR(s.position.y, 0.0f, 1e-6f);
    widest = std::max({widest, s.position.x - a.x, s.position.z - c.z});
  }
  EXPECT_LT(widest, 0.1f * 4.0f);
  EXPECT_EQ(path->Project(m).position, m);
  // It leaves A heading forward and arrives at C heading left.
  EXPECT_GT(Vector3::Dot(path->Evaluate(pa).forward, Vector3::forward()), 0.9999f);
  EXPECT_GT(Vector3::Dot(path->Evaluate(pc).forward, Vector3::left()), 0.9999f);
  // The point normal stays up on a flat path, square to the direction.
  EXPECT_EQ(path->Evaluate((pa + pc) / 2).up, Vector3::up());
}

TEST_F(Path, ProjectingAPointOfThePathGivesItsOwnPercent) {
  SplineComputer* path = MakePath(track.points);
  for (int i = 0; i <= 1000; ++i) {
    double p = i / 1000.0;
    SplineSample back = path->Project(path->Evaluate(p).position);
    ASSERT_NEAR(back.percent, p, 1e-4) << "at " << p;
  }
  for (int i = 0; i < path->pointCount(); ++i)
    EXPECT_NEAR(path->Project(path->GetPoint(i).position).percent, path->GetPointPercent(i), 1e-4) << "point " << i;
}

TEST_F(Path, ProjectionKeepsToItsRangeAndToZeroToOne) {
  SplineComputer* path = MakePath(track.points);
  Vector3 end = path->GetPoint(path->pointCount() - 1).position;
  struct Case {
    Vector3 point;
    double from, to, expected;
  };
  Case cases[] = {
      {end + Vector3{3, 3, 3}, 0, 1, 1.0},                // beyond the end: the end
      {Vector3{0, 5, -10}, 0, 1, 0.0},                    // behind the start: the start
      {path->Evaluate(0.8).position, 0.0, 0.5, 0.5},      // outside the range: its nearer end
      {path->Evaluate(0.2).position, 0.3, 0.9, 0.3},
      {path->Evaluate(0.6).position + Vector3{0, 2, 0}, 0.5, 0.7, 0.6},  // above the path
      {path->Evaluate(0.6).position, 0.7, 0.5, 0.6},      // a reversed range is read in order
  };
  for (const Case& c : cases) {
    SplineSample s = path->Project(c.point, c.from, c.to);
    EXPECT_NEAR(s.percent, c.expected, 1e-4) << c.point.x << "," << c.point.y << "," << c.point.z;
    EXPECT_GE(s.percent, 0.0);
    EXPECT_LE(s.percent, 1.0);
  }
}

TEST_F(Path, PercentIsAShareOfTheLength) {
  SplineComputer* line = MakePath({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 30}), SplinePoint({0, 0, 100})});
  EXPECT_NEAR(line->CalculateLength(), 100.0, 1e-6);
  EXPECT_NEAR(line->CalculateLength(0.25, 0.75), 50.0, 1e-6);
  EXPECT_EQ(line->Evaluate(0.25).position, (Vector3{0, 0, 25}));
  EXPECT_NEAR(line->GetPointPercent(1), 0.3, 1e-9);
  EXPECT_NEAR(line->Travel(0.1, 20.0), 0.3, 1e-9);
  EXPECT_EQ(line->Travel(0.9, 50.0), 1.0);

  SplineComputer* path = MakePath(track.points);
  // The rounded corners change the length of the corner-to-corner polyline only a little.
  double length = path->CalculateLength();
  EXPECT_NEAR(length, 22.0 + 44.0 + 33.0, 1.0);
  // The length table agrees with walking the curve in fine steps.
  double walked = 0;
  Vector3 prev = path->Evaluate(0).position;
  for (int i = 1; i <= 20000; ++i) {
    Vector3 p = path->Evaluate(i / 20000.0).position;
    walked += Vector3::Distance(prev, p);
    prev = p;
  }
  EXPECT_NEAR(walked, length, 1e-3);
}

TEST_F(Path, AwkwardPointListsGiveSaneSamples) {
  SplineComputer* empty = MakePath({});
  EXPECT_EQ(empty->Evaluate(0.5).position, Vector3::zero());
  EXPECT_EQ(empty->CalculateLength(), 0.0);

  SplineComputer* single = MakePath({SplinePoint({1, 2, 3})});
  EXPECT_EQ(single->Evaluate(0.7).position, (Vector3{1, 2, 3}));
  EXPECT_EQ(single->Project({5, 5, 5}).position, (Vector3{1, 2, 3}));

  // A repeated point and a zero normal must not produce NaNs or a frame out of square.
  SplinePoint odd({0, 0, 10});
  odd.normal = Vector3::zero();
  SplineComputer* repeated = MakePath({SplinePoint({0, 0, 0}), odd, odd, SplinePoint({10, 0, 10})});
  for (int i = 0; i <= 50; ++i) {
    SplineSample s = repeated->Evaluate(i / 50.0);
    ASSERT_FALSE(std::isnan(s.position.x) || std::isnan(s.forward.x) || std::isnan(s.up.y));
    EXPECT_NEAR(s.forward.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(s.forward, s.up), 0.0f, 1e-5f);
  }
  EXPECT_NEAR(repeated->CalculateLength(), 20.0, 0.5);
}

TEST_F(Path, PointsReadBackAsSetAndChangesRebuildOnTheirOwn) {
  SplineComputer* path = MakePath(track.points);
  SplinePoint p = path->GetPoint(3);
  EXPECT_EQ(p.position, (Vector3{0, 0, 22}));

  ClearLog();
  SplinePoint missing = path->GetPoint(99);
  EXPECT_EQ(missing.position, Vector3::zero());
  EXPECT_EQ(CountLog(LogLevel::Warning, "no point 99"), 1);

  auto before = path->version();
  path->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 10})});
  EXPECT_NEAR(path->CalculateLength(), 10.0, 1e-6);  // no explicit rebuild needed
  EXPECT_NE(path->version(), before);
}

TEST_F(Path, NormalsAreCarriedAndSquaredToTheDirection) {
  SplinePoint a({0, 0, 0}), b({0, 0, 10});
  a.normal = b.normal = Vector3{1, 1, 0}.normalized();  // banked 45 degrees to the right
  SplineComputer* path = MakePath({a, b});
  SplineSample s = path->Evaluate(0.5);
  EXPECT_EQ(s.up, (Vector3{1, 1, 0}.normalized()));
  EXPECT_EQ(s.right(), (Vector3{1, -1, 0}.normalized()));
  EXPECT_EQ(s.rotation() * Vector3::up(), s.up);
  EXPECT_EQ(s.rotation() * Vector3::forward(), s.forward);
}

}  // namespace
