// The world in the real game scene: zone colours on the track and the figure, the scenery of
// the level with its fog and sky, water and clouds that outlive a reload.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "content/LevelMaterials.h"
#include "content/world/Scenery.h"
#include "content/world/Zones.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSettings.h"
#include "player/StickmanScript.h"
#include "player/StickmanSkin.h"
#include "ui_kit/UIGradient.h"
#include "world/CloudScript.h"
#include "world/EnvironmentScript.h"

namespace test {
namespace {

// Opens the real game scene at chosen levels and checks what the level number selects: zone
// colours change every 5 levels, scenery every 3. OpenLevel stores the level before it opens the
// scene, because the scene is built from that value. Opening again within one test acts as a
// reload, so object pointers kept from before show whether something survived or was rebuilt. One
// test instead instantiates the backdrop templates directly and measures them.
class WorldScene : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // The setting is static and outlasts a test, so it is saved here and put back in TearDown.
    savedEnvironment_ = Settings::environment;
  }
  void TearDown() override {
    Settings::environment = savedEnvironment_;
    GameSceneTest::TearDown();
  }
  void OpenLevel(int level) {
    Values::currentLevel = level;
    Open();
  }
  // Counts roots by name whether active or not, so a hidden leftover is counted too. The
  // comparison adds 1 or 0.
  int Roots(const std::string& name) {
    int n = 0;
    for (eng::Transform* t : world().rootTransforms()) n += t->gameObject()->name == name;
    return n;
  }

 private:
  int savedEnvironment_ = 2;
};

// Levels are picked at the edges of zones: 0 and 4 share zone 0, 5 begins zone 1, 12 is in zone 2
// and 29 in zone 5. Level 30 gives 6, which wraps to zone 0 if there are exactly six.
TEST_F(WorldScene, TheTrackWallsAndShirtTakeTheColoursOfTheLevelsZone) {
  const auto zones = content::ZoneSets()[0].colors;
  ASSERT_GE(zones.size(), 6u);
  // Taken once and read after every load, so the same set of materials must carry each new level's
  // colours.
  const content::LevelMaterials& m = content::LevelMaterials::Get();
  for (int level : {0, 4, 5, 12, 29, 30}) {
    OpenLevel(level);
    const Zoning::ColorSet& want = zones[static_cast<std::size_t>(level / 5) % zones.size()];
    EXPECT_EQ(m.groundTop->color, want.groundTop) << "level " << level;
    EXPECT_EQ(m.ground->color, want.ground) << "level " << level;
    EXPECT_EQ(m.main->color, want.main) << "level " << level;
    EXPECT_EQ(m.mainOutline->color, want.mainOutline) << "level " << level;
    StickmanScript* figure = PlayerScript::scr->stickmanScript;
    EXPECT_EQ(figure->skin()->sharedMaterials().front()->color, want.stickman) << "level " << level;
  }
}

TEST_F(WorldScene, EachLevelGroupHasItsSceneryFogAndSky) {
  using Sky = UIGradient::SkyColor;
  // Names, skies and fog colours share one index. Levels 0, 3, 6 and 9 give 0 to 3, and level 12
  // gives 4 % 4 = 0, the islands again.
  const char* names[] = {"Islands", "Crystal Canyon", "Desert", "City"};
  const Sky skies[] = {Sky::blue, Sky::purple, Sky::orange, Sky::blue};
  for (int level : {0, 3, 6, 9, 12}) {
    OpenLevel(level);
    const int set = level / 3 % 4;
    EXPECT_EQ(Roots(names[set]), 1) << "level " << level;
    EXPECT_EQ(eng::RenderSettings::fogColor, content::SceneryFogColors()[static_cast<std::size_t>(set)]);
    ASSERT_TRUE(UIGradient::uiGradient);
    EXPECT_EQ(UIGradient::uiGradient->skyColor, skies[set]) << "level " << level;
  }
}

// Whatever a level's layout, the track (its blocks reach 9.5 down) never meets the scenery,
// and nothing of it stops a fall.
TEST_F(WorldScene, EveryBackdropStaysWellUnderTheTrackAndHasNoColliders) {
  std::vector<const eng::Template*> all = content::ScenerySets();
  for (const eng::Template* t : content::PrimitiveSets()) all.push_back(t);
  all.push_back(&content::WaterTemplate());
  for (const eng::Template* t : all) {
    // Placed at the origin without rotation, so the measured heights come from the template alone.
    eng::GameObject* root = eng::Instantiate(*t, eng::Vector3::zero(), eng::Quaternion::identity());
    int pieces = 0;
    for (eng::MeshFilter* f : root->GetComponentsInChildren<eng::MeshFilter>()) {
      const eng::Bounds& b = f->mesh->bounds();
      const eng::Matrix4x4& m = f->transform()->localToWorldMatrix();
      float top = -1e9f;
      // The three bits of the number choose min or max per axis: corner 5 is max x, min y, max z.
      // All eight are transformed because a rotated piece can have any of them on top.
      for (int corner = 0; corner < 8; ++corner) {
        const eng::Vector3 c{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                             corner & 4 ? b.max().z : b.min().z};
        top = std::max(top, m.MultiplyPoint3x4(c).y);
      }
      // The track's blocks end at -9.5, so this leaves at least 4.5 units between them and the
      // highest piece.
      EXPECT_LE(top, -14.0f) << t->name << ": " << f->gameObject()->name;
      ++pieces;
    }
    // Without a mesh the loop above would check nothing and pass.
    EXPECT_GT(pieces, 0) << t->name;
    EXPECT_TRUE(root->GetComponentsInChildren<eng::Collider>().empty()) << t->name;
    // Removal waits for the end of a frame and none runs here, but each root is measured only
    // through its own children.
    eng::Destroy(root);
  }
}

TEST_F(WorldScene, AReloadKeepsTheSameCloudsAndAddsNone) {
  OpenLevel(0);
  CloudScript* ring = CloudScript::scr;
  ASSERT_TRUE(ring);
  // The pointers are copied out so that the list from before the reload can be compared, in order,
  // with the one after it.
  std::vector<eng::Transform*> clouds(ring->tr->children().begin(), ring->tr->children().end());
  EXPECT_EQ(static_cast<int>(clouds.size()), Settings::cloudCounts);
  OpenLevel(1);
  EXPECT_EQ(CloudScript::scr, ring);
  EXPECT_EQ(std::vector<eng::Transform*>(ring->tr->children().begin(), ring->tr->children().end()), clouds);
  int rings = 0;
  // Only enabled rings count: a reload may bring a second component as long as it is switched off.
  for (CloudScript* c : world().FindObjectsOfType<CloudScript>()) rings += c->enabled();
  EXPECT_EQ(rings, 1);
}

// The scenery is built once for as long as its set lasts: a retry or the next level of the same
// set shows the same objects; the next set's scenery replaces it, and the old one goes.
TEST_F(WorldScene, SceneryOutlivesAReloadWhileItsSetLasts) {
  // Returns the objects themselves, so comparing two results tests identity and not just the name.
  auto shown = [&](const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* t : world().rootTransforms())
      if (t->gameObject()->name == name && t->gameObject()->activeInHierarchy()) out.push_back(t->gameObject());
    return out;
  };
  OpenLevel(0);
  const std::vector<eng::GameObject*> islands = shown("Islands");
  ASSERT_EQ(islands.size(), 1u);
  const int parts = islands[0]->transform().childCount();
  EXPECT_GT(parts, 0);
  OpenLevel(1);
  EXPECT_EQ(shown("Islands"), islands);
  EXPECT_EQ(islands[0]->transform().childCount(), parts);
  // 3 / 3 = 1 is the first level of the next set. The old scenery must be out of sight now; that
  // its root is really gone is checked after one more load.
  OpenLevel(3);
  EXPECT_TRUE(shown("Islands").empty());
  EXPECT_EQ(shown("Crystal Canyon").size(), 1u);
  OpenLevel(4);
  EXPECT_EQ(Roots("Islands"), 0);
  EXPECT_EQ(Roots("Crystal Canyon"), 1);
}

TEST_F(WorldScene, WaterOutlivesAReloadAndIsNotMadeAgain) {
  // Must be set before the level opens, as the scene reads it while being built.
  Settings::environment = 1;
  OpenLevel(0);
  EnvironmentScript* keeper = EnvironmentScript::scr;
  ASSERT_TRUE(keeper);
  ASSERT_EQ(keeper->transform()->childCount(), 1);
  eng::GameObject* water = keeper->transform()->GetChild(0)->gameObject();
  // Level 5 belongs to a different scenery group than level 0 (5 / 3 = 1), yet the water must stay
  // the same object.
  OpenLevel(5);
  EXPECT_EQ(EnvironmentScript::scr, keeper);
  ASSERT_EQ(keeper->transform()->childCount(), 1);
  EXPECT_EQ(keeper->transform()->GetChild(0)->gameObject(), water);
  int seas = 0;
  // Sums the children of every keeper, so a second one is allowed only if it holds no water.
  for (EnvironmentScript* e : world().FindObjectsOfType<EnvironmentScript>()) seas += e->transform()->childCount();
  EXPECT_EQ(seas, 1);
  EXPECT_EQ(Roots("Islands") + Roots("Crystal Canyon"), 0);
}

}  // namespace
}  // namespace test
