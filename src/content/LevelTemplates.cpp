// Templates of the level's objects: shapes, colliders with their tags, and their components.
#include "content/LevelTemplates.h"

#include <memory>

#include "content/Builders.h"
#include "content/LevelMaterials.h"
#include "content/LevelMeshes.h"
#include "level/AnimationBrick.h"
#include "level/BrickScript.h"
#include "level/ChestScript.h"
#include "level/EndBlock.h"
#include "level/LevelLoader.h"
#include "player/StairScript.h"
#include "world/AnimationBounce.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Font.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "world/GemScript.h"
#include "world/MagnetScript.h"
#include "world/ObstacleRotate.h"
#include "world/RingScript.h"
#include "world/Trampolin.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::MaterialPtr;
using eng::MeshPtr;
using eng::Quaternion;
using eng::Vector3;

// ---- small builders ---------------------------------------------------------------------

eng::BoxCollider* Box(GameObject& go, Vector3 size, Vector3 center = {}, bool trigger = false) {
  // Size and center are in the object's own units. On an object that is itself scaled, callers
  // pass Vector3::one() and let the scale give the real size; on an unscaled root they pass the
  // full size.
  auto* c = go.AddComponent<eng::BoxCollider>();
  c->size = size;
  c->center = center;
  c->isTrigger = trigger;
  return c;
}

eng::SphereCollider* Sphere(GameObject& go, float radius, bool trigger) {
  auto* c = go.AddComponent<eng::SphereCollider>();
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

// A quick burst of bits, for collecting something.
eng::ParticleSystem* Burst(GameObject& parent, const char* name, Color a, Color b, int count) {
  GameObject* go = Child(parent, name);
  // Set up to wait: it neither loops nor plays on awake, so someone holding the returned pointer
  // has to start it.
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = false;
  ps->duration = 0.6f;
  ps->rateOverTime = 0;
  // With the steady rate at zero, all bits come from this one burst at time zero.
  ps->bursts = {{0.0f, count}};
  ps->startLifetime = {0.35f, 0.7f};
  ps->startSpeed = {2.5f, 5.5f};
  ps->startSize = {0.12f, 0.26f};
  ps->startColor = a;
  ps->startColor2 = b;
  ps->gravityModifier = 0.6f;
  ps->drag = 1.5f;
  ps->endSizeFactor = 0.2f;
  ps->radius = 0.2f;
  // Tied to the burst above, so that the whole burst fits; a cap below count would cut it short.
  ps->maxParticles = count;
  return ps;
}

// A slow sparkle around an idle pickup.
eng::ParticleSystem* Sparkle(GameObject& parent, const char* name, Color c) {
  GameObject* go = Child(parent, name);
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->loop = true;
  ps->playOnAwake = true;
  // At 2.5 a second and a life of at most 1 second, about two or three bits are alive at once,
  // well under the cap of 8.
  ps->rateOverTime = 2.5f;
  ps->startLifetime = {0.6f, 1.0f};
  ps->startSpeed = {0.1f, 0.35f};
  ps->startSize = {0.06f, 0.14f};
  ps->startColor = c;
  ps->startColor2 = Color::white();
  ps->radius = 0.35f;
  ps->endSizeFactor = 0.1f;
  ps->additive = true;
  ps->maxParticles = 8;
  return ps;
}

eng::TextMesh* Label(GameObject& parent, const char* name, Vector3 pos, Vector3 euler, float size) {
  GameObject* go = Child(parent, name, pos, euler);
  // The text itself is left unset here. Callers use the returned pointer to change what differs,
  // as the start sign does with the colour.
  auto* t = go->AddComponent<eng::TextMesh>();
  t->font = eng::Font::Get(eng::FontFace::HeavyGeometric);
  t->fontStyle = eng::FontStyle::Bold;
  t->characterSize = size;
  t->color = Color::white();
  return t;
}

// ---- layout kinds ------------------------------------------------------------------------

const LevelMaterials& M() { return LevelMaterials::Get(); }
MeshPtr Cube() { return eng::Primitives::Cube(); }

// Ground: a body in the track colour under a 0.25 top in the lighter top colour, like the
// corner pieces, with one collider over both. The top covers the body's top, so the body has
// none.
void BuildGround(GameObject& go, const LayoutObject& e) {
  go.tag = "ground";
  // The root stays unscaled, so the collider takes the layout size as it is and the two shapes are
  // scaled on their own.
  Box(go, e.size);
  const Vector3 s = e.size;
  // The two shapes share out the full height without overlapping. With a height of 10 the body is
  // 9.75 high and runs from -5 to 4.75, and the top fills 4.75 to 5. A height of 0.25 or less
  // leaves nothing for the body.
  Shape(go, "body", eng::Primitives::OpenTopCube(), M().ground, {0, -0.125f, 0}, {s.x, s.y - 0.25f, s.z});
  Shape(go, "top", Cube(), M().groundTop, {0, s.y * 0.5f - 0.125f, 0}, {s.x, 0.25f, s.z});
}

// A wall or platform: the body is an obstacle, the top a thin ground a hair longer than the
// body, so running over the very edge counts as landing on it (and covering the body's top).
void BuildBlock(GameObject& go, const LayoutObject& e) {
  // The root gets neither tag nor collider: body and top each carry their own, so a hit tells a
  // crash into the side from a landing on top.
  const Vector3 s = e.size;
  const float cap = 0.12f;
  GameObject* body =
      Shape(go, "body", eng::Primitives::OpenTopCube(), M().main, {0, -cap * 0.5f, 0}, {s.x, s.y - cap, s.z});
  body->tag = "obstacle";
  Box(*body, Vector3::one());
  // With a height of 2 the body ends at 0.88 and the cap runs from there to 1. The cap juts out
  // 0.03 on each side and 0.05 at each end.
  GameObject* top = Shape(go, "top", Cube(), M().mainOutline, {0, s.y * 0.5f - cap * 0.5f, 0}, {s.x + 0.06f, cap, s.z + 0.1f});
  top->tag = "ground";
  Box(*top, Vector3::one());
}

void BuildObstacle(GameObject& go, const LayoutObject& e) {
  go.tag = "obstacle";
  // Covers the bar only. The posts begin where the box ends: for a width of 3 each is centred at
  // 1.58 and spans 1.5 to 1.66, and it reaches 0.1 below the bar.
  Box(go, e.size);
  Shape(go, "bar", Cube(), M().hazard, {}, e.size);
  // Posts either side, so the hurdle reads as standing on the track.
  for (float side : {-1.0f, 1.0f})
    Shape(go, "post", Cube(), M().rotator, {side * (e.size.x * 0.5f + 0.08f), -0.05f, 0}, {0.16f, e.size.y + 0.1f, 0.16f});
}

void BuildKillZone(GameObject& go, const LayoutObject& e) {
  // Shares its tag with the solid obstacles, but is a trigger without any mesh: it is not seen and
  // does not block, it only reports the touch.
  go.tag = "obstacle";
  Box(go, e.size, {}, true);
}

void BuildBrickPickup(GameObject& go, const LayoutObject&) {
  go.tag = "collectBrick";
  // Roughly twice the size of the brick that is drawn, so a near pass still collects it.
  Box(go, {0.8f, 0.6f, 0.6f}, {}, true);
  // The same measures as the carried brick in MakeBrick. Here the mesh is a scaled child, so the
  // trigger on the root keeps its real units and the 15 degree turn affects only the look.
  Shape(go, "brick", Cube(), M().brick, {}, {0.42f, 0.2f, 0.3f}, {0, 15, 0});
}

void BuildGem(GameObject& go, const LayoutObject&) {
  // Both looks, gem and coin, are built here in the same place with the same tag and trigger size.
  // The script receives both, each with its own idle and collect effects; no choice between them
  // is made here.
  auto* script = go.AddComponent<GemScript>();
  GameObject* gem = Child(go, "Gem");
  gem->tag = "Gem";
  Show(*gem, GemMesh(), M().gem);
  Sphere(*gem, 0.35f, true);
  GameObject* coin = Child(go, "Coin");
  coin->tag = "Gem";
  Show(*coin, CoinMesh(), M().coin);
  Sphere(*coin, 0.35f, true);
  script->gem = gem;
  script->coin = coin;
  // Taken from the materials, so the particles follow when a material's colour changes.
  const Color cyan = M().gem->color, gold = M().coin->color;
  script->psIdleGem = Sparkle(go, "psIdleGem", cyan);
  script->psCollectGem = Burst(go, "psCollectGem", cyan, Color::white(), 14);
  script->psIdleCoin = Sparkle(go, "psIdleCoin", gold);
  script->psCollectCoin = Burst(go, "psCollectCoin", gold, Color::white(), 14);
}

void BuildMagnet(GameObject& go, const LayoutObject&) {
  go.tag = "magnet";
  auto* script = go.AddComponent<MagnetScript>();
  Show(go, MagnetMesh(), M().magnet);
  Box(go, {0.9f, 0.9f, 0.6f}, {}, true);
  GameObject* tips = Child(go, "Tips");
  for (float side : {-0.26f, 0.26f}) Shape(*tips, "tip", Cube(), M().magnetTip, {side, -0.34f, 0}, {0.2f, 0.1f, 0.22f});
  GameObject* front = Child(go, "Front", {0, 0.55f, 0});
  // The script sits on the unscaled holder and the spark is a scaled child, so the spark's size
  // stays apart from the holder's transform.
  front->AddComponent<MagnetFront>();
  Shape(*front, "spark", GemMesh(), M().magnetTip, {}, {0.35f, 0.35f, 0.35f});
  script->psIdle = Sparkle(go, "psIdle", M().magnet->color);
  script->psCollect = Burst(go, "psCollect", M().magnet->color, Color::white(), 18);
}

void BuildRing(GameObject& go, const LayoutObject&) {
  go.tag = "Ring";
  go.AddComponent<RingScript>();
  Show(go, RingMesh(1.0f, 0.1f), M().ring);
  // A trigger, so the figure can pass through the ring instead of hitting a wall.
  Box(go, {1.6f, 1.6f, 0.4f}, {}, true);
}

void BuildTrampoline(GameObject& go, const LayoutObject&) {
  // The script and the animator live on the root, while the tag and trigger sit on a child. Both
  // looks are built and handed to the script, and neither is hidden here.
  auto* script = go.AddComponent<Trampolin>();
  GameObject* trigger = Child(go, "Trigger");
  trigger->tag = "Trampolin";
  // Centred at half its height, so it stands on the root's origin and reaches from 0 to 0.6.
  Box(*trigger, {2.0f, 0.6f, 1.6f}, {0, 0.3f, 0}, true);

  // The pad: a ring frame on four legs and a striped surface that bounces.
  GameObject* tramp = Child(go, "trampolin");
  for (float x : {-0.75f, 0.75f})
    for (float z : {-0.55f, 0.55f}) Shape(*tramp, "leg", Cube(), M().padFrame, {x, 0.1f, z}, {0.12f, 0.2f, 0.12f});
  Shape(*tramp, "frame", eng::Primitives::Cylinder(), M().padFrame, {0, 0.22f, 0}, {1.9f, 0.04f, 1.5f});
  GameObject* pad = Shape(*tramp, "pad", eng::Primitives::Cylinder(), M().padSurface, {0, 0.27f, 0}, {1.65f, 0.02f, 1.3f});

  // The other look: a spring under a round cap.
  GameObject* jumpo = Child(go, "jumpo");
  Shape(*jumpo, "spring", eng::Primitives::Cylinder(), M().spring, {0, 0.12f, 0}, {0.5f, 0.12f, 0.5f});
  Shape(*jumpo, "cap", eng::Primitives::Sphere(), M().magnet, {0, 0.3f, 0}, {1.5f, 0.3f, 1.2f});

  script->trampolin = tramp;
  script->jumpo = jumpo;
  // The renderer of the striped surface alone, not of the frame or legs.
  script->mrUp = pad->GetComponent<eng::MeshRenderer>();

  // "bounce" squashes the pad down and lets it spring back.
  static const eng::AnimatorControllerPtr controller = [] {
    // Built once, with the first trampoline, and shared by all later ones. The clip must therefore
    // hold no state of a single trampoline; what differs is the bone each animator adds below.
    auto c = std::make_shared<eng::AnimatorController>("trampoline");
    c->AddTrigger("bounce");
    c->AddState("Idle");
    c->AddState("Bounce", eng::MakeClip("Bounce", 0.35f, false, [](float t, eng::Pose& pose) {
                  // Zero at t = 0 and t = 1, so the pad starts and ends at rest. At t = 0.5 the
                  // dip is 0.5: the pad sits 0.06 lower and is 1.04 times as wide. The deepest
                  // point comes earlier, near t = 0.35.
                  float dip = std::sin(t * 3.14159f) * (1.0f - t);
                  pose.bones[0].position.y -= 0.12f * dip;
                  pose.bones[0].scale.x *= 1.0f + 0.08f * dip;
                  pose.bones[0].scale.z *= 1.0f + 0.08f * dip;
                }));
    // Allowed from any state and back into itself, so a second jump during a bounce restarts it at
    // once; the zero fade keeps the first frames of the dip from being blended away.
    c->AddAnyStateTransition("Bounce").If("bounce").ToSelf().FadeFor(0.0f);
    c->AddTransition("Bounce", "Idle").AtExitTime(1.0f).FadeFor(0.05f);
    return c;
  }();
  auto* anim = go.AddComponent<eng::Animator>();
  // The first bone added is bones[0], the one the clip moves. Adding another before it would make
  // that one bounce instead.
  anim->AddBone(&pad->transform());
  anim->SetController(controller);
  script->anim = anim;
}

void BuildRotator(GameObject& go, const LayoutObject& e) {
  auto* rotate = go.AddComponent<ObstacleRotate>();
  rotate->speed = e.speed;
  // Moved by code every frame: a kinematic body keeps the physics world in step with it.
  auto* rb = go.AddComponent<eng::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  // Turned 90 degrees about z, so the cylinder lies along x, the axis the two bars are spread
  // around.
  Shape(go, "hub", eng::Primitives::Cylinder(), M().rotator, {}, {0.5f, 1.7f, 0.5f}, {0, 0, 90});
  for (float angle : {0.0f, 90.0f}) {
    // Each bar runs through the centre, so two bars at right angles make four arms. A length of 4
    // gives arms that reach 2 from the hub.
    GameObject* bar = Shape(go, "bar", Cube(), M().hazard, {}, {2.8f, e.length, 0.3f}, {angle, 0, 0});
    bar->tag = "obstacle";
    Box(*bar, Vector3::one());
  }
}

void BuildEndCamera(GameObject& go, const LayoutObject& e) {
  // An unseen trigger that only marks a place; its tag tells it from the kill zones, which are
  // built the same way.
  go.tag = "endCamera";
  Box(go, e.size, {}, true);
}

// ---- the end zone ----------------------------------------------------------------------------

eng::Template MakeEndBlock() {
  return {"EndBlock", [](GameObject& root) {
            root.AddComponent<EndBlock>();
            // The children below are numbered by their order under the root, so a new child put
            // among them would shift the numbers.
            root.AddComponent<AnimationBrick>()->scaleSpeed = 4.0f;
            // 0: the label on the block's face, and again on its top.
            GameObject* sign = Child(root, "Sign");
            // The block is a cube of 3, its faces 1.5 from the centre. Both labels float 0.02
            // outside so that the faces don't swallow them; the top one is turned 90 degrees to
            // lie flat.
            Label(*sign, "Front", {0, 0, -1.52f}, {}, 1.3f);
            Label(*sign, "Top", {0, 1.52f, 0}, {90, 0, 0}, 1.3f);
            // 1: the first block stands level with the ground, so its label is a board on top.
            GameObject* board = Child(root, "StartSign", {0, 1.5f, 0.6f});
            Shape(*board, "Board", Cube(), M().sign, {0, 0.9f, 0}, {1.6f, 0.9f, 0.1f});
            // The board's front face is at -0.05, so the text stands 0.02 before it. The colour
            // replaces the white that Label sets, as this text is on a board and not on the block.
            Label(*board, "Text", {0, 0.9f, -0.07f}, {}, 0.7f)->color = M().main->color;
            // Reaches from -0.05 to 0.45: its foot sinks slightly into the block and its head
            // meets the board's lower edge.
            Shape(*board, "Post", Cube(), M().pole, {0, 0.2f, 0.0f}, {0.12f, 0.5f, 0.12f});
            board->SetActive(false);
            // 2: the block itself.
            GameObject* body = Shape(root, "Body", Cube(), M().endCubes.front(), {}, {3, 3, 3});
            body->tag = "end";
            Box(*body, Vector3::one());
            // Hidden until the run comes close: the blocks appear one by one.
            root.SetActive(false);
          }};
}

eng::Template MakeEndGround() {
  return {"EndGround", [](GameObject& root) {
            // Its origin is its top face, level with the ground of the last piece.
            root.tag = "ground";
            // Only the top unit is solid, from 0 down to -1. The drawn body goes on to -9.75 just
            // for the look.
            Box(root, {3, 1, 3}, {0, -0.5f, 0});
            Shape(root, "Body", Cube(), M().ground, {0, -5.0f, 0}, {3, 9.5f, 3});
            Shape(root, "Plain", Cube(), M().endGround, {0, -0.125f, 0}, {3, 0.25f, 3});
            // Same place and size as Plain, so only one of the two should show at a time; drawn
            // together their faces would flicker.
            GameObject* line = Shape(root, "Finish", Cube(), M().finishLine, {0, -0.125f, 0}, {3, 0.25f, 3});
            line->SetActive(false);
          }};
}

eng::Template MakeFinishLine() {
  return {"Ziellinie", [](GameObject& root) {
            // A round post with a chequered ball: it looks the same from every side.
            Shape(root, "Pole", eng::Primitives::Cylinder(), M().pole, {0, 2.0f, 0}, {0.25f, 2.0f, 0.25f});
            Shape(root, "Ball", eng::Primitives::Sphere(), M().finishLine, {0, 4.2f, 0}, {0.7f, 0.7f, 0.7f});
          }};
}

eng::Template MakeChest() {
  return {"Chest", [](GameObject& root) {
            auto* chest = root.AddComponent<ChestScript>();
            Shape(root, "Base", Cube(), M().chestWood, {0, 0.3f, 0}, {1.4f, 0.6f, 0.9f});
            Shape(root, "Band", Cube(), M().chestTrim, {0, 0.3f, 0}, {1.45f, 0.12f, 0.95f});
            // The lid turns about its back edge.
            GameObject* hinge = Child(root, "Hinge", {0, 0.6f, 0.45f});
            // The hinge is at the back, z = 0.45, so the lid is set 0.45 forward to lie centred
            // over the base. Its underside is level with the hinge, at the base's top.
            Shape(*hinge, "Lid", Cube(), M().chestWood, {0, 0.15f, -0.45f}, {1.45f, 0.3f, 0.95f});
            Shape(*hinge, "Lock", Cube(), M().chestTrim, {0, 0.1f, -0.93f}, {0.22f, 0.26f, 0.06f});
            // Gems and coins share the same spot just above the base, under the closed lid. As
            // with the pickup, the script gets both fills.
            GameObject* gems = Child(root, "Gems", {0, 0.62f, 0});
            for (float x : {-0.35f, 0.0f, 0.35f}) Shape(*gems, "gem", GemMesh(), M().gem, {x, 0, 0}, {0.8f, 0.8f, 0.8f});
            GameObject* coins = Child(root, "Coins", {0, 0.62f, 0});
            for (float x : {-0.35f, 0.0f, 0.35f}) Shape(*coins, "coin", CoinMesh(), M().coin, {x, 0, 0}, {0.8f, 0.8f, 0.8f}, {90, 0, 0});
            chest->gem = gems;
            chest->coin = coins;
            chest->psGem = Burst(root, "psGem", M().gem->color, Color::white(), 40);
            chest->psCoin = Burst(root, "psCoin", M().coin->color, Color::white(), 40);
            // Must follow Burst, whose gentler pickup values are replaced here with faster, larger
            // bits thrown out in a cone from above the base.
            for (eng::ParticleSystem* ps : {chest->psGem, chest->psCoin}) {
              ps->transform()->SetLocalPosition({0, 0.8f, 0});
              ps->startSpeed = {4.0f, 8.0f};
              ps->startSize = {0.18f, 0.34f};
              ps->shape = eng::ParticleSystem::Shape::Cone;
              ps->coneAngle = 30.0f;
            }

            static const eng::AnimatorControllerPtr controller = [] {
              auto c = std::make_shared<eng::AnimatorController>("chest");
              c->AddState("Closed");
              c->AddState("Open", eng::MakeClip("Open", 0.45f, false, [](float t, eng::Pose& pose) {
                            // Quick at first, then slowing: at t = 0.5 it is 0.75, so the lid
                            // already stands at 82.5 of its 110 degrees.
                            float eased = 1.0f - (1.0f - t) * (1.0f - t);
                            pose.bones[0].rotation = pose.bones[0].rotation * Quaternion::Euler(-110.0f * eased, 0, 0);
                          }));
              // There is no transition between the two states, so the chest never opens by itself;
              // Open has to be started from outside the controller.
              return c;
            }();
            auto* anim = root.AddComponent<eng::Animator>();
            // The hinge and not the lid, so that lid and lock swing together about the back edge.
            anim->AddBone(&hinge->transform());
            anim->SetController(controller);
            chest->animator = anim;
          }};
}

eng::Template MakeStair() {
  return {"Stair", [](GameObject& root) {
            // The pivot is the step's top face, where the feet go. The collider is a trigger:
            // a released step drops away through the track instead of shoving the figure.
            auto* rb = root.AddComponent<eng::Rigidbody>();
            // Unlike the brick and the rotator, this body is not made kinematic; with gravity off
            // it simply doesn't fall.
            rb->useGravity = false;
            Box(root, {1.4f, 0.45f, 0.62f}, {0, -0.225f, 0}, true);
            root.AddComponent<StairScript>();
            root.AddComponent<AnimationBounce>();
            // Matches the collider, so change both together. The height equals the 0.45 of
            // buildDirection in LevelValues, and the depth of 0.62 is a little over the 0.6 run
            // per step, so neighbouring steps leave no gap.
            Shape(root, "Step", Cube(), M().stair, {0, -0.225f, 0}, {1.4f, 0.45f, 0.62f});
            Shape(root, "Edge", Cube(), M().brick, {0, -0.03f, -0.29f}, {1.42f, 0.08f, 0.06f});
          }};
}

eng::Template MakeBrick() {
  return {"Brick", [](GameObject& root) {
            // The root itself is scaled, hence the unit box below. Anything parented to a brick
            // would take on this uneven scale.
            root.transform().SetLocalScale({0.42f, 0.2f, 0.3f});
            Show(root, Cube(), M().brick);
            root.AddComponent<BrickScript>();
            Box(root, Vector3::one(), {}, true);
            auto* rb = root.AddComponent<eng::Rigidbody>();
            // Placed by code and not by forces, and as a trigger it pushes nothing.
            rb->isKinematic = true;
            rb->useGravity = false;
          }};
}

}  // namespace

const eng::Template& StairTemplate() {
  // Only the name and the builder are put together here; meshes and materials are looked up inside
  // the builder.
  static const eng::Template t = MakeStair();
  return t;
}
const eng::Template& BrickTemplate() {
  static const eng::Template t = MakeBrick();
  return t;
}
const eng::Template& EndBlockTemplate() {
  static const eng::Template t = MakeEndBlock();
  return t;
}
const eng::Template& EndGroundTemplate() {
  static const eng::Template t = MakeEndGround();
  return t;
}
const eng::Template& FinishLineTemplate() {
  static const eng::Template t = MakeFinishLine();
  return t;
}
const eng::Template& ChestTemplate() {
  static const eng::Template t = MakeChest();
  return t;
}

const eng::Template& FallbackPieceTemplate() {
  static const eng::Template t = [] {
    auto layout = std::make_shared<LevelLayout>();
    layout->name = "fallback";
    layout->distance = 40;
    layout->height = 0;
    LayoutObject ground;
    ground.kind = LayoutKind::Ground;
    // The top lies at -4.5 + 5 = 0.5. Along z the ground spans 16 - 24.5 = -8.5 to 40.5, so it
    // covers the whole distance of 40 with some to spare at both ends.
    ground.position = {0, -4.5f, 16};
    ground.size = {3, 10, 49};
    LayoutObject bricks;
    bricks.kind = LayoutKind::Brick;
    bricks.position = {0, 0.85f, 8};
    // One layout object stands for a whole row: 12 bricks 0.75 apart run from z = 8 to 16.25,
    // ending before the gems, which run from 20 to 25.
    bricks.count = 12;
    bricks.step = {0, 0, 0.75f};
    LayoutObject gems;
    gems.kind = LayoutKind::Gem;
    gems.position = {0, 1.4f, 20};
    gems.count = 6;
    gems.step = {0, 0, 1.0f};
    layout->objects = {ground, bricks, gems};
    return LevelLoader::MakeTemplate("fallback", layout);
  }();
  return t;
}

void RegisterLayoutBuilders() {
  // Has to run before layouts are built, the fallback piece included. A new LayoutKind needs its
  // own line here.
  LevelLoader::SetBuilder(LayoutKind::Ground, BuildGround);
  LevelLoader::SetBuilder(LayoutKind::Block, BuildBlock);
  LevelLoader::SetBuilder(LayoutKind::Obstacle, BuildObstacle);
  LevelLoader::SetBuilder(LayoutKind::KillZone, BuildKillZone);
  // The pickup lying on the track, not the carried brick of BrickTemplate.
  LevelLoader::SetBuilder(LayoutKind::Brick, BuildBrickPickup);
  LevelLoader::SetBuilder(LayoutKind::Gem, BuildGem);
  LevelLoader::SetBuilder(LayoutKind::Magnet, BuildMagnet);
  LevelLoader::SetBuilder(LayoutKind::Ring, BuildRing);
  LevelLoader::SetBuilder(LayoutKind::Trampoline, BuildTrampoline);
  LevelLoader::SetBuilder(LayoutKind::Rotator, BuildRotator);
  LevelLoader::SetBuilder(LayoutKind::EndCamera, BuildEndCamera);
}

}  // namespace content
