// What the layout kinds build: the tags, triggers and components the player's contacts key on.
#include <gtest/gtest.h>

#include "level/LevelFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "world/GemScript.h"
#include "world/MagnetScript.h"
#include "world/ObstacleRotate.h"
#include "world/RingScript.h"
#include "world/Trampolin.h"

using eng::GameObject;

namespace {

// Both tests build one generated level piece and read it back as live objects. BuildPiece writes a
// layout, loads it by its resource name, instantiates it and runs a frame; the tests then pick
// children by position and check tags, triggers and components. Those positions follow the order
// of the layout entries, so a new kind belongs at the end, or the later indexes must move with it.
class LayoutObjectsTest : public test::LevelHarness {
 protected:
  // One piece holding one object of each kind, built as the game builds it.
  GameObject* BuildPiece() {
    // The text starts with a comma because it continues a list that already holds the ground. The
    // ground is therefore child 0 and the ten entries here are children 1 to 10: the block is 1,
    // the end camera 10.
    WritePiece("0_0", 40, 0,
               R"(, {"kind": "block", "position": [0, 1, 8], "size": [3.4, 1.2, 1]},
                  {"kind": "obstacle", "position": [0, 1, 10], "size": [3, 0.9, 0.4]},
                  {"kind": "killZone", "position": [0, -4, 12], "size": [6, 8, 4]},
                  {"kind": "brick", "position": [0, 0.85, 14]},
                  {"kind": "gem", "position": [0, 1.4, 16]},
                  {"kind": "magnet", "position": [0, 1.4, 18]},
                  {"kind": "ring", "position": [0, 3, 20]},
                  {"kind": "trampoline", "position": [0, 0.5, 22]},
                  {"kind": "rotator", "position": [0, 2, 26], "length": 2.4, "speed": 120},
                  {"kind": "endCamera", "position": [0, 3, 34], "size": [5, 6, 1]})");
    const eng::Template* t = eng::Resources::Load("Level/0_0");
    EXPECT_NE(t, nullptr);
    GameObject* piece = eng::Instantiate(*t);
    // One frame runs before the checks, so they see the piece as it stands in play, not as just
    // instantiated.
    Step();
    return piece;
  }
  static GameObject* Kid(GameObject* piece, int i) { return piece->transform().GetChild(i)->gameObject(); }
  // The pointer is into the object's own tag string, so it holds only while the object lives and
  // its tag is unchanged.
  static const char* TagOf(GameObject* go) { return go->tag.c_str(); }
};

}  // namespace

TEST_F(LayoutObjectsTest, EveryKindCarriesTheTagsItsContactsNeed) {
  GameObject* piece = BuildPiece();
  // Ten entries plus the ground. A wrong count stops the test here, before a fixed index can reach
  // the wrong child or none.
  ASSERT_EQ(piece->transform().childCount(), 11);
  GameObject* ground = Kid(piece, 0);
  EXPECT_STREQ(TagOf(ground), "ground");
  EXPECT_FALSE(ground->GetComponent<eng::Collider>()->isTrigger);

  GameObject* block = Kid(piece, 1);
  // A block is two parts with different tags, so a contact with its body can be told from one with
  // its top.
  EXPECT_STREQ(TagOf(block->transform().Find("body")->gameObject()), "obstacle");
  EXPECT_STREQ(TagOf(block->transform().Find("top")->gameObject()), "ground");

  EXPECT_STREQ(TagOf(Kid(piece, 2)), "obstacle");
  GameObject* kill = Kid(piece, 3);
  EXPECT_STREQ(TagOf(kill), "obstacle");
  EXPECT_TRUE(kill->GetComponent<eng::Collider>()->isTrigger);
  EXPECT_EQ(kill->GetComponent<eng::MeshRenderer>(), nullptr);

  GameObject* brick = Kid(piece, 4);
  EXPECT_STREQ(TagOf(brick), "collectBrick");
  EXPECT_TRUE(brick->GetComponent<eng::Collider>()->isTrigger);

  // A gem's collider children are tagged "Gem" and their parent holds the GemScript.
  GameObject* gem = Kid(piece, 5);
  auto* gs = gem->GetComponent<GemScript>();
  ASSERT_NE(gs, nullptr);
  for (GameObject* look : {gs->gem, gs->coin}) {
    EXPECT_STREQ(TagOf(look), "Gem");
    EXPECT_TRUE(look->GetComponent<eng::Collider>()->isTrigger);
    EXPECT_EQ(look->transform().parent()->gameObject()->GetComponent<GemScript>(), gs);
  }

  // The magnet is gone: magnets are off by default.
  GameObject* magnet = Kid(piece, 6);
  EXPECT_STREQ(TagOf(magnet), "magnet");
  // Hidden, not removed: it still counts as a child, which keeps the ring at index 7.
  EXPECT_FALSE(magnet->activeSelf());
  EXPECT_GE(magnet->transform().childCount(), 2);

  GameObject* ring = Kid(piece, 7);
  EXPECT_STREQ(TagOf(ring), "Ring");
  EXPECT_NE(ring->GetComponent<RingScript>(), nullptr);

  // The trampoline's trigger lies below the object with the Trampolin, which bounces.
  GameObject* tramp = Kid(piece, 8);
  auto* t = tramp->GetComponent<Trampolin>();
  ASSERT_NE(t, nullptr);
  GameObject* trigger = tramp->transform().Find("Trigger")->gameObject();
  EXPECT_STREQ(TagOf(trigger), "Trampolin");
  EXPECT_EQ(trigger->GetComponentInParent<Trampolin>(), t);
  ASSERT_NE(t->anim, nullptr);
  t->anim->SetTrigger("bounce");
  // The trigger is only a request; the animator needs frames to move into the state.
  Step(2);
  EXPECT_TRUE(t->anim->IsInState("Bounce"));
  EXPECT_EQ(CountLog(eng::LogLevel::Warning), 0);

  GameObject* rotator = Kid(piece, 9);
  EXPECT_FLOAT_EQ(rotator->GetComponent<ObstacleRotate>()->speed, 120);
  EXPECT_TRUE(rotator->GetComponent<eng::Rigidbody>()->isKinematic);
  int bars = 0;
  // Each comparison adds 1 or 0, so children with other tags are allowed and not counted.
  for (eng::Transform* c : rotator->transform().children()) bars += c->gameObject()->tag == "obstacle";
  EXPECT_EQ(bars, 2);

  GameObject* cam = Kid(piece, 10);
  EXPECT_STREQ(TagOf(cam), "endCamera");
  EXPECT_TRUE(cam->GetComponent<eng::Collider>()->isTrigger);
}

TEST_F(LayoutObjectsTest, WithMagnetsOnTheMagnetStaysAndCollectingHidesIt) {
  // Set before the build, because with magnets off the magnet is already inactive when BuildPiece
  // returns.
  Settings::Magnet = true;
  GameObject* piece = BuildPiece();
  GameObject* magnet = Kid(piece, 6);
  ASSERT_TRUE(magnet->activeSelf());
  auto* m = magnet->GetComponent<MagnetScript>();
  m->Collect();
  // No frame runs after Collect, so all of this must happen within the call itself. With the
  // collider off, the same magnet cannot be touched a second time.
  EXPECT_FALSE(magnet->GetComponent<eng::MeshRenderer>()->enabled());
  EXPECT_FALSE(magnet->GetComponent<eng::Collider>()->enabled());
  EXPECT_FALSE(magnet->transform().GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(m->psIdle->isPlaying());
  EXPECT_TRUE(m->psCollect->isPlaying());
}
