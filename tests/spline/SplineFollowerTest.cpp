// The follower: constant speed in game time, facing, the end event, and what Update sees.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/spline/SplineFollower.h"
#include "spline/TrackFixture.h"
#include "support/Harness.h"

using namespace eng;

namespace {

class Follower : public test::Harness {
 protected:
  SplineComputer* MakePath(const std::vector<SplinePoint>& points) {
    auto* c = GameObject::Create("path")->AddComponent<SplineComputer>();
    c->SetPoints(points);
    return c;
  }
  SplineFollower* MakeFollower(SplineComputer* path, float speed) {
    auto* f = GameObject::Create("rider")->AddComponent<SplineFollower>();
    f->spline = path;
    f->followSpeed = speed;
    return f;
  }
};

TEST_F(Follower, MovesAtItsSpeedAlongTheCurveInGameTime) {
  SplineComputer* path = MakePath(test::MakeTrack({22, 44, 33}, 4.0f).points);
  SplineFollower* f = MakeFollower(path, 7.5f);
  Step(120);  // two seconds
  EXPECT_NEAR(f->percent() * path->CalculateLength(), 15.0, 1e-3);

  // Through the first corner the distance along the curve still grows at the set speed.
  f->SetPercent(path->GetPointPercent(1));
  double start = f->percent();
  Step(60);
  EXPECT_NEAR((f->percent() - start) * path->CalculateLength(), 7.5, 1e-3);

  // Game time, not real time: half speed at a time scale of one half, nothing when paused.
  double before = f->percent();
  Time::timeScale = 0.5f;
  Step(60);
  EXPECT_NEAR((f->percent() - before) * path->CalculateLength(), 3.75, 1e-3);
  Time::timeScale = 0.0f;
  before = f->percent();
  Step(30);
  EXPECT_EQ(f->percent(), before);
}

TEST_F(Follower, FacesAlongTheCurveWithThePointNormalAsUp) {
  SplineComputer* path = MakePath(test::MakeTrack({22, 44, 33}, 4.0f).points);
  SplineFollower* f = MakeFollower(path, 10.0f);
  Transform& t = f->gameObject()->transform();
  for (int i = 0; i < 400; ++i) {
    Step();
    SplineSample s = path->Evaluate(f->percent());
    ASSERT_EQ(t.position(), s.position);
    ASSERT_GT(Vector3::Dot(t.forward(), s.forward), 0.99999f);
    ASSERT_GT(Vector3::Dot(t.up(), Vector3::up()), 0.99999f);
  }
  // On the second run the path heads left.
  f->SetPercent(0.5);
  EXPECT_GT(Vector3::Dot(t.forward(), Vector3::left()), 0.9999f);
}

TEST_F(Follower, FiresTheEndEventOnceOnEachArrival) {
  SplineComputer* path = MakePath({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 10})});
  SplineFollower* f = MakeFollower(path, 10.0f);
  std::vector<double> ends;
  f->onEndReached.AddListener([&](double p) { ends.push_back(p); });

  Step(59);
  EXPECT_TRUE(ends.empty());
  Step(120);  // arrives after one second, then sits at the end
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], 1.0);
  EXPECT_EQ(f->percent(), 1.0);
  EXPECT_EQ(f->gameObject()->transform().position(), (Vector3{0, 0, 10}));

  // Sent back (as a respawn does), it arrives, and tells, once more.
  f->SetPercent(0.5);
  Step(40);
  EXPECT_EQ(ends.size(), 2u);
  // Jumping straight to the end is not an arrival.
  f->SetPercent(0.2);
  f->SetPercent(1.0);
  Step(10);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(Follower, HoldsStillWhenNotFollowingButSetPercentStillPlacesIt) {
  SplineComputer* path = MakePath({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 10})});
  SplineFollower* f = MakeFollower(path, 10.0f);
  f->follow = false;
  Step(30);
  EXPECT_EQ(f->percent(), 0.0);
  EXPECT_EQ(f->gameObject()->transform().position(), Vector3::zero());  // placed at Start
  f->SetPercent(0.75);
  EXPECT_EQ(f->gameObject()->transform().position(), (Vector3{0, 0, 7.5f}));
  f->SetPercent(3.0);  // clamped
  EXPECT_EQ(f->percent(), 1.0);
  f->follow = true;
  Step(30);
  EXPECT_EQ(f->percent(), 1.0);
}

// Reads the follower in Update, as the player does.
class Reader : public Behaviour {
 public:
  SplineFollower* follower = nullptr;
  std::vector<double> seen;
  float maxMismatch = 0;
  void Update() override {
    seen.push_back(follower->percent());
    Vector3 expected = follower->spline->Evaluate(follower->percent()).position;
    maxMismatch = std::max(maxMismatch, Vector3::Distance(expected, follower->gameObject()->transform().position()));
  }
};

TEST_F(Follower, UpdateSeesAPercentThatMatchesThePlacementWhateverTheOrder) {
  SplineComputer* path = MakePath({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 60})});
  auto* early = GameObject::Create("early")->AddComponent<Reader>();  // updates before the follower exists
  SplineFollower* f = MakeFollower(path, 6.0f);
  auto* late = GameObject::Create("late")->AddComponent<Reader>();
  early->follower = late->follower = f;
  Step(30);
  EXPECT_EQ(early->seen, late->seen);
  EXPECT_EQ(early->maxMismatch, 0.0f);
  EXPECT_EQ(late->maxMismatch, 0.0f);
  EXPECT_EQ(early->seen.front(), 0.0);  // the first frame starts where it was put
}

TEST_F(Follower, WithoutAPathItStaysPut) {
  SplineFollower* f = MakeFollower(nullptr, 5.0f);
  f->gameObject()->transform().SetPosition({1, 2, 3});
  Step(10);
  EXPECT_EQ(f->gameObject()->transform().position(), (Vector3{1, 2, 3}));
  // A destroyed path reads as none.
  SplineComputer* path = MakePath({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 10})});
  f->spline = path;
  Step();
  Destroy(path->gameObject());
  Step(3);
  EXPECT_FALSE(f->spline);
}

}  // namespace
