// The stick figure's bones, clothing meshes and ragdoll.
#include "content/StickmanRig.h"

#include <array>
#include <memory>
#include <string>

#include "content/StickmanAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Joint.h"
#include "platform/render/Primitives.h"

namespace content {
namespace {

using eng::Quaternion;
using eng::Vector3;

// ---- bones --------------------------------------------------------------------------------

struct BoneSpec {
  int parent;  // -1: the armature
  Vector3 position;
  Vector3 euler;  // rest turn
};

// Hips at 0.72 over the feet; shoulders at 1.14; the head's centre at 1.35, its top at 1.55.
// The arms hang a little out from the body so that they read from behind.
const std::array<BoneSpec, kStickmanBoneCount>& Bones() {
  static const std::array<BoneSpec, kStickmanBoneCount> bones = {{
      {-1, {0, 0.72f, 0}, {}},               // Hips
      {kHips, {0, 0.06f, 0}, {}},            // Spine
      {kSpine, {0, 0.42f, 0}, {}},           // Head
      {kSpine, {-0.23f, 0.36f, 0}, {0, 0, -8}},  // UpperArm.L
      {kUpperArmL, {0, -0.28f, 0}, {-8, 0, 0}},  // LowerArm.L
      {kLowerArmL, {0, -0.25f, 0}, {}},          // Hand.L
      {kSpine, {0.23f, 0.36f, 0}, {0, 0, 8}},    // UpperArm.R
      {kUpperArmR, {0, -0.28f, 0}, {-8, 0, 0}},  // LowerArm.R
      {kLowerArmR, {0, -0.25f, 0}, {}},          // Hand.R
      {kHips, {-0.11f, -0.03f, 0}, {}},          // UpperLeg.L
      {kUpperLegL, {0, -0.33f, 0}, {}},          // LowerLeg.L
      {kLowerLegL, {0, -0.30f, 0}, {}},          // Foot.L
      {kHips, {0.11f, -0.03f, 0}, {}},           // UpperLeg.R
      {kUpperLegR, {0, -0.33f, 0}, {}},          // LowerLeg.R
      {kLowerLegR, {0, -0.30f, 0}, {}},          // Foot.R
  }};
  return bones;
}

// ---- clothing meshes ----------------------------------------------------------------------

enum class Wear { Skin, Shirt, Hose };

struct PieceSpec {
  int bone;
  bool round;  // a sphere, else a capsule
  Vector3 position, scale;
  Wear wear;
};

// A capsule hanging from its bone: length end to end (caps included) and thickness.
PieceSpec Limb(int bone, float length, float thickness, Wear wear) {
  return {bone, false, {0, -length * 0.5f + thickness * 0.25f, 0}, {thickness, length * 0.5f, thickness}, wear};
}

std::vector<PieceSpec> Pieces() {
  std::vector<PieceSpec> p = {
      {kHips, true, {0, 0.02f, 0}, {0.31f, 0.22f, 0.23f}, Wear::Hose},
      {kSpine, false, {0, 0.22f, 0}, {0.33f, 0.25f, 0.24f}, Wear::Shirt},
      {kHead, true, {0, 0.15f, 0}, {0.42f, 0.42f, 0.42f}, Wear::Skin},
  };
  for (bool left : {true, false}) {
    const int upperArm = left ? kUpperArmL : kUpperArmR, lowerArm = left ? kLowerArmL : kLowerArmR;
    const int hand = left ? kHandL : kHandR;
    const int upperLeg = left ? kUpperLegL : kUpperLegR, lowerLeg = left ? kLowerLegL : kLowerLegR;
    const int foot = left ? kFootL : kFootR;
    p.push_back(Limb(upperArm, 0.32f, 0.135f, Wear::Shirt));
    p.push_back(Limb(lowerArm, 0.29f, 0.12f, Wear::Skin));
    p.push_back({hand, true, {0, -0.04f, 0.0f}, {0.15f, 0.15f, 0.15f}, Wear::Skin});
    p.push_back(Limb(upperLeg, 0.38f, 0.165f, Wear::Hose));
    p.push_back(Limb(lowerLeg, 0.34f, 0.145f, Wear::Hose));
    p.push_back({foot, true, {0, -0.01f, 0.06f}, {0.16f, 0.11f, 0.27f}, Wear::Skin});
  }
  return p;
}

// The figure stands a few dozen pixels tall on a phone: a limb is a handful of pixels across,
// so rounder pieces than these only add triangles smaller than a pixel, which cost a software
// renderer as much as big ones. The head, the largest piece, keeps the most.
const eng::MeshPtr& PieceMesh(const PieceSpec& s) {
  static const eng::MeshPtr head = eng::Primitives::BuildSphere(16, 12), ball = eng::Primitives::BuildSphere(12, 8),
                            limb = eng::Primitives::BuildCapsule(12, 4);
  return s.round ? (s.bone == kHead ? head : ball) : limb;
}

// Clothes sit a little proud of the body, so a dressed figure looks dressed, not painted.
StickmanMeshPtr MakeMesh(std::string name, bool shirt, bool hose) {
  auto mesh = std::make_shared<StickmanMesh>();
  mesh->name = std::move(name);
  for (const PieceSpec& s : Pieces()) {
    const bool dressed = (s.wear == Wear::Shirt && shirt) || (s.wear == Wear::Hose && hose);
    int material = 0;  // the skin when nothing is worn
    if (shirt && hose) material = s.wear == Wear::Shirt ? 0 : s.wear == Wear::Hose ? 1 : 2;
    else if (shirt || hose) material = dressed ? 0 : 1;
    Vector3 scale = s.scale;
    if (dressed) scale = {scale.x * 1.06f, scale.y * 1.02f, scale.z * 1.06f};
    mesh->pieces.push_back({StickmanBoneName(s.bone), PieceMesh(s), s.position, Quaternion::identity(), scale, material});
  }
  return mesh;
}

// ---- ragdoll ------------------------------------------------------------------------------

struct BodySpec {
  int bone;
  float mass;
  enum class Shape { Box, Capsule, Sphere } shape;
  Vector3 center, size;  // a box's size; a capsule's (radius, height, -); a sphere's (radius, -, -)
  int joint;             // the bone it hangs from, -1 for none
  enum class Kind { Limb, Hinge } kind;
  Vector3 axis;
  float limits[4];  // limb: low twist, high twist, swing 1, swing 2; hinge: min, max
};

// Eleven bodies, the hands and feet riding on the forearms and shins. Colliders sit a hair
// inside the visible body so that neighbours do not start out touching.
const std::array<BodySpec, 11>& RagdollBodies() {
  using S = BodySpec::Shape;
  using K = BodySpec::Kind;
  static const std::array<BodySpec, 11> bodies = {{
      {kHips, 3.0f, S::Box, {0, 0.02f, 0}, {0.28f, 0.18f, 0.2f}, -1, K::Limb, {}, {0, 0, 0, 0}},
      {kSpine, 3.0f, S::Capsule, {0, 0.24f, 0}, {0.14f, 0.44f, 0}, kHips, K::Limb, {0, 1, 0}, {-15, 15, 25, 15}},
      {kHead, 1.2f, S::Sphere, {0, 0.15f, 0}, {0.19f, 0, 0}, kSpine, K::Limb, {0, 1, 0}, {-30, 30, 35, 25}},
      {kUpperArmL, 0.7f, S::Capsule, {0, -0.14f, 0}, {0.06f, 0.3f, 0}, kSpine, K::Limb, {0, -1, 0}, {-40, 40, 80, 70}},
      {kLowerArmL, 0.5f, S::Capsule, {0, -0.16f, 0}, {0.055f, 0.36f, 0}, kUpperArmL, K::Hinge, {1, 0, 0}, {-130, 0}},
      {kUpperArmR, 0.7f, S::Capsule, {0, -0.14f, 0}, {0.06f, 0.3f, 0}, kSpine, K::Limb, {0, -1, 0}, {-40, 40, 80, 70}},
      {kLowerArmR, 0.5f, S::Capsule, {0, -0.16f, 0}, {0.055f, 0.36f, 0}, kUpperArmR, K::Hinge, {1, 0, 0}, {-130, 0}},
      {kUpperLegL, 1.5f, S::Capsule, {0, -0.165f, 0}, {0.075f, 0.36f, 0}, kHips, K::Limb, {0, -1, 0}, {-15, 15, 60, 30}},
      {kLowerLegL, 1.0f, S::Capsule, {0, -0.17f, 0}, {0.065f, 0.38f, 0}, kUpperLegL, K::Hinge, {1, 0, 0}, {0, 130}},
      {kUpperLegR, 1.5f, S::Capsule, {0, -0.165f, 0}, {0.075f, 0.36f, 0}, kHips, K::Limb, {0, -1, 0}, {-15, 15, 60, 30}},
      {kLowerLegR, 1.0f, S::Capsule, {0, -0.17f, 0}, {0.065f, 0.38f, 0}, kUpperLegR, K::Hinge, {1, 0, 0}, {0, 130}},
  }};
  return bodies;
}

void AddRagdoll(const std::array<eng::Transform*, kStickmanBoneCount>& bones) {
  std::array<eng::Rigidbody*, kStickmanBoneCount> bodyOf{};
  for (const BodySpec& s : RagdollBodies()) {
    eng::GameObject* go = bones[std::size_t(s.bone)]->gameObject();
    eng::Collider* collider = nullptr;
    switch (s.shape) {
      case BodySpec::Shape::Box: {
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->center = s.center;
        box->size = s.size;
        collider = box;
        break;
      }
      case BodySpec::Shape::Capsule: {
        auto* capsule = go->AddComponent<eng::CapsuleCollider>();
        capsule->center = s.center;
        capsule->radius = s.size.x;
        capsule->height = s.size.y;
        collider = capsule;
        break;
      }
      case BodySpec::Shape::Sphere: {
        auto* sphere = go->AddComponent<eng::SphereCollider>();
        sphere->center = s.center;
        sphere->radius = s.size.x;
        collider = sphere;
        break;
      }
    }
    // Built as the ragdoll stands switched off: carried by the animation, touching nothing.
    collider->SetEnabled(false);
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->mass = s.mass;
    rb->drag = 0.05f;
    rb->angularDrag = 0.6f;
    rb->isKinematic = true;
    rb->useGravity = false;
    // Thrown back at ten units a second, thin limbs would otherwise pass through the track.
    rb->collisionDetectionMode = eng::CollisionDetectionMode::ContinuousSpeculative;
    bodyOf[std::size_t(s.bone)] = rb;
    if (s.joint < 0) continue;
    eng::Joint* joint = nullptr;
    if (s.kind == BodySpec::Kind::Hinge) {
      auto* hinge = go->AddComponent<eng::HingeJoint>();
      hinge->useLimits = true;
      hinge->minAngle = s.limits[0];
      hinge->maxAngle = s.limits[1];
      joint = hinge;
    } else {
      auto* limb = go->AddComponent<eng::CharacterJoint>();
      limb->swingAxis = Vector3::right();
      limb->lowTwistLimit = s.limits[0];
      limb->highTwistLimit = s.limits[1];
      limb->swing1Limit = s.limits[2];
      limb->swing2Limit = s.limits[3];
      joint = limb;
    }
    joint->axis = s.axis;
    joint->anchor = Vector3::zero();  // the bone's own pivot
    joint->connectedBody = bodyOf[std::size_t(s.joint)];
  }
}

}  // namespace

StickmanMeshPtr StickmanMeshNormal() {
  static const StickmanMeshPtr m = MakeMesh("Normal", false, false);
  return m;
}
StickmanMeshPtr StickmanMeshHose() {
  static const StickmanMeshPtr m = MakeMesh("Hose", false, true);
  return m;
}
StickmanMeshPtr StickmanMeshShirt() {
  static const StickmanMeshPtr m = MakeMesh("Shirt", true, false);
  return m;
}
StickmanMeshPtr StickmanMeshHoseShirt() {
  static const StickmanMeshPtr m = MakeMesh("HoseShirt", true, true);
  return m;
}

StickmanScript* BuildStickman(eng::GameObject& root, const StickmanLook& look) {
  root.name = "Stickman";
  eng::GameObject* armature = eng::GameObject::Create("Armature", &root.transform());
  std::array<eng::Transform*, kStickmanBoneCount> bones{};
  for (int i = 0; i < kStickmanBoneCount; ++i) {
    const BoneSpec& b = Bones()[std::size_t(i)];
    eng::Transform* parent = b.parent < 0 ? &armature->transform() : bones[std::size_t(b.parent)];
    eng::GameObject* bone = eng::GameObject::Create(StickmanBoneName(i), parent);
    bone->transform().SetLocalPositionAndRotation(b.position, Quaternion::Euler(b.euler));
    bones[std::size_t(i)] = &bone->transform();
  }
  AddRagdoll(bones);

  eng::GameObject* body = eng::GameObject::Create("Body", &root.transform());
  body->AddComponent<StickmanSkin>()->rootBone = &armature->transform();

  auto* animator = root.AddComponent<eng::Animator>();
  for (eng::Transform* bone : bones) animator->AddBone(bone);
  // A revive switches the ragdoll off again: the figure picks up where it was (running)
  // instead of starting over from standing.
  animator->keepStateOnDisable = true;

  auto* resources = root.AddComponent<StickmanResources>();
  resources->meshNormal = StickmanMeshNormal();
  resources->meshHose = StickmanMeshHose();
  resources->meshShirt = StickmanMeshShirt();
  resources->meshHoseShirt = StickmanMeshHoseShirt();
  resources->runController = StickmanRunController();
  resources->walkController = StickmanWalkController();
  resources->swimController = StickmanSwimController();
  resources->climbController = StickmanClimbController();

  auto* stickman = root.AddComponent<StickmanScript>();
  stickman->colorHaut = look.colorHaut;
  stickman->shirt = look.shirt;
  stickman->colorShirt = look.colorShirt;
  stickman->hose = look.hose;
  stickman->colorHose = look.colorHose;
  stickman->deathType = look.deathType;
  stickman->SetupStickman();
  stickman->SetMaterials();
  stickman->SetRigidbodys();
  stickman->SetCollider();
  return stickman;
}

eng::Template StickmanTemplate(StickmanLook look) {
  return {"Stickman", [look](eng::GameObject& root) { BuildStickman(root, look); }};
}

StickmanScript* AttachStickman(eng::GameObject& runner, const StickmanLook& look) {
  eng::GameObject* go = eng::Instantiate(StickmanTemplate(look), &runner.transform());
  auto* stickman = go->GetComponent<StickmanScript>();
  stickman->ignore.emplace_back(&runner);
  return stickman;
}

}  // namespace content
