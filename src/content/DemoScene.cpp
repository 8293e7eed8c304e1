// The demo scene: every renderer feature in one view a player would want to tap.
#include "content/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using namespace eng;

// Hue is in degrees, while callers give saturation and value out of 100, as in Hsv(210, 87.5f,
// 100).
Color Hsv(float h, float s, float v) { return Color::FromHSVDegrees(h, s, v); }

// Where the winding track's middle is at a given depth.
float TrackX(float z) { return std::sin((z + 6.0f) * 0.08f) * 3.0f; }

// Without a parent the object stands at the root and pos is a world position; with one, as for the
// runner's limbs, all three vectors are relative to it.
GameObject* Shape(const char* name, const MeshPtr& mesh, const MaterialPtr& mat, Vector3 pos, Vector3 scale,
                  Vector3 euler = {}, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalEulerAngles(euler);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->mesh = mesh;
  go->AddComponent<MeshRenderer>(mat);
  return go;
}

// Turns its object about y, and bobs it, as pickups do.
class Spinner : public Behaviour {
 public:
  float degreesPerSecond = 90.0f;
  float bob = 0.15f;
  // The resting place is read once, so the object must be in position before Start runs; a later
  // move from outside is overwritten by the next Update.
  void Start() override { base_ = transform()->localPosition(); }
  void Update() override {
    // Turning in world space keeps the spin upright even on a tilted object. At 90 degrees a
    // second a full turn takes four seconds at any frame rate.
    transform()->Rotate({0, degreesPerSecond * Time::deltaTime, 0}, Space::World);
    // The depth serves as a phase, so the gems, 3 apart in z, bob out of step with each other.
    float y = std::sin(Time::time * 2.5f + base_.z) * bob;
    // The offset is added to base_, not to the current position, so the bob can't pile up into a
    // drift.
    transform()->SetLocalPosition(base_ + Vector3{0, y, 0});
  }

 private:
  Vector3 base_;
};

// The caption button: shrinks while pressed, pops back on release, says so when clicked.
class PressBounce : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // Press and release just set the goal; LateUpdate moves the scale there over the next frames.
  void OnPointerDown(const PointerEventData&) override { target_ = 0.88f; }
  void OnPointerUp(const PointerEventData&) override { target_ = 1.0f; }
  void OnPointerClick(const PointerEventData&) override { Log::Info("demo: play pressed"); }
  void LateUpdate() override {
    // A slow breathing pulse invites the tap; the press overrides it.
    float pulse = target_ < 1.0f ? 0.0f : std::sin(Time::unscaledTime * 3.0f) * 0.03f;
    // Unscaled time keeps the button alive while game time is slowed or stopped. At 3 units a
    // second, the 0.12 from 1.0 to 0.88 takes about 0.04 seconds.
    scale_ = Mathf::MoveTowards(scale_, target_, Time::unscaledDeltaTime * 3.0f);
    // The pulse goes into a local, not into scale_, so the breathing doesn't disturb the easing.
    // At rest s runs between 0.97 and 1.03.
    float s = scale_ + pulse;
    transform()->SetLocalScale({s, s, 1});
  }

 private:
  float target_ = 1.0f, scale_ = 1.0f;
};

// The level bar creeping forward, as progress would.
class BarFill : public Behaviour {
 public:
  // Must be set before the first Update, which uses it without a check.
  Image* fill = nullptr;
  // The inner bracket maps the sine to 0..1, so the bar swings between 0.35 and 0.65 and takes
  // about 16 seconds there and back.
  void Update() override { fill->fillAmount = 0.35f + 0.3f * (0.5f + 0.5f * std::sin(Time::time * 0.4f)); }
};

// Three-thirds sky: plain bottom two thirds, then a fade toward the top colour.
TexturePtr SkyGradient(Color top, Color bottom) {
  // Rows in one third of the sky; the texture is one pixel wide and 15 high.
  const int q = 5;
  auto tex = std::make_shared<Texture>(1, 3 * q);
  tex->name = "sky";
  // Clamping keeps filtering at the top edge from mixing in the row at the opposite end.
  tex->wrapMode = TextureWrapMode::Clamp;
  tex->filterMode = FilterMode::Trilinear;
  for (int y = 0; y < 2 * q; ++y) tex->SetPixel(0, y, bottom);
  // The cast avoids integer division, which would give 0 for each i. The blend goes 0, 0.2, 0.4,
  // 0.6, 0.8, so row 10 still has the bottom colour and row 14 is four fifths of the way to the
  // top one.
  for (int i = 0; i < q; ++i) tex->SetPixel(0, 2 * q + i, Color::Lerp(bottom, top, static_cast<float>(i) / q));
  return tex;
}

RectTransform* UIRect(GameObject* go, Vector2 anchor, Vector2 size, Vector2 pos) {
  auto* rt = go->AddComponent<RectTransform>();
  // With both anchors on one point the rect doesn't stretch with its parent, so sizeDelta is its
  // actual size.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  go->transform().SetLocalPosition({pos.x, pos.y, 0});
  return rt;
}

// A radius of half the height gives fully round ends, and 0 gives square corners. The image keeps
// its default raycastTarget, so callers turn it off on parts that should not catch the pointer.
Image* UIImage(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 pos, Color c, float radius) {
  GameObject* go = GameObject::Create(name, parent);
  UIRect(go, anchor, size, pos);
  auto* img = go->AddComponent<Image>();
  img->color = c;
  img->SetCornerRadius(radius);
  return img;
}

Text* UIText(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 pos, const std::string& s,
             FontFace face, float fontSize, Color c) {
  GameObject* go = GameObject::Create(name, parent);
  UIRect(go, anchor, size, pos);
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->font = Font::Get(face);
  t->fontSize = fontSize;
  t->color = c;
  return t;
}

// Takes any Graphic, so text and images share it. The default offset works out to 3 right and 6
// down. With saturation 0 the hue has no effect and the shadow is a neutral grey.
void AddShadow(Graphic* g, Vector2 offset = {1.5f * 2, -3.0f * 2}, float alpha = 0.375f) {
  auto* s = g->gameObject()->AddComponent<Shadow>();
  s->effectColor = Hsv(220, 0, 50).WithAlpha(alpha);
  s->effectDistance = offset;
}

void BuildWorld() {
  const Color skyTop = Hsv(210, 87.5f, 100), skyBottom = Hsv(195, 37.5f, 100);
  RenderSettings::ambientLight = Color{0.58f, 0.6f, 0.72f};
  RenderSettings::fog = true;
  // Fog, camera background and the lower sky share skyBottom, so the far track fades into the
  // colour behind it instead of ending in a visible edge.
  RenderSettings::fogColor = skyBottom;
  RenderSettings::fogStartDistance = 22.0f;
  RenderSettings::fogEndDistance = 110.0f;

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform().SetPosition({4.6f, 10.5f, -4.0f});
  // Must follow SetPosition, as the direction is worked out from where the camera stands.
  camGo->transform().LookAt({2.4f, 3.2f, 14.0f});
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 55.0f;
  cam->farClipPlane = 400.0f;
  cam->backgroundColor = skyBottom;

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetEulerAngles({55, -35, 0});
  auto* light = sun->AddComponent<Light>();
  light->color = Color{1.0f, 0.96f, 0.88f};
  light->intensity = 0.62f;
  light->shadowStrength = 0.55f;

  // The sky behind everything, through the camera at its far end.
  GameObject* skyCanvas = GameObject::Create("Sky Canvas");
  auto* sc = skyCanvas->AddComponent<Canvas>();
  sc->renderMode = RenderMode::ScreenSpaceCamera;
  sc->worldCamera = cam;
  // Has to stay below the far plane of 400 or the sky would be clipped, and beyond the world's
  // objects, of which the clouds reach about 205 from the camera.
  sc->planeDistance = 390.0f;
  GameObject* sky = GameObject::Create("Sky", &skyCanvas->transform());
  sky->AddComponent<RectTransform>()->Stretch();
  sky->AddComponent<RawImage>()->texture = SkyGradient(skyTop, skyBottom);

  // Each material is made once and shared by the objects that use it, so changing its colour later
  // would recolour them all.
  auto track = MakeMaterial("Toon", Hsv(265, 55, 95));
  auto trackEdge = MakeMaterial("Toon", Hsv(265, 70, 65));
  auto brick = MakeMaterial("Toon", Hsv(28, 85, 100));
  auto white = MakeMaterial("Toon", Color{0.97f, 0.97f, 1.0f});
  auto shirt = MakeMaterial("Toon", Hsv(350, 80, 95));
  auto gemMat = MakeMaterial("Toon", Hsv(150, 80, 95));
  auto cloud = MakeMaterial("Unlit", Color{1, 1, 1});
  auto cube = Primitives::Cube();

  // A gently winding path of tiles, each with a darker rim below.
  for (int i = 0; i < 46; ++i) {
    // Tiles are 2 apart but 2.05 long, so neighbours overlap slightly and leave no gaps where the
    // path bends. The row runs from z = -6 to 84.
    float z = -6.0f + static_cast<float>(i) * 2.0f;
    // The same curve as TrackX: z + 6 is 2i, and 2i * 0.08 is i * 0.16. Change both together, or
    // the stairs, gems and end blocks leave the path.
    float x = std::sin(static_cast<float>(i) * 0.16f) * 3.0f;
    // The tile follows the curve's slope: x changes by 0.48 * cos per tile, halved because a tile
    // covers 2 in z, then taken as a small angle in degrees. The first tile turns about 13.75
    // degrees.
    float turn = std::cos(static_cast<float>(i) * 0.16f) * 0.48f * Mathf::Rad2Deg * 0.5f;
    Shape("Track", cube, track, {x, 0, z}, {3.2f, 0.5f, 2.05f}, {0, turn, 0});
    // The rim's top, at -0.2, reaches just into the tile, whose underside is at -0.25, so no slit
    // opens between them. It stands out 0.15 on each side.
    Shape("Track Edge", cube, trackEdge, {x, -0.45f, z}, {3.5f, 0.5f, 2.05f}, {0, turn, 0});
  }

  // The staircase the runner is building, one brick a step.
  for (int i = 0; i < 9; ++i) {
    float t = static_cast<float>(i);
    float z = 1.0f + t * 0.72f;
    // Each brick rises 0.42 but is 0.3 thick, so the steps float with 0.12 of air between their
    // levels.
    Shape("Stair", cube, brick, {TrackX(z), 0.55f + t * 0.42f, z}, {1.5f, 0.3f, 0.7f});
  }

  // The runner at the top of the stairs: a white stick figure with a red shirt and the
  // bricks it still carries on its back.
  GameObject* runner = GameObject::Create("Runner");
  // The height is the top of the last brick: 0.55 + 8 * 0.42 = 3.91 for its centre, plus half its
  // thickness, 0.15, gives 4.06. Changing the stair's count, rise or thickness means changing this
  // too.
  runner->transform().SetPosition({TrackX(6.9f), 4.06f, 6.9f});
  runner->transform().SetLocalScale({1.35f, 1.35f, 1.35f});
  auto capsule = Primitives::Capsule(), sphere = Primitives::Sphere(), cylinder = Primitives::Cylinder();
  Transform* r = &runner->transform();
  Shape("Head", sphere, white, {0, 1.55f, 0}, {0.55f, 0.55f, 0.55f}, {}, r);
  Shape("Body", capsule, shirt, {0, 0.95f, 0}, {0.42f, 0.38f, 0.42f}, {}, r);
  // Arm and leg on the same side tilt opposite ways, -50 against 35 on the left and 40 against -35
  // on the right, which makes the running pose.
  Shape("Arm L", capsule, white, {-0.32f, 1.0f, 0.1f}, {0.14f, 0.32f, 0.14f}, {-50, 0, 15}, r);
  Shape("Arm R", capsule, white, {0.32f, 1.0f, -0.1f}, {0.14f, 0.32f, 0.14f}, {40, 0, -15}, r);
  Shape("Leg L", capsule, white, {-0.14f, 0.35f, -0.12f}, {0.16f, 0.36f, 0.16f}, {35, 0, 0}, r);
  Shape("Leg R", capsule, white, {0.14f, 0.35f, 0.14f}, {0.16f, 0.36f, 0.16f}, {-35, 0, 0}, r);
  for (int i = 0; i < 4; ++i)
    Shape("Carried Brick", cube, brick, {0, 0.7f + static_cast<float>(i) * 0.16f, -0.34f}, {0.36f, 0.13f, 0.2f}, {}, r);
  auto* dust = GameObject::Create("Dust", r)->AddComponent<ParticleSystem>();
  dust->shape = ParticleSystem::Shape::Hemisphere;
  dust->rateOverTime = 14;
  dust->startSpeed = {0.4f, 1.0f};
  dust->startSize = {0.25f, 0.5f};
  dust->startLifetime = {0.6f, 1.0f};
  dust->endSizeFactor = 2.2f;
  dust->startColor = Color{1, 1, 1, 0.8f};
  dust->startColor2 = Color{1, 0.92f, 0.8f, 0.6f};

  // Gems along the path ahead, spinning, with a sparkle.
  auto gemMesh = Primitives::BuildSphere(6, 4);
  for (int i = 0; i < 6; ++i) {
    float z = 13.0f + static_cast<float>(i) * 3.0f;
    // Even gems sit 0.8 left of the middle and odd ones 0.8 right, inside the tile's half width of
    // 1.6.
    float x = TrackX(z) + (i % 2 ? 0.8f : -0.8f);
    GameObject* gem = Shape("Gem", gemMesh, gemMat, {x, 1.1f, z}, {0.7f, 0.9f, 0.7f});
    gem->AddComponent<Spinner>();
  }
  auto* sparkle = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
  sparkle->transform()->SetPosition({TrackX(18.0f), 1.4f, 18.0f});
  sparkle->radius = 5.0f;
  sparkle->rateOverTime = 10;
  sparkle->startSpeed = {0.1f, 0.4f};
  sparkle->startSize = {0.15f, 0.35f};
  sparkle->startColor = Hsv(55, 40, 100);
  sparkle->startColor2 = Color::white();
  sparkle->endSizeFactor = 0.2f;
  sparkle->additive = true;

  // The end zone: a rising row of multiplier blocks with their labels.
  for (int i = 0; i < 5; ++i) {
    float z = 52.0f + static_cast<float>(i) * 3.2f;
    float h = 1.0f + static_cast<float>(i) * 0.9f;
    // The colour belongs to the material, so each block needs its own. The hue falls from 200 to
    // 40 in steps of 40.
    auto blockMat = MakeMaterial("Toon", Hsv(200.0f - static_cast<float>(i) * 40.0f, 75, 100));
    float x = TrackX(z);
    // A cube is centred on its position, so lifting it by half its height keeps each base at y = 0
    // while the tops climb from 1.0 to 4.6.
    Shape("End Block", cube, blockMat, {x, h * 0.5f, z}, {3.0f, h, 3.0f});
    GameObject* label = GameObject::Create("Multiplier");
    // The block's near face is at z - 1.5; the extra 0.02 holds the label in front of it, so the
    // two don't flicker through each other.
    label->transform().SetPosition({x, h - 0.55f, z - 1.52f});
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = std::to_string(i + 1) + "x";
    tm->font = Font::Get(FontFace::HeavyGeometric);
    tm->characterSize = 1.1f;
  }

  // Low white clouds drifting on the horizon.
  for (int i = 0; i < 7; ++i) {
    float a = -0.9f + static_cast<float>(i) * 0.3f;
    // The clouds lie on an arc of radius 160 around z = 40, about 52 degrees to either side of
    // straight ahead, and their heights cycle through 18, 27 and 36.
    Vector3 p{std::sin(a) * 160.0f, 18.0f + static_cast<float>(i % 3) * 9.0f, std::cos(a) * 160.0f + 40.0f};
    GameObject* c = Shape("Cloud", sphere, cloud, p, {26, 9, 12});
    if (auto* mr = c->GetComponent<MeshRenderer>()) mr->castShadows = false;
  }
}

void BuildInterface() {
  GameObject* canvasGo = GameObject::Create("Menu Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {720, 1280};
  scaler->matchWidthOrHeight = 0.0f;
  Transform* root = &canvasGo->transform();

  const Color white = Color::white();
  const Color ink = Hsv(225, 60, 30);
  Text* level = UIText("Level Text", root, {0.5f, 1}, {600, 90}, {0, -110}, "LEVEL 1", FontFace::HeavyGeometric, 64, white);
  AddShadow(level);

  // The level bar: a rounded track and a rounded fill.
  Image* bar = UIImage("Level Bar", root, {0.5f, 1}, {440, 44}, {0, -185}, ink.WithAlpha(0.45f), 22);
  // Being 12 smaller than the bar both ways, the fill leaves an even border of 6. Each radius is
  // half its own height, so the two round ends run parallel.
  Image* fill = UIImage("Level Fill", &bar->gameObject()->transform(), {0.5f, 0.5f}, {428, 32}, {0, 0},
                        Hsv(45, 90, 100), 16);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  bar->gameObject()->AddComponent<BarFill>()->fill = fill;

  // The gem counter, top right.
  Image* pill = UIImage("Gem Counter", root, {1, 1}, {190, 70}, {-120, -60}, ink.WithAlpha(0.5f), 35);
  Image* gem = UIImage("Gem Icon", &pill->gameObject()->transform(), {0, 0.5f}, {40, 40}, {38, 0}, Hsv(150, 80, 95), 0);
  // The square image, turned by 45 degrees, reads as a diamond about 57 across.
  gem->gameObject()->transform().SetLocalEulerAngles({0, 0, 45});
  gem->raycastTarget = false;
  Text* count = UIText("Gem Count", &pill->gameObject()->transform(), {0.5f, 0.5f}, {120, 60}, {22, 0}, "125",
                       FontFace::HeavyGeometric, 44, white);
  count->alignment = TextAnchor::MiddleRight;

  Text* hint = UIText("Hint", root, {0.5f, 0}, {640, 80}, {0, 390}, "HOLD TO BUILD STAIRS", FontFace::Rounded, 40, white);
  AddShadow(hint);

  // The play button in layers: a white outline plate, a darker back, the face on top.
  GameObject* button = GameObject::Create("Play Button", root);
  UIRect(button, {0.5f, 0}, {370, 130}, {0, 250});
  // Sits on the parent of all the layers, so they shrink and breathe as one button.
  button->AddComponent<PressBounce>();
  Transform* b = &button->transform();
  Image* plate = UIImage("Background", b, {0.5f, 0.5f}, {370, 130}, {0, 0}, white, 37.5f);
  AddShadow(plate, {0, -10}, 0.3f);
  // The back reaches down to -61.5 and the front to -48.5, so a dark lip of 13 shows below the
  // face. At the top the front covers it.
  UIImage("Back", b, {0.5f, 0.5f}, {355, 115}, {0, -4}, Hsv(135, 100, 62), 37.5f)->raycastTarget = false;
  UIImage("Front", b, {0.5f, 0.5f}, {355, 105}, {0, 4}, Hsv(100, 85, 92), 30)->raycastTarget = false;
  Image* gloss = UIImage("Gloss", b, {0.5f, 0.5f}, {300, 26}, {0, 34}, Color{1, 1, 1, 0.28f}, 13);
  gloss->raycastTarget = false;
  UIText("Caption", b, {0.5f, 0.5f}, {330, 100}, {0, 6}, "TAP TO PLAY", FontFace::HeavyGeometric, 50, white);
}

}  // namespace

void BuildDemoScene() {
  // Each call creates a full new set of objects, so a second call would double the scene.
  BuildWorld();
  BuildInterface();
}

}  // namespace content
