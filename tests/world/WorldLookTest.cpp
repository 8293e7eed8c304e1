// The world's look by level: zone colours, the backdrop with its fog and sky, the cloud ring.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/Values.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RawImage.h"
#include "support/Harness.h"
#include "ui_kit/UIGradient.h"
#include "world/CloudScript.h"
#include "world/EnvironmentScript.h"
#include "world/Zoning.h"

namespace test {
namespace {

using eng::Color;

// Settings and values the tests change, put back afterwards.
class WorldLook : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    // The order here is the index order TearDown reads back, so a new setting has to be added in
    // both places.
    saved_ = {Settings::zoningModulo, Settings::zoningSet, Settings::environment, Settings::environmentModulo,
              Settings::cloudCounts, Values::currentLevel};
    saved_fog_ = eng::RenderSettings::fogColor;
  }
  void TearDown() override {
    Settings::zoningModulo = saved_[0];
    Settings::zoningSet = saved_[1];
    Settings::environment = saved_[2];
    Settings::environmentModulo = saved_[3];
    Settings::cloudCounts = saved_[4];
    Values::currentLevel = saved_[5];
    // The fog colour is global like the settings, but as a Color it does not fit the list of ints
    // and is kept on its own.
    eng::RenderSettings::fogColor = saved_fog_;
    Harness::TearDown();
  }

 private:
  std::vector<int> saved_;
  Color saved_fog_;
};

Color Grey(float v) { return {v, v, v, 1}; }

// A set whose colour i has every channel at i / 10, so a colour names its scheme.
Zoning* MakeZoning(int schemes) {
  // Makes a Zoning with a single set of the given number of schemes and five fresh materials. The
  // materials start white, a colour no scheme of these small sets has, so a material that was not
  // recoloured shows up at once.
  auto* z = eng::GameObject::Create("Zoning")->AddComponent<Zoning>();
  Zoning::ZoneSets set{"test", {}};
  for (int i = 0; i < schemes; ++i) {
    const Color c = Grey(static_cast<float>(i) / 10.0f);
    // One colour for each of the five materials below; all are equal, so any of them tells which
    // scheme was applied.
    set.colors.push_back({c, c, c, c, c});
  }
  z->sets = {set};
  // Loops over addresses because the members themselves are assigned; a loop over copies would
  // leave them empty.
  for (eng::MaterialPtr* m : {&z->main, &z->mainOutline, &z->stickman, &z->ground, &z->groundTop})
    *m = eng::MakeMaterial("Toon", Color::white());
  return z;
}

TEST_F(WorldLook, ZonesChangeEveryFiveLevelsAndWrapRoundTheSet) {
  Zoning* z = MakeZoning(3);
  struct Case {
    int level, scheme;
  };
  // The scheme is level / 5 in whole numbers, modulo the 3 schemes: 14 / 5 = 2 gives scheme 2, 15
  // / 5 = 3 wraps to 0, 31 / 5 = 6 wraps to 0.
  for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{10, 2}, Case{14, 2}, Case{15, 0}, Case{31, 0}}) {
    Values::currentLevel = c.level;
    z->SetColor();
    const Color want = Grey(static_cast<float>(c.scheme) / 10.0f);
    for (const eng::MaterialPtr& m : {z->main, z->mainOutline, z->stickman, z->ground, z->groundTop})
      EXPECT_EQ(m->color, want) << "level " << c.level;
  }
}

TEST_F(WorldLook, ZonesAreAppliedBeforeTheFirstFrame) {
  Values::currentLevel = 7;
  Zoning* z = MakeZoning(3);
  // No SetColor call here: the component applies the zone itself in its first frame. Level 7 is in
  // scheme 1, hence the grey of 0.1.
  Step();
  EXPECT_EQ(z->ground->color, Grey(0.1f));
}

TEST_F(WorldLook, AZoneSetTheSceneDoesNotHaveLeavesTheColoursAndSaysSo) {
  Zoning* z = MakeZoning(2);
  // The scene has one set, so index 3 is out of range.
  Settings::zoningSet = 3;
  z->SetColor();
  EXPECT_EQ(z->main->color, Color::white());
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "Zoning"), 1);
  Settings::zoningSet = 0;
  // Now the set exists but has no colours. There is no scheme to wrap round to, so the materials
  // stay as they are.
  z->sets[0].colors.clear();
  z->SetColor();
  EXPECT_EQ(z->main->color, Color::white());
}

// A backdrop that marks itself with its name, so the test sees which one was made.
eng::Template Marker(std::string name) {
  // The build step is empty; the object made is known by its name alone, which Count looks for.
  return {name, [](eng::GameObject&) {}};
}

// Fixture for the environment object. It owns the templates, while each EnvironmentScript gets
// pointers to them, and it keeps one Sky object whose gradient the environments recolour. Open
// starts a scene at a level and Clear ends it, so one test can go through several levels.
class Backdrops : public WorldLook {
 protected:
  void SetUp() override {
    WorldLook::SetUp();
    // The lists are complete before Open takes addresses in them. Adding a template later could
    // move the elements and leave those pointers dangling.
    for (int i = 0; i < 5; ++i) sets_.push_back(Marker("Scenery " + std::to_string(i)));
    for (int i = 0; i < 2; ++i) shapes_.push_back(Marker("Shapes " + std::to_string(i)));
    water_ = Marker("Water");
    eng::BuildScope scope;
    eng::GameObject* sky = eng::GameObject::Create("Sky");
    sky->AddComponent<eng::RawImage>();
    gradient = sky->AddComponent<UIGradient>();
  }

  // A fresh scene's environment object for level, with the first n scenery sets.
  EnvironmentScript* Open(int level, int n) {
    // The level and the lists have to be in place before the Step below, whose first frame chooses
    // and makes the backdrop.
    Values::currentLevel = level;
    auto* env = eng::GameObject::Create("Environment")->AddComponent<EnvironmentScript>();
    env->water = &water_;
    for (int i = 0; i < n; ++i) {
      env->envGlide.push_back(&sets_[static_cast<std::size_t>(i)]);
      // Scenery and fog colour are matched by index, so both lists grow together; fog of i / 10
      // tells which set was used.
      env->envGlideColor.push_back(Grey(static_cast<float>(i) / 10.0f));
    }
    for (const eng::Template& t : shapes_) env->envPrimitives.push_back(&t);
    Step();
    return env;
  }
  // Looks at root objects alone, by exact name. Backdrops stand at the root, but water is made as
  // a child of its environment and is checked there instead.
  int Count(const std::string& name) {
    int n = 0;
    for (eng::Transform* t : world().rootTransforms()) n += t->gameObject()->name == name;
    return n;
  }
  void Clear() {
    // Works on a copy of the root list, as destroying objects may change the real one during the
    // loop. Sky stays because gradient points into it.
    for (eng::Transform* t : std::vector<eng::Transform*>(world().rootTransforms()))
      if (t->gameObject()->name != "Sky") eng::Destroy(t->gameObject());
    Step();
  }

  UIGradient* gradient = nullptr;

 private:
  std::vector<eng::Template> sets_, shapes_;
  eng::Template water_;
};

TEST_F(Backdrops, SceneryStepsEveryThreeLevelsWithItsFogAndTheSkyOfItsSet) {
  using Sky = UIGradient::SkyColor;
  struct Case {
    int level, set;
    Sky sky;
  };
  // Three sets: the first three skies, then round again.
  for (Case c : {Case{0, 0, Sky::blue}, Case{2, 0, Sky::blue}, Case{3, 1, Sky::purple}, Case{5, 1, Sky::purple},
                 Case{6, 2, Sky::orange}, Case{8, 2, Sky::orange}, Case{9, 0, Sky::blue}, Case{11, 0, Sky::blue}}) {
    // Red is expected for none of the cases, so a sky that was not set cannot pass.
    gradient->skyColor = Sky::red;
    Open(c.level, 3);
    EXPECT_EQ(Count("Scenery " + std::to_string(c.set)), 1) << "level " << c.level;
    EXPECT_EQ(eng::RenderSettings::fogColor, Grey(static_cast<float>(c.set) / 10.0f)) << "level " << c.level;
    EXPECT_EQ(gradient->skyColor, c.sky) << "level " << c.level;
    Clear();
  }
}

TEST_F(Backdrops, TheFourthSetHasABlueSkyAndLaterSetsKeepTheSkyTheyFind) {
  gradient->skyColor = UIGradient::SkyColor::red;
  // Level 9 gives index 3, the fourth of five sets.
  Open(9, 5);
  EXPECT_EQ(gradient->skyColor, UIGradient::SkyColor::blue);
  Clear();
  gradient->skyColor = UIGradient::SkyColor::green;
  // Level 12 gives index 4, which has no sky of its own, so the green set just above has to
  // survive.
  Open(12, 5);
  EXPECT_EQ(Count("Scenery 4"), 1);
  EXPECT_EQ(gradient->skyColor, UIGradient::SkyColor::green);
}

TEST_F(Backdrops, PrimitiveShapesAndNoneAreChosenBySetting) {
  // 3 selects the primitive shapes. They step with the level like the scenery: 3 / 3 = 1, the
  // second of the two shapes.
  Settings::environment = 3;
  Open(3, 4);
  EXPECT_EQ(Count("Shapes 1"), 1);
  EXPECT_EQ(Count("Scenery 1"), 0);
  Clear();
  Settings::environment = 0;
  // Read after the first Open, so the comparison below shows that an environment of 0 leaves the
  // fog alone as well.
  const Color fog = eng::RenderSettings::fogColor;
  Open(3, 4);
  EXPECT_EQ(Count("Shapes 1") + Count("Scenery 1") + Count("Water"), 0);
  EXPECT_EQ(eng::RenderSettings::fogColor, fog);
}

TEST_F(Backdrops, WaterIsMadeOnceAndLaterEnvironmentsLeaveIt) {
  Settings::environment = 1;
  EnvironmentScript* first = Open(0, 4);
  ASSERT_EQ(EnvironmentScript::scr, first);
  ASSERT_EQ(first->transform()->childCount(), 1);
  EXPECT_EQ(first->transform()->GetChild(0)->gameObject()->name, "Water");
  // Opened without Clear, so the first environment is still there. The newcomer neither takes over
  // scr nor makes water of its own.
  EnvironmentScript* second = Open(5, 4);
  EXPECT_EQ(EnvironmentScript::scr, first);
  EXPECT_EQ(second->transform()->childCount(), 0);
}

TEST_F(Backdrops, NoScenerySetsMakeNothing) {
  // With an empty list there is nothing to wrap the index round, so this must end without a pick.
  Open(4, 0);
  EXPECT_EQ(Count("Scenery 0"), 0);
}

class Clouds : public WorldLook {
 protected:
  // Made as a scene makes it: the clouds are scattered when the build is done.
  CloudScript* Ring() {
    eng::BuildScope scope;
    auto* c = eng::GameObject::Create("Clouds")->AddComponent<CloudScript>();
    // Set while the scope is open: the clouds are scattered when it closes on return, and they
    // need the template by then.
    c->prefCloud = {&cloud_};
    return c;
  }
  // Held by the fixture because the ring keeps a pointer to it.
  eng::Template cloud_{"Cloud", [](eng::GameObject&) {}};
};

TEST_F(Clouds, CloudsNearTheMiddleAreMadeButLeftInactiveAndTheRestFaceTheMiddle) {
  // A fixed seed gives the same scatter on each run, so the hidden count cannot vary.
  eng::Random::InitState(7);
  Settings::cloudCounts = 400;
  CloudScript* ring = Ring();
  ASSERT_EQ(ring->tr->childCount(), 400);
  int hidden = 0;
  for (int i = 0; i < ring->tr->childCount(); ++i) {
    eng::Transform* t = ring->tr->GetChild(i);
    const eng::Vector3 p = t->localPosition();
    // The hidden zone is a diamond, not a circle, with 400 / 3 = 133.3 as its limit. A cloud at
    // (100, 30) sums to 130 and is hidden; one at (100, 40) sums to 140 and shows.
    const bool near = std::fabs(p.x) + std::fabs(p.z) <= 400.0f / 3.0f;
    EXPECT_EQ(t->gameObject()->activeSelf(), !near);
    hidden += near;
    EXPECT_EQ(t->gameObject()->layer, 8);
    EXPECT_GE(p.y, 5.0f);
    EXPECT_LE(p.y, 20.0f);
    EXPECT_LE(eng::Vector2(p.x, p.z).magnitude(), 400.0f + 1e-3f);
    const eng::Vector3 s = t->localScale();
    // Clouds are a quarter wider than high, with the height drawn between 0.08 and 0.1.
    EXPECT_NEAR(s.x, 1.25f * s.y, 1e-5f);
    EXPECT_GE(s.y, 0.08f - 1e-6f);
    EXPECT_LE(s.y, 0.1f + 1e-6f);
    // Facing the middle: its forward points from it to the ring's centre.
    const eng::Vector3 toMiddle = (ring->tr->position() - t->position()).normalized();
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(eng::Vector3::Dot(t->forward(), toMiddle), 0.999f);
  }
  // Both kinds must occur, or the active check in the loop would have tested just one side of the
  // limit.
  EXPECT_GT(hidden, 0);
  EXPECT_LT(hidden, 400);
}

TEST_F(Clouds, TheRingTurnsOneAndAHalfDegreesASecondAndASecondRingStandsDown) {
  Settings::cloudCounts = 10;
  CloudScript* ring = Ring();
  // 60 frames are one second.
  Step(60);
  EXPECT_NEAR(ring->tr->localEulerAngles().y, 1.5f, 0.05f);
  // The second ring gives way to the first: it switches itself off and scatters nothing, so the
  // scene keeps its ten clouds.
  CloudScript* again = Ring();
  Step();
  EXPECT_EQ(CloudScript::scr, ring);
  EXPECT_FALSE(again->enabled());
  EXPECT_EQ(again->transform()->childCount(), 0);
  EXPECT_EQ(ring->tr->childCount(), 10);
}

}  // namespace
}  // namespace test
