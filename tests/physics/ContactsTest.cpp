// Contact callbacks: collisions beginning, going on and ending, triggers, and who is told.
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"
#include "platform/core/SceneManager.h"

using namespace eng;

namespace {

using Contacts = test::PhysicsTest;

// Runs small physics scenes step by step and compares the contact callbacks they produce with what
// is expected. The fixture's helpers build the ground, boxes and triggers with a ContactLog
// already on them; where another object needs one, Log adds it, which has to happen before the
// first Step or early callbacks are missed. A test then lets gravity act, moves objects or flips
// settings, and reads Count for how often one event came or Changes for the order of beginnings
// and ends.
TEST_F(Contacts, ABoxFallingOntoGroundThenLiftedAwayEntersStaysAndExits) {
  GameObject* ground = Ground();
  GameObject* box = Box("box", {0, 3, 0});
  test::ContactLog* boxLog = Log(box);
  test::ContactLog* groundLog = Log(ground);

  // The box's underside starts 2.5 above the ground, so free fall brings it down at sqrt(2 * 9.81
  // * 2.5), about 7 units per second. Stopping at the first Enter keeps the impact as the latest
  // entry in the logs.
  ASSERT_TRUE(StepUntil([&] { return boxLog->Count("Enter ground") > 0; }, 120));
  EXPECT_EQ(boxLog->Count("Enter ground"), 1);
  EXPECT_EQ(groundLog->Count("Enter box"), 1);
  // This refers into a vector that grows with the next collision callback, so it has to be read
  // before the world steps again.
  const Collision& hit = boxLog->collisions.back();
  EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.tag(), "ground");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_GT(hit.relativeVelocity.y, 5.0f) << "the ground came up at it at about 7 m/s";
  ASSERT_FALSE(boxLog->lastContacts.empty());
  for (const ContactPoint& p : boxLog->lastContacts) {
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_GT(p.normal.y, 0.99f) << "the normal points from the ground to the box";
    EXPECT_EQ(p.thisCollider, box->GetComponent<BoxCollider>());
  }
  EXPECT_LT(groundLog->lastContacts.front().normal.y, -0.99f) << "and from the box to the ground";

  Step(60);  // it comes to rest on the ground
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_GT(boxLog->Count("Stay ground"), 50);
  EXPECT_EQ(boxLog->Count("Exit ground"), 0);

  // Without gravity and with its speed zeroed, the box hangs where it is put, 1.5 clear of the
  // ground, so the height check below can be as tight as 1e-4.
  box->GetComponent<Rigidbody>()->useGravity = false;
  box->transform().SetPosition({0, 2, 0});
  box->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  Step(5);
  EXPECT_EQ(boxLog->Changes(), (std::vector<std::string>{"Enter ground", "Exit ground"}));
  EXPECT_EQ(groundLog->Changes(), (std::vector<std::string>{"Enter box", "Exit box"}));
  EXPECT_NEAR(box->transform().position().y, 2.0f, 1e-4f);
}

TEST_F(Contacts, ATriggerIsEnteredOncePerEntryByAKinematicBody) {
  GameObject* zone = Trigger("zone", {0, 0, 10});
  GameObject* rider = Box("rider", {0, 0, 0}, /*kinematic=*/true);
  test::ContactLog* zoneLog = Log(zone);
  test::ContactLog* riderLog = Log(rider);
  // Through the zone and out, back in and out again, moved by its Transform like a carried brick.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i <= 100; ++i) {
      // The zone is 2 deep and the rider 1, so they overlap while their centres are less than 1.5
      // apart, from z 8.5 to 11.5. On the first pass that is i = 43 (z 8.6) to i = 57 (z 11.4), 15
      // steps; the second pass runs the same way back.
      rider->transform().SetPosition({0, 0, pass == 0 ? i * 0.2f : 20.0f - i * 0.2f});
      Step();
    }
  }
  EXPECT_EQ(riderLog->Changes(), (std::vector<std::string>{"TriggerEnter zone", "TriggerExit zone", "TriggerEnter zone",
                                                           "TriggerExit zone"}));
  EXPECT_EQ(zoneLog->Count("TriggerEnter rider"), 2);
  // Inside for about 3 units of each 20-unit pass at 0.2 per step.
  EXPECT_NEAR(riderLog->Count("TriggerStay zone"), 2 * 15, 4);
  EXPECT_EQ(riderLog->Count("Enter zone"), 0) << "a trigger never collides";
}

TEST_F(Contacts, ATriggerIsEnteredOnceByAFallingDynamicBody) {
  // The slab covers y 4.5 to 5.5, so a ball of radius 0.25 overlaps it while its centre is between
  // 5.75 and 4.25.
  GameObject* zone = Trigger("zone", {0, 5, 0}, {4, 1, 4});
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({0, 10, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  ball->AddComponent<Rigidbody>();
  test::ContactLog* log = Log(ball);
  Log(zone);
  Step(120);
  EXPECT_LT(ball->transform().position().y, 0.0f) << "it falls through: triggers push nothing";
  EXPECT_EQ(log->Changes(), (std::vector<std::string>{"TriggerEnter zone", "TriggerExit zone"}));
  EXPECT_EQ(Log(zone)->Count("TriggerEnter ball"), 1);
}

TEST_F(Contacts, WhoMeetsWhom) {
  // Triggers need a body on one side (kinematic counts); collisions need a dynamic side.
  GameObject* ground = Ground();
  GameObject* staticTrigger = Trigger("static trigger", {5, 0, 0});
  GameObject* staticBox = GameObject::Create("static box");
  staticBox->transform().SetPosition({5, 0, 0});
  staticBox->AddComponent<BoxCollider>();
  GameObject* kinematicBox = Box("kinematic", {-5, 0, 0}, true);         // sits in the ground
  // It reaches from x -8.5 to -7.5, while the boxes at -5 begin at -5.5, so it overlaps nothing
  // but the ground.
  GameObject* kinematicBrick = Box("brick", {-8, 0, 0}, true);            // a carried brick
  kinematicBrick->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* other = Box("other kinematic", {-5, 0.5f, 0}, true);        // overlaps the kinematic box
  // The static box was built without a log. One first made by the check after the steps would be
  // empty whatever had happened, so it is added here.
  Log(staticBox);
  Step(10);
  EXPECT_TRUE(Log(staticBox)->lines.empty());
  EXPECT_TRUE(Log(staticTrigger)->lines.empty()) << "static with static never meet";
  EXPECT_TRUE(Log(kinematicBox)->lines.empty()) << "kinematic against static or kinematic does not collide";
  EXPECT_TRUE(Log(other)->lines.empty());
  EXPECT_EQ(Log(kinematicBrick)->Count("TriggerEnter ground"), 1) << "a kinematic trigger meets static ground";
  EXPECT_EQ(Log(ground)->Count("TriggerEnter brick"), 1);
}

TEST_F(Contacts, CallbacksGoToTheColliderObjectAndItsBodyObject) {
  Ground();
  GameObject* figure = GameObject::Create("figure");
  figure->transform().SetPosition({0, 3, 0});
  figure->AddComponent<Rigidbody>();
  GameObject* feet = GameObject::Create("feet", &figure->transform());
  // With its half height of 0.25 the feet box ends 0.75 below the figure's origin, which is the
  // height the figure rests at.
  feet->transform().SetLocalPosition({0, -0.5f, 0});
  auto* feetBox = feet->AddComponent<BoxCollider>();
  feetBox->size = {0.5f, 0.5f, 0.5f};
  GameObject* reach = GameObject::Create("reach", &figure->transform());  // a magnet-style volume
  auto* reachBox = reach->AddComponent<SphereCollider>();
  reachBox->radius = 2;
  reachBox->isTrigger = true;
  // At the start the nearest point of the pickup, at y 1.25 and z 1.25, is sqrt(1.75^2 + 1.25^2),
  // about 2.15, from the centre of the reach sphere, just outside its radius of 2. The entry
  // therefore happens during the fall, and the feet stay clear of the pickup.
  GameObject* pickup = Trigger("pickup", {0, 1, 1.5f}, {0.5f, 0.5f, 0.5f});
  // The figure has no collider of its own, so whatever its log records came through the colliders
  // of its children.
  for (GameObject* go : {figure, feet, reach}) Log(go);

  Step(120);
  EXPECT_EQ(feetBox->attachedRigidbody(), figure->GetComponent<Rigidbody>());
  EXPECT_EQ(reachBox->attachedRigidbody(), figure->GetComponent<Rigidbody>());
  EXPECT_EQ(Log(feet)->Count("Enter ground"), 1);
  EXPECT_EQ(Log(figure)->Count("Enter ground"), 1) << "the body's object hears about its children's contacts";
  EXPECT_EQ(Log(reach)->Count("TriggerEnter pickup"), 1);
  EXPECT_EQ(Log(figure)->Count("TriggerEnter pickup"), 1);
  EXPECT_EQ(Log(pickup)->Count("TriggerEnter reach"), 1);
  EXPECT_EQ(Log(reach)->Count("TriggerEnter feet"), 0) << "parts of one body do not meet";
  // The body rests on the feet box, a quarter unit below its own centre.
  EXPECT_NEAR(figure->transform().position().y, 0.75f, 0.02f);
}

TEST_F(Contacts, ADisabledColliderHasNoContactsAndLeavesWithAnExit) {
  GameObject* ground = Ground();
  auto* groundBox = ground->GetComponent<BoxCollider>();
  GameObject* box = Box("box", {0, 0.5f, 0});
  test::ContactLog* log = Log(box);
  Step(5);
  ASSERT_EQ(log->Changes(), (std::vector<std::string>{"Enter ground"}));

  groundBox->SetEnabled(false);  // the Exit comes at once
  EXPECT_EQ(log->Changes(), (std::vector<std::string>{"Enter ground", "Exit ground"}));
  Step(40);
  EXPECT_LT(box->transform().position().y, -1.0f) << "it falls through";
  EXPECT_EQ(log->Changes().size(), 2u);

  // Back on, the ground is met again; the same for a deactivated object.
  box->transform().SetPosition({0, 0.5f, 0});
  box->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  groundBox->SetEnabled(true);
  Step(3);
  EXPECT_EQ(log->Count("Enter ground"), 2);
  ground->SetActive(false);
  EXPECT_EQ(log->Count("Exit ground"), 2);
  ground->SetActive(true);
  box->transform().SetPosition({0, 0.5f, 0});
  box->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  Step(3);
  EXPECT_EQ(log->Count("Enter ground"), 3);
  // The deactivated side hears nothing itself.
  EXPECT_EQ(Log(ground)->Count("Exit box"), 1);
}

TEST_F(Contacts, TheLayerMatrixDecidesWhoMeets) {
  GameObject* ground = Ground();
  ground->layer = 9;
  GameObject* a = Box("a", {-2, 0.5f, 0});
  a->layer = 8;
  GameObject* b = Box("b", {2, 0.5f, 0});
  b->layer = 10;
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 9));
  Step(40);
  EXPECT_LT(a->transform().position().y, -1.0f) << "layer 8 passes through layer 9";
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(Log(b)->Count("Enter ground"), 1);
  EXPECT_TRUE(Log(a)->lines.empty());

  // Ignoring a pair that touches ends the contact; so does moving an object to such a layer.
  Physics::IgnoreLayerCollision(10, 9);
  Step();
  EXPECT_EQ(Log(b)->Changes(), (std::vector<std::string>{"Enter ground", "Exit ground"}));
  Physics::IgnoreLayerCollision(10, 9, false);
  b->transform().SetPosition({2, 0.5f, 0});
  b->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  Step();
  EXPECT_EQ(Log(b)->Count("Enter ground"), 2);
  // Layer 8 still ignores layer 9 from the top of the test, so changing this field is enough for
  // the next step to end the contact.
  b->layer = 8;
  Step();
  EXPECT_EQ(Log(b)->Count("Exit ground"), 2);
}

// Switches things off from inside its handlers, as pickups do.
class Collector : public Behaviour {
 public:
  int picked = 0;
  // Each name is removed in a different way: the coin loses its collider, the gem's object is
  // deactivated and the bomb is destroyed. This happens inside a contact callback, so the code
  // that delivers callbacks must cope with colliders going away while it is still working.
  void OnTriggerEnter(Collider* other) override {
    ++picked;
    if (other->gameObject()->name == "coin") other->SetEnabled(false);
    if (other->gameObject()->name == "gem") other->gameObject()->SetActive(false);
    if (other->gameObject()->name == "bomb") Destroy(other->gameObject());
  }
};

TEST_F(Contacts, HandlersMaySwitchOffOrDestroyWhatTheyTouch) {
  GameObject* runner = Box("runner", {0, 0, 0}, true);
  auto* collector = runner->AddComponent<Collector>();
  test::ContactLog* log = Log(runner);
  for (const char* name : {"coin", "gem", "bomb"}) Trigger(name, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Step(3);
  EXPECT_EQ(collector->picked, 3);
  // Each pickup went away at once, with an Exit, and is never heard of again.
  for (const char* name : {"coin", "gem", "bomb"}) {
    EXPECT_EQ(log->Count(std::string("TriggerEnter ") + name), 1) << name;
    EXPECT_EQ(log->Count(std::string("TriggerStay ") + name), 0) << name;
  }
  EXPECT_EQ(log->Count("TriggerExit coin"), 1);
  EXPECT_EQ(log->Count("TriggerExit gem"), 1);
  // The log takes the name from the collider's object, so the bomb must still exist when its Exit
  // arrives, yet be gone by the Find below.
  EXPECT_EQ(log->Count("TriggerExit bomb"), 1);  // destroyed at the end of the frame
  EXPECT_EQ(GameObject::Find("bomb"), nullptr);
  Step(3);
  EXPECT_EQ(collector->picked, 3);
}

TEST_F(Contacts, TurningATriggerSolidWhileTouchingEndsOneContactAndBeginsTheOther) {
  GameObject* ground = Ground();
  // At y 0.45 the underside is 0.05 deep in the ground, so the two touch from the first step and
  // are still touching when the brick turns solid.
  GameObject* brick = Box("brick", {0, 0.45f, 0}, true);
  auto* collider = brick->GetComponent<BoxCollider>();
  auto* body = brick->GetComponent<Rigidbody>();
  collider->isTrigger = true;
  test::ContactLog* log = Log(brick);
  Step(2);
  // Dropped: solid, dynamic, flung up a little, as a knocked-off brick is.
  collider->isTrigger = false;
  // A kinematic body does not collide with static ground, so clearing isTrigger alone would end
  // the trigger contact without beginning a solid one.
  body->isKinematic = false;
  body->SetVelocity({0, 1, 0});
  Step();
  EXPECT_EQ(log->Changes(), (std::vector<std::string>{"TriggerEnter ground", "TriggerExit ground", "Enter ground"}));
  EXPECT_GT(brick->transform().position().y, 0.45f);
  (void)ground;
}

// A persistent object that counts the contact ends it hears of.
class EndCounter : public Behaviour {
 public:
  // Being static, the count covers the survivor and the boxes of both loads, and outlasts the
  // objects that raised it. The test has to reset it.
  static inline int ends = 0;
  void OnCollisionExit(const Collision&) override { ++ends; }
  void OnTriggerExit(Collider*) override { ++ends; }
};

TEST_F(Contacts, ASceneReloadEndsContactsSilentlyAndTheNewSceneCollides) {
  SceneManager::ClearRegistry();
  SceneManager::Register(1, "Game", [] {
    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    GameObject* box = GameObject::Create("box");
    box->transform().SetPosition({0, 2, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    box->AddComponent<EndCounter>();
  });
  EndCounter::ends = 0;
  // A survivor resting on the scene's ground hears nothing when the ground goes with the scene.
  GameObject* survivor = Box("survivor", {5, 0.5f, 0});
  survivor->AddComponent<EndCounter>();
  DontDestroyOnLoad(survivor);
  world().LoadSceneNow(1);
  Step(60);
  // Unless the box is at rest on the ground here, the reload would have no contact of its own to
  // end, and the zero count below would prove less.
  ASSERT_NEAR(GameObject::Find("box")->transform().position().y, 0.5f, 0.02f);
  SceneManager::LoadScene(1);
  Step();
  EXPECT_EQ(EndCounter::ends, 0);
  Step(60);
  EXPECT_NEAR(GameObject::Find("box")->transform().position().y, 0.5f, 0.02f) << "the new scene's box lands";
  SceneManager::ClearRegistry();
}

}  // namespace
