// Building the player's objects: the follower, the figure and its parts, the camera, the
// fever bar, and wiring the figure to the game canvas.
#include "content/PlayerTemplate.h"

#include <cmath>
#include <memory>

#include "content/Builders.h"
#include "content/FeedbackAnimations.h"
#include "content/LevelMaterials.h"
#include "content/LevelObjects.h"
#include "content/StickmanRig.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/CameraShaker.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "player/PlayerScript.h"
#include "player/StickmanScript.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::ParticleSystem;
using eng::Vector3;

Color Hsv(float h, float s, float v) { return Color::FromHSVDegrees(h, s, v); }

ParticleSystem* Effect(GameObject& parent, const char* name, Vector3 pos) {
  GameObject* go = Child(parent, name, pos);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  return ps;
}

// ---- the figure's size and where things sit on it ------------------------------------------

// The figure's feet are its origin; it is 1.5 tall and 0.6 across, as the level check assumes.
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.5f;
// Standing on the ground of a piece at height 0, whose top is 0.5 above the path.
constexpr float kStandHeight = 0.5f;
// The magnet's reach: bricks and gems a little to the side of the line come in.
constexpr float kMagnetReach = 3.0f;

// ---- effects ------------------------------------------------------------------------------

// A swirl of blue sparks around the figure while magnet power lasts, bright enough to read
// against the sky and the track.
ParticleSystem* MagnetEffect(GameObject& figure) {
  ParticleSystem* ps = Effect(figure, "MagnetFx", {0, 0.9f, 0});
  ps->loop = true;
  ps->rateOverTime = 60;
  ps->shape = ParticleSystem::Shape::Sphere;
  ps->radius = 1.0f;
  ps->startLifetime = {0.4f, 0.7f};
  ps->startSpeed = {0.3f, 1.2f};
  ps->startSize = {0.2f, 0.42f};
  ps->startColor = Hsv(195, 85, 100);
  ps->startColor2 = Hsv(250, 60, 100);
  ps->endSizeFactor = 0.25f;
  ps->endAlpha = 0.2f;
  ps->maxParticles = 64;
  ps->worldSpace = false;  // the swirl travels with the figure
  ps->gameObject()->SetActive(false);
  return ps;
}

// Fever's start: a fountain of hot sparks.
ParticleSystem* FeverEffect(GameObject& figure) {
  ParticleSystem* ps = Effect(figure, "FeverFx", {0, 0.8f, 0});
  ps->loop = false;
  ps->duration = 0.8f;
  ps->rateOverTime = 0;
  ps->bursts = {{0.0f, 46}};
  ps->shape = ParticleSystem::Shape::Cone;
  ps->coneAngle = 40.0f;
  ps->radius = 0.35f;
  ps->startLifetime = {0.5f, 0.9f};
  ps->startSpeed = {4.0f, 8.5f};
  ps->startSize = {0.14f, 0.3f};
  ps->startColor = Hsv(18, 90, 100);
  ps->startColor2 = Hsv(48, 85, 100);
  ps->gravityModifier = 0.7f;
  ps->drag = 1.2f;
  ps->endSizeFactor = 0.2f;
  ps->additive = true;
  ps->maxParticles = 46;
  return ps;
}

// Dust kicked up under the feet on landing.
ParticleSystem* LandEffect(GameObject& figure) {
  ParticleSystem* ps = Effect(figure, "LandFx", {0, 0.05f, 0});
  ps->loop = false;
  ps->duration = 0.6f;
  ps->rateOverTime = 0;
  ps->bursts = {{0.0f, 14}};
  ps->shape = ParticleSystem::Shape::Hemisphere;
  ps->radius = 0.3f;
  ps->startLifetime = {0.25f, 0.45f};
  ps->startSpeed = {1.0f, 2.4f};
  ps->startSize = {0.14f, 0.28f};
  ps->startColor = Color{1, 1, 1, 0.85f};
  ps->startColor2 = Color{1.0f, 0.93f, 0.82f, 0.7f};
  ps->drag = 3.0f;
  ps->endSizeFactor = 1.6f;
  ps->maxParticles = 14;
  return ps;
}

// Confetti over the end block: two colour pairs from one holder, which the end landing moves
// to the figure.
ParticleSystem* EndEffect() {
  GameObject* holder = GameObject::Create("EndFx");
  auto confetti = [&](const char* name, Color a, Color b) {
    ParticleSystem* ps = Effect(*holder, name, {0, 0.5f, 0});
    ps->loop = false;
    ps->duration = 1.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 45}, {0.35f, 25}};
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 35.0f;
    ps->radius = 0.6f;
    ps->startLifetime = {1.4f, 2.4f};
    ps->startSpeed = {6.0f, 11.0f};
    ps->startSize = {0.16f, 0.3f};
    ps->startColor = a;
    ps->startColor2 = b;
    ps->gravityModifier = 0.55f;
    ps->drag = 1.4f;
    ps->endSizeFactor = 0.8f;
    ps->endAlpha = 0.4f;
    ps->maxParticles = 70;
    return ps;
  };
  ParticleSystem* main = confetti("Confetti", Hsv(48, 90, 100), Hsv(330, 75, 100));
  GameObject* second = confetti("Confetti2", Hsv(190, 80, 100), Hsv(120, 70, 95))->gameObject();
  second->transform().SetParent(main->transform(), false);
  second->transform().SetLocalPosition({});
  return main;
}

// ---- the figure -----------------------------------------------------------------------------

PlayerScript* BuildFigure(GameObject& runner, PlayerObjects& out) {
  GameObject* figure = Child(runner, "Player", {0, kStandHeight, 0});
  figure->tag = "Player";
  // Upright whatever it bumps; the climb moves it by position, gravity brings it down.
  auto* rb = figure->AddComponent<eng::Rigidbody>();
  rb->constraints = eng::RigidbodyConstraints::FreezeRotation;
  rb->collisionDetectionMode = eng::CollisionDetectionMode::ContinuousSpeculative;
  auto* body = figure->AddComponent<eng::CapsuleCollider>();
  body->radius = kBodyRadius;
  body->height = kBodyHeight;
  body->center = {0, kBodyHeight * 0.5f, 0};
  auto* player = figure->AddComponent<PlayerScript>();
  player->rb = rb;
  player->tr = &figure->transform();

  // Child 0: the character. The runner's own body is switched with it: frozen while the
  // character lies as a ragdoll, a dynamic body again when it gets up.
  player->stickmanScript = AttachStickman(*figure);
  player->skinnedMeshRenderer = player->stickmanScript->skin();

  // The stack on the back: three bricks deep behind the shoulders, rising in rows.
  GameObject* backPack = Child(*figure, "BackPack", {0, 0.9f, -(kBodyRadius + 0.5f)});
  // In the hands the stack stands in front of the chest, three across; the carry layout's
  // small spacing is for a hand a third of the figure's size.
  GameObject* hand = Child(*figure, "Hand", {0, 0.78f, -0.5f});
  hand->transform().SetLocalScale({3.4f, 3.4f, 3.4f});
  // The frame the back stack rests on; gone when the bricks are carried in the hands.
  const LevelMaterials& m = LevelMaterials::Get();
  GameObject* frame = Child(*figure, "BackPackFrame", {0, 0.5f, -(kBodyRadius + 0.5f)});
  Shape(*frame, "Tray", eng::Primitives::Cube(), m.chestWood, {0, 0, 0}, {0.5f, 0.06f, 1.05f});
  Shape(*frame, "Strap", eng::Primitives::Cube(), m.chestWood, {0, 0.3f, 0.5f}, {0.4f, 0.6f, 0.05f});
  player->BackPackObj = {frame};
  out.backPack = &backPack->transform();
  out.hand = &hand->transform();

  // The magnet's reach has a body of its own: what it touches is not what the figure touches.
  GameObject* reach = Child(*figure, "MagnetReach", {0, 0.9f, 0});
  auto* reachBody = reach->AddComponent<eng::Rigidbody>();
  reachBody->isKinematic = true;
  reachBody->useGravity = false;
  auto* sphere = reach->AddComponent<eng::SphereCollider>();
  sphere->radius = kMagnetReach;
  sphere->isTrigger = true;
  sphere->SetEnabled(false);
  reach->AddComponent<MagnetReach>();
  player->MagnetCollider = sphere;

  player->magnetPs = MagnetEffect(*figure);
  player->psFever = FeverEffect(*figure);
  player->psLand = LandEffect(*figure);
  player->psEnd = EndEffect();
  out.stickman = player->stickmanScript;
  return player;
}

eng::Camera* BuildCamera(GameObject& runner, PlayerScript* player) {
  GameObject* go = Child(runner, "Main Camera");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<eng::Camera>();
  cam->fieldOfView = 58.0f;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 400.0f;
  cam->backgroundColor = Hsv(195, 37.5f, 100);
  go->AddComponent<eng::CameraShaker>();
  go->AddComponent<CameraScript>()->cameraSettings = CameraPresets();
  player->trCamera = &go->transform();
  return cam;
}

}  // namespace

std::vector<CameraScript::CameraSettings> CameraPresets() {
  return {
      // Behind and to the right, looking down the path past the carried stack: the line to the
      // figure passes beside the stack however tall it grows.
      {{4.0f, 6.6f, -6.4f}, {27.0f, -24.0f, 0.0f}},
      // Straight behind and high: the whole staircase in view.
      {{0.0f, 7.5f, -8.0f}, {32.0f, 0.0f, 0.0f}},
      // From the right side: the climb in profile.
      {{9.0f, 3.6f, 2.5f}, {12.0f, -90.0f, 0.0f}},
  };
}

PlayerObjects CreatePlayer() {
  PlayerObjects out;
  eng::BuildScope scope;
  out.follower = CreateRunner();
  GameObject& runner = *out.follower->gameObject();
  out.player = BuildFigure(runner, out);
  out.camera = BuildCamera(runner, out.player);
  return out;
}

// ---- the fever bar --------------------------------------------------------------------------

namespace {

eng::Image* Disc(GameObject& parent, const char* name, float size, Color color) {
  GameObject* go = Child(parent, name);
  go->AddComponent<eng::RectTransform>()->sizeDelta = {size, size};
  auto* img = go->AddComponent<eng::Image>();
  img->color = color;
  img->SetCornerRadius(size * 0.5f);
  img->raycastTarget = false;  // the bar never eats a press meant for building
  return img;
}

// "Fever" on: the meter throbs; off: it rests.
eng::AnimatorControllerPtr FeverBarController() {
  static const eng::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("feverBar");
    c->AddBool("Fever");
    c->AddState("Idle");
    c->AddState("Fever", eng::MakeClip("Throb", 0.45f, true, [](float t, eng::Pose& pose) {
                  const float s = 1.0f + 0.1f * std::sin(t * 2.0f * 3.14159265f);
                  pose.bones[0].scale = pose.bones[0].scale * s;
                }));
    c->AddTransition("Idle", "Fever").If("Fever").FadeFor(0.1f);
    c->AddTransition("Fever", "Idle").IfNot("Fever").FadeFor(0.2f);
    return c;
  }();
  return controller;
}

}  // namespace

FeverBar BuildFeverBar(eng::Transform* canvas) {
  FeverBar bar;
  GameObject* root = GameObject::Create("FeverBar", canvas);
  auto* rt = root->AddComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->sizeDelta = {132, 132};
  // Left of the figure, clear of the level bar, the fever banner and the praise word above.
  root->transform().SetLocalPosition({86, -540, 0});
  bar.root = root;
  bar.group = root->AddComponent<eng::CanvasGroup>();
  bar.group->blocksRaycasts = false;
  bar.group->alpha = 0.0f;  // shown by the first built step

  eng::Image* back = Disc(*root, "Back", 132, Color{0.12f, 0.08f, 0.25f, 0.55f});
  back->gameObject()->AddComponent<eng::Shadow>()->effectDistance = {0, -6};
  bar.fill = Disc(*root, "Fill", 120, Hsv(22, 90, 100));
  bar.fill->type = eng::Image::Type::Filled;
  bar.fill->fillMethod = eng::Image::FillMethod::Radial360;
  bar.fill->fillOrigin = eng::Image::Top;
  bar.fill->fillAmount = 0.0f;
  Disc(*root, "Inner", 86, Hsv(255, 55, 35));
  GameObject* label = Child(*root, "Label");
  label->AddComponent<eng::RectTransform>()->sizeDelta = {120, 60};
  auto* text = label->AddComponent<eng::Text>();
  text->text = "FEVER";
  text->font = eng::Font::Get(eng::FontFace::HeavyGeometric);
  text->fontSize = 24;
  text->color = Color::white();
  text->alignment = eng::TextAnchor::MiddleCenter;
  text->raycastTarget = false;

  bar.animator = root->AddComponent<eng::Animator>();
  bar.animator->updateMode = eng::Animator::UpdateMode::UnscaledTime;
  BindUiElement(*bar.animator, root->transform(), nullptr, 1.0f);
  bar.animator->SetController(FeverBarController());
  return bar;
}

void PlayerScene::Wire(PlayerScript* player, eng::Image* feverUI, eng::CanvasGroup* cgFever, eng::Animator* animFever,
                       eng::GameObject* objCountdown) {
  if (!player) return;
  player->feverUI = feverUI;
  player->cgFever = cgFever;
  player->animFever = animFever;
  player->objCountdown = objCountdown;
}

}  // namespace content
