// Props on their own: turning, bobbing, scrolling, the gem-or-coin look and collecting.
#include <gtest/gtest.h>

#include "flow/Values.h"
#include "level/LevelFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "world/GemScript.h"
#include "world/GetGems.h"
#include "world/MagnetScript.h"
#include "world/ObstacleRotate.h"
#include "world/SetParent.h"
#include "world/Trampolin.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// Builds single props in an otherwise bare world, steps frames at 60 to the second and measures
// what they did. AddComponent wakes a component at once, so fields filled in afterwards take
// effect from Start, from a later frame or through a direct call such as Switch. The tests that
// time a movement count frames from the creation of the object, and their tolerances absorb the
// rounding of single frames. The choice of look comes from static settings, which are set before
// the step that reads them.
class PropsTest : public test::LevelHarness {
 protected:
  // Runs a one-entry layout through the real loader, so the pickup arrives with its looks and
  // particles wired. The template's root is the level piece; the pickup is its first child, and
  // that child is returned.
  GameObject* Gem() {
    LayoutObject entry;
    entry.kind = LayoutKind::Gem;
    auto layout = std::make_shared<LevelLayout>();
    layout->distance = 1;
    layout->objects = {entry};
    GameObject* piece = eng::Instantiate(LevelLoader::MakeTemplate("gem", layout));
    return piece->transform().GetChild(0)->gameObject();
  }
};

}  // namespace

TEST_F(PropsTest, TheCoinLookReplacesGemsEverywhere) {
  Settings::gem = false;
  GameObject* pickup = Gem();
  GameObject* sign = GameObject::Create("Sign");
  GameObject* g = GameObject::Create("g", &sign->transform());
  GameObject* c = GameObject::Create("c", &sign->transform());
  auto* change = sign->AddComponent<ChangeGem>();
  change->gem = g;
  change->coin = c;
  // The sign was awake before its two looks were assigned, so the switch is asked for by hand.
  change->Switch();
  Step();
  auto* gs = pickup->GetComponent<GemScript>();
  EXPECT_FALSE(gs->gem->activeSelf());
  EXPECT_TRUE(gs->coin->activeSelf());
  EXPECT_FALSE(g->activeSelf());
  EXPECT_TRUE(c->activeSelf());
  // Switched back, the sign follows the next time it is shown.
  Settings::gem = true;
  // Turning it off first matters: activating an object that is already active changes nothing and
  // would bring no new OnEnable.
  sign->SetActive(false);
  sign->SetActive(true);
  EXPECT_TRUE(g->activeSelf());
  EXPECT_FALSE(c->activeSelf());
}

TEST_F(PropsTest, ACollectedGemBurstsAndHidesButStaysActive) {
  GameObject* pickup = Gem();
  Step();
  auto* gs = pickup->GetComponent<GemScript>();
  gs->Collect();
  // Both looks are checked, though only one was showing, because collecting must leave neither
  // visible nor able to be hit again.
  for (GameObject* look : {gs->gem, gs->coin}) {
    EXPECT_FALSE(look->GetComponent<eng::MeshRenderer>()->enabled());
    EXPECT_FALSE(look->GetComponent<eng::Collider>()->enabled());
  }
  EXPECT_TRUE(pickup->activeSelf());
  EXPECT_FALSE(gs->psIdleGem->gameObject()->activeSelf());
  EXPECT_FALSE(gs->psIdleCoin->gameObject()->activeSelf());
  EXPECT_TRUE(gs->psCollectGem->isPlaying());
  EXPECT_TRUE(gs->psCollectCoin->isPlaying());
}

TEST_F(PropsTest, GemsTurnHalfATurnAndRotatorsAQuarterTurnASecond) {
  GameObject* pickup = Gem();
  GameObject* bar = GameObject::Create("bar");
  bar->AddComponent<ObstacleRotate>();
  Step();  // Start
  const eng::Quaternion gemStart = pickup->transform().localRotation();
  const eng::Quaternion barStart = bar->transform().localRotation();
  Step(60);
  // An angle between rotations never exceeds 180, so a turn too far also reads low: 183 degrees
  // would show as 177 and fail the tolerance of 1.
  EXPECT_NEAR(eng::Quaternion::Angle(gemStart, pickup->transform().localRotation()), 180.0f, 1.0f);
  EXPECT_NEAR(eng::Quaternion::Angle(barStart, bar->transform().localRotation()), 90.0f, 0.5f);
  EXPECT_NEAR(bar->transform().right().x, 1.0f, 1e-4f);  // about its own x axis
}

TEST_F(PropsTest, TheMagnetsFloatingPartBobsAnEighthOfAUnit) {
  GameObject* front = GameObject::Create("Front");
  front->transform().SetLocalPosition({0, 1, 0});
  front->AddComponent<MagnetFront>();
  float top = 1, bottom = 1;
  // Three seconds hold more than two round trips: 0.125 up at 0.2 a second takes 0.625 s, so up
  // and down take 1.25 s.
  for (int f = 0; f < 180; ++f) {
    Step();
    top = std::max(top, front->transform().localPosition().y);
    bottom = std::min(bottom, front->transform().localPosition().y);
  }
  EXPECT_NEAR(top, 1.125f, 1e-4f);
  EXPECT_NEAR(bottom, 1.0f, 1e-4f);
  // Up in 0.625 s at 0.2 a second: after 0.5 s it is still on its way.
  GameObject* fresh = GameObject::Create("Fresh");
  fresh->AddComponent<MagnetFront>();
  // One frame moves it 0.2 / 60, about 0.0033, so the 0.005 tolerance holds whether 30 or 31 of
  // these frames count.
  Step(31);
  EXPECT_NEAR(fresh->transform().localPosition().y, 0.1f, 0.005f);
}

TEST_F(PropsTest, TheTrampolineScrollsItsOwnSurfaceAndShowsOneModel) {
  GameObject* t = GameObject::Create("t");
  auto* tr = t->AddComponent<Trampolin>();
  GameObject* pad = GameObject::Create("pad", &t->transform());
  auto shared = eng::MakeMaterial("Toon");
  tr->mrUp = pad->AddComponent<eng::MeshRenderer>(shared);
  tr->trampolin = GameObject::Create("a", &t->transform());
  tr->jumpo = GameObject::Create("b", &t->transform());
  Settings::trampolinDesign = false;
  Step(60);  // one second: it starts and scrolls in the first frame
  EXPECT_FALSE(tr->trampolin->activeSelf());
  EXPECT_TRUE(tr->jumpo->activeSelf());
  EXPECT_NEAR(tr->v2Up.x, 1.0f, 1e-3f);
  // Scrolling writes to the material's offset, so without a copy every renderer using the shared
  // one would scroll along.
  EXPECT_NE(tr->mrUp->sharedMaterial(), shared);  // its own copy
  EXPECT_NEAR(tr->mrUp->sharedMaterial()->mainTextureOffset.x, tr->v2Up.x, 1e-6f);
  EXPECT_EQ(shared->mainTextureOffset.x, 0.0f);
}

TEST_F(PropsTest, SetParentMovesItsObjectKeepingItsPlace) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* child = GameObject::Create("child");
  child->transform().SetPosition({1, 2, 3});
  child->AddComponent<SetParent>()->parent = &parent->transform();
  Step();
  EXPECT_EQ(child->transform().parent(), &parent->transform());
  // World position is what must survive. Under a parent at x = 5 the local position becomes (-4,
  // 2, 3).
  EXPECT_TRUE(child->transform().position() == Vector3(1, 2, 3));
}

TEST_F(PropsTest, TheGemCounterShowsThePlayersTotalInDigits) {
  Values::gems = 0;
  GameObject* label = GameObject::Create("Gems");
  auto* text = label->AddComponent<eng::Text>();
  auto* counter = label->AddComponent<GetGems>();
  // The static pointer is set by the time AddComponent returns, before any frame has run.
  EXPECT_EQ(GetGems::scr, counter);
  Step();
  EXPECT_EQ(text->text, "0");
  Values::gems = 1250;
  // The label is told to read the total again; the test runs no frame between the change and the
  // check.
  counter->Refresh();
  EXPECT_EQ(text->text, "1250");
}
