// What the renderer draws, checked by its pixels in an offscreen context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "support/Offscreen.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

class RenderPixels : public test::Offscreen {
 protected:
  void SetUp() override {
    Offscreen::SetUp();
    RenderSettings::Reset();
  }
  void TearDown() override {
    RenderSettings::Reset();
    Offscreen::TearDown();
  }

  Camera* MakeCamera(Vector3 at, Color clear) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = clear;
    return cam;
  }
  GameObject* MakeCube(Vector3 at, MaterialPtr m, float size = 1.0f) {
    GameObject* go = GameObject::Create("Cube");
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(Vector3::one() * size);
    go->AddComponent<MeshFilter>()->mesh = Primitives::Cube();
    go->AddComponent<MeshRenderer>(std::move(m));
    return go;
  }
  // A camera looking down at a white ground plane, a sun straight overhead casting full
  // shadows over a grey ambient, and a white cube of 2 floating over the middle. Returns the
  // ground's renderer.
  MeshRenderer* MakeShadowScene() {
    MakeCamera({0, 8, -8}, Color::black())->transform()->LookAt({0, 0, 0});
    GameObject* light = GameObject::Create("Sun");
    light->transform().SetEulerAngles({90, 0, 0});  // straight down
    light->AddComponent<Light>()->shadowStrength = 1.0f;
    RenderSettings::ambientLight = Color{0.2f, 0.2f, 0.2f};
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->mesh = Primitives::Plane();
    auto* renderer = ground->AddComponent<MeshRenderer>(MakeMaterial("Standard", Color::white()));
    MakeCube({0, 2, 0}, MakeMaterial("Standard", Color::white()), 2.0f);
    return renderer;
  }
};

TEST_F(RenderPixels, UnlitRedCubeSitsInTheMiddleOfTheBlueClearColour) {
  MakeCamera({0, 0, -5}, Color::blue());
  MakeCube({0, 0, 0}, MakeMaterial("Unlit", Color::red()));
  Frame();
  EXPECT_TRUE(Near(PixelAt(width_ / 2, height_ / 2), Color::red()));
  EXPECT_TRUE(Near(PixelAt(2, 2), Color::blue()));
  EXPECT_TRUE(Near(PixelAt(width_ - 3, height_ - 3), Color::blue()));
  // The cube spans about a fifth of a 60-degree view from five units away, not the screen.
  EXPECT_TRUE(Near(PixelAt(width_ / 2, height_ / 2 + height_ / 4), Color::blue()));
}

TEST_F(RenderPixels, AScreenshotAskedForDuringAFrameIsWrittenWhenItIsDrawn) {
  MakeCamera({0, 0, -5}, Color::blue());
  test::TempFolder folder("capture");
  const std::string path = (folder / "capture.png").string();
  ScreenCapture::CaptureScreenshot(path);
  EXPECT_FALSE(std::ifstream(path).good());
  Frame();
  std::ifstream png(path, std::ios::binary);
  ASSERT_TRUE(png.good());
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(RenderPixels, ObjectsToTheRightAndAboveShowThereOnScreen) {
  // Our world is left-handed: +x is right and +y is up on screen for a camera looking along +z.
  MakeCamera({0, 0, -10}, Color::black());
  MakeCube({3, 0, 0}, MakeMaterial("Unlit", Color::red()));
  MakeCube({0, 3, 0}, MakeMaterial("Unlit", Color::green()));
  Frame();
  auto* cam = Camera::main();
  Vector3 right = cam->WorldToScreenPoint({3, 0, 0}), up = cam->WorldToScreenPoint({0, 3, 0});
  EXPECT_GT(right.x, width_ / 2.0f);
  EXPECT_GT(up.y, height_ / 2.0f);
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(right.x), static_cast<int>(right.y)), Color::red()));
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(up.x), static_cast<int>(up.y)), Color::green()));
}

TEST_F(RenderPixels, FogFadesAFarCubeTowardTheFogColour) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color::white();
  RenderSettings::fogStartDistance = 5.0f;
  RenderSettings::fogEndDistance = 45.0f;
  MakeCamera({0, 0, 0}, Color::black());
  GameObject* nearCube = MakeCube({-1.2f, 0, 5}, MakeMaterial("Unlit", Color::red()));
  GameObject* farCube = MakeCube({3.0f, 0, 35}, MakeMaterial("Unlit", Color::red()), 4.0f);
  Frame();
  auto* cam = Camera::main();
  Vector3 n = cam->WorldToScreenPoint(nearCube->transform().position());
  Vector3 f = cam->WorldToScreenPoint(farCube->transform().position());
  Color nearPx = PixelAt(static_cast<int>(n.x), static_cast<int>(n.y));
  Color farPx = PixelAt(static_cast<int>(f.x), static_cast<int>(f.y));
  EXPECT_TRUE(Near(nearPx, Color::red(), 0.08f)) << nearPx.g;
  // The far face is ~33 units away: (45 - 33) / 40 = 30 % of the cube's own colour is left.
  EXPECT_NEAR(farPx.r, 1.0f, 0.05f);
  EXPECT_NEAR(farPx.g, 0.7f, 0.08f);
  EXPECT_NEAR(farPx.b, 0.7f, 0.08f);
}

TEST_F(RenderPixels, ADirectionalLightCastsAShadowOnTheGround) {
  MakeShadowScene();
  Frame();
  auto* cam = Camera::main();
  // Straight below the cube is in its shadow; the ground well beside it is lit.
  Vector3 under = cam->WorldToScreenPoint({0, 0, -0.8f});
  Vector3 open = cam->WorldToScreenPoint({3.5f, 0, -0.8f});
  Color shade = PixelAt(static_cast<int>(under.x), static_cast<int>(under.y));
  Color lit = PixelAt(static_cast<int>(open.x), static_cast<int>(open.y));
  EXPECT_LT(shade.r, 0.3f);
  EXPECT_GT(lit.r, 0.9f);
}

// The light's own offsets come on top of the renderer's: the ground under the cube (whose top,
// the nearest the light, is 3 over it) comes out of the shadow once the depth it is compared
// at moves more than 3 toward the light, or the point looked up more than 3 up its normal.
TEST_F(RenderPixels, ALightsShadowBiasesMoveTheShadowTheirWay) {
  MakeShadowScene();
  Light* light = world().FindObjectOfType<Light>();
  struct Case {
    float bias, normalBias;
    bool shadowed;
  };
  for (Case c : {Case{0, 0, true}, Case{2, 0, true}, Case{3.5f, 0, false}, Case{0, 2, true}, Case{0, 3.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "bias " << c.bias << ", normal bias " << c.normalBias);
    light->shadowBias = c.bias;
    light->shadowNormalBias = c.normalBias;
    Frame();
    Vector3 p = Camera::main()->WorldToScreenPoint({0, 0, -0.8f});
    const float r = PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)).r;
    if (c.shadowed) EXPECT_LT(r, 0.3f);
    else EXPECT_GT(r, 0.9f);
  }
}

// A caster high above, out of the camera's sight, still shadows the ground under it; a light
// whose near plane reaches past it leaves it out of the map. With shadows drawn to 10 units
// the map's sphere round the view tops out near 10 up, so a caster at 50 stands in the 100
// units the map reaches toward the light, 60 from where it starts.
TEST_F(RenderPixels, ALightsNearPlaneLeavesOutTheCastersNearerTheLight) {
  RenderSettings::shadowDistance = 10.0f;
  MakeShadowScene();
  MeshRenderer* cube = world().FindObjectsOfType<MeshRenderer>().back();
  ASSERT_EQ(cube->transform()->position().y, 2.0f);
  cube->transform()->SetPosition({0, 50, 0});
  Light* light = world().FindObjectOfType<Light>();
  for (auto [nearPlane, shadowed] : {std::pair{0.0f, true}, std::pair{20.0f, true}, std::pair{80.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "near plane " << nearPlane);
    light->shadowNearPlane = nearPlane;
    Frame();
    Vector3 p = Camera::main()->WorldToScreenPoint({0, 0, -0.8f});
    const float r = PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)).r;
    if (shadowed) EXPECT_LT(r, 0.3f);
    else EXPECT_GT(r, 0.9f);
  }
}

TEST_F(RenderPixels, TheShadowMapTakesTheQualitysResolutionAtTheNextFrameAndStillShadows) {
  MakeShadowScene();
  const Vector3 under{0, 0, -0.8f};
  for (auto [resolution, size] : {std::pair{ShadowResolution::Low, 512}, std::pair{ShadowResolution::High, 2048}}) {
    QualitySettings::shadowResolution = resolution;
    Frame();
    EXPECT_EQ(GraphicsDevice::Current()->shadowMapSize(), size);
    Vector3 p = Camera::main()->WorldToScreenPoint(under);
    EXPECT_LT(PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)).r, 0.3f) << size;
  }
}

// The map holds only the part of the light's view where renderers take shadows: two small
// grounds apart each still get their caster's shadow, and with no taker there is no map pass.
TEST_F(RenderPixels, TheShadowMapCoversEveryRendererThatTakesShadowsAndNoMore) {
  MakeCamera({0, 8, -8}, Color::black())->transform()->LookAt({0, 0, 0});
  GameObject* light = GameObject::Create("Sun");
  light->transform().SetEulerAngles({90, 0, 0});
  light->AddComponent<Light>()->shadowStrength = 1.0f;
  RenderSettings::ambientLight = Color{0.2f, 0.2f, 0.2f};
  const Vector3 spots[] = {{-3.5f, 0, 0}, {3.5f, 0, 2.5f}};
  std::vector<MeshRenderer*> takers;
  for (Vector3 at : spots) {
    GameObject* g = GameObject::Create("Ground");
    g->transform().SetPosition(at);
    g->transform().SetLocalScale(Vector3::one() * 0.5f);  // 5 x 5
    g->AddComponent<MeshFilter>()->mesh = Primitives::Plane();
    takers.push_back(g->AddComponent<MeshRenderer>(MakeMaterial("Standard", Color::white())));
    takers.push_back(MakeCube(at + Vector3{0, 2, 0}, MakeMaterial("Standard", Color::white()), 2.0f)
                         ->GetComponent<MeshRenderer>());
  }
  Frame();
  GraphicsDevice& dev = *GraphicsDevice::Current();
  EXPECT_LT(dev.shadowTextureWidth() * dev.shadowTextureHeight(), dev.shadowMapSize() * dev.shadowMapSize() / 4);
  auto* cam = Camera::main();
  auto red = [&](Vector3 world) {
    Vector3 p = cam->WorldToScreenPoint(world);
    return PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)).r;
  };
  for (Vector3 at : spots) {
    EXPECT_LT(red(at + Vector3{0, 0, -0.8f}), 0.3f) << at.x;
    EXPECT_GT(red(at + Vector3{1.8f, 0, -0.8f}), 0.9f) << at.x;
  }
  // A mesh whose bounds were never worked out may lie anywhere: the map takes the whole square.
  auto loose = std::make_shared<Mesh>();
  const Mesh& plane = *Primitives::Plane();
  loose->vertices = plane.vertices;
  loose->normals = plane.normals;
  loose->uv = plane.uv;
  loose->subMeshes = plane.subMeshes;
  takers[2]->gameObject()->GetComponent<MeshFilter>()->mesh = loose;  // the second ground, now the only taker
  for (std::size_t i : {0u, 1u, 3u}) takers[i]->receiveShadows = false;
  Frame();
  const Vector3 at = spots[1];
  for (Vector3 under : {Vector3{-0.8f, 0, 0}, Vector3{0.8f, 0, 0}, Vector3{0, 0, -0.8f}})
    EXPECT_LT(red(at + under), 0.3f) << "without bounds, under the cube at " << under.x << " " << under.z;
  for (MeshRenderer* r : takers) r->receiveShadows = false;
  Frame();
  EXPECT_EQ(dev.stats().shadowDrawCalls, 0);
}

// Each variant is compiled the first time a frame needs it; one nobody draws in a test would
// otherwise first fail in a player's frame.
TEST_F(RenderPixels, EveryLitProgramVariantCompilesAndLinks) {
  GraphicsDevice& dev = *GraphicsDevice::Current();
  for (LitModel model : {LitModel::Toon, LitModel::Standard, LitModel::Unlit})
    for (int bits = 0; bits < 8; ++bits)
      EXPECT_NE(dev.LitProgram(model, bits & 4, bits & 2, bits & 1).id, 0u) << static_cast<int>(model) << " " << bits;
}

// Fog goes by the depth along the view, and is exact inside a long triangle: along a ground
// running from before the fog to past its end, each point keeps (end - depth) / (end - start)
// of its own colour, and the parts before and past the fog are wholly unfogged and fogged.
TEST_F(RenderPixels, FogFollowsTheDepthAlongALongGround) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color::black();
  RenderSettings::fogStartDistance = 10.0f;
  RenderSettings::fogEndDistance = 60.0f;
  MakeCamera({0, 6, -8}, Color::blue())->transform()->LookAt({0, 0, 30});
  GameObject* ground = MakeCube({0, -0.5f, 40}, MakeMaterial("Unlit", Color::white()));
  ground->transform().SetLocalScale({8, 1, 100});  // its top: two triangles from z = -10 to 90
  Frame();
  auto* cam = Camera::main();
  for (float z : {4.0f, 12.0f, 25.0f, 40.0f, 70.0f}) {
    const Vector3 p = cam->WorldToScreenPoint({1.5f, 0, z});  // its z: the depth along the view
    ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_) << "z " << z;
    const float left = std::clamp((60.0f - p.z) / 50.0f, 0.0f, 1.0f);
    EXPECT_NEAR(PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)).r, left, 0.01f) << "z " << z << " depth " << p.z;
  }
}

TEST_F(RenderPixels, AToonGroundInFogStillTakesTheCastersShadow) {
  MakeShadowScene()->SetSharedMaterial(MakeMaterial("Toon", Color::white()));
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color::white();
  RenderSettings::fogStartDistance = 30.0f;
  RenderSettings::fogEndDistance = 130.0f;
  Frame();
  auto* cam = Camera::main();
  Vector3 under = cam->WorldToScreenPoint({0, 0, -0.8f});
  Vector3 open = cam->WorldToScreenPoint({3.5f, 0, -0.8f});
  // About 11 units away: a tenth of the way into the fog, so the shadow stays dark.
  EXPECT_LT(PixelAt(static_cast<int>(under.x), static_cast<int>(under.y)).r, 0.4f);
  EXPECT_GT(PixelAt(static_cast<int>(open.x), static_cast<int>(open.y)).r, 0.9f);
}

TEST_F(RenderPixels, GroundThatTakesNoShadowsStaysLitUnderACaster) {
  MakeShadowScene()->receiveShadows = false;
  Frame();
  Vector3 under = Camera::main()->WorldToScreenPoint({0, 0, -0.8f});
  EXPECT_GT(PixelAt(static_cast<int>(under.x), static_cast<int>(under.y)).r, 0.9f);
}

TEST_F(RenderPixels, ALayerPastItsCullDistanceIsNotDrawnAndTheOthersAre) {
  Camera* cam = MakeCamera({0, 0, -10}, Color::black());
  GameObject* far = MakeCube({-1.5f, 0, 0}, MakeMaterial("Unlit", Color::red()));
  far->layer = 9;
  GameObject* other = MakeCube({1.5f, 0, 0}, MakeMaterial("Unlit", Color::green()));
  cam->layerCullDistances[9] = 8.0f;  // the cube's nearest point is about 9.5 away
  Frame();
  Vector3 f = cam->WorldToScreenPoint(far->transform().position());
  Vector3 o = cam->WorldToScreenPoint(other->transform().position());
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(f.x), static_cast<int>(f.y)), Color::black()));
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(o.x), static_cast<int>(o.y)), Color::green()));
  cam->layerCullDistances[9] = 12.0f;
  Frame();
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(f.x), static_cast<int>(f.y)), Color::red()));
}

TEST_F(RenderPixels, AMaterialsOwnRenderQueueDecidesWhichOfTwoDrawsLast) {
  // Two overlapping quads at the same depth: the later draw wins where depth ties (LEQUAL).
  MakeCamera({0, 0, -5}, Color::black());
  auto early = MakeMaterial("Unlit", Color::red()), late = MakeMaterial("Unlit", Color::green());
  early->SetRenderQueue(2100);
  late->SetRenderQueue(2200);
  MakeCube({0, 0, 0}, late);
  MakeCube({0, 0, 0}, early);
  Frame();
  EXPECT_TRUE(Near(PixelAt(width_ / 2, height_ / 2), Color::green()));
  early->SetRenderQueue(2300);
  Frame();
  EXPECT_TRUE(Near(PixelAt(width_ / 2, height_ / 2), Color::red()));
}

TEST_F(RenderPixels, ASharedMaterialColourChangeShowsOnEveryUserButNotOnAnInstance) {
  MakeCamera({0, 0, -10}, Color::black());
  auto shared = MakeMaterial("Unlit", Color::red());
  MakeCube({-3, 0, 0}, shared);
  MakeCube({0, 0, 0}, shared);
  GameObject* own = MakeCube({3, 0, 0}, shared);
  MaterialPtr instance = own->GetComponent<MeshRenderer>()->material();
  EXPECT_NE(instance, shared);
  shared->color = Color::green();
  Frame();
  auto* cam = Camera::main();
  auto at = [&](Vector3 w) {
    Vector3 s = cam->WorldToScreenPoint(w);
    return PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_TRUE(Near(at({-3, 0, 0}), Color::green()));
  EXPECT_TRUE(Near(at({0, 0, 0}), Color::green()));
  EXPECT_TRUE(Near(at({3, 0, 0}), Color::red()));
}

TEST_F(RenderPixels, SubMeshesDrawWithTheirOwnMaterialsAndHiddenRenderersDrawNothing) {
  MakeCamera({0, 0, -4}, Color::black());
  // A quad split in two sub-meshes: left half and right half.
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
  mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
  mesh->SetTriangles({1, 5, 4, 1, 2, 5}, 1);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  GameObject* go = GameObject::Create("Split");
  go->AddComponent<MeshFilter>()->mesh = mesh;
  auto* r = go->AddComponent<MeshRenderer>();
  r->sharedMaterials = {MakeMaterial("Unlit", Color::red()), MakeMaterial("Unlit", Color::green())};
  Frame();
  EXPECT_TRUE(Near(PixelAt(width_ / 2 - 20, height_ / 2), Color::red()));
  EXPECT_TRUE(Near(PixelAt(width_ / 2 + 20, height_ / 2), Color::green()));
  r->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Near(PixelAt(width_ / 2 - 20, height_ / 2), Color::black()));
  // Back on, but on a layer the camera leaves out.
  r->SetEnabled(true);
  go->layer = 8;
  Camera::main()->cullingMask &= ~(1u << 8);
  Frame();
  EXPECT_TRUE(Near(PixelAt(width_ / 2 - 20, height_ / 2), Color::black()));
}

TEST_F(RenderPixels, ManyCopiesOfOneMeshAndMaterialCostOneDraw) {
  MakeCamera({0, 10, -30}, Color::black())->transform()->LookAt({0, 0, 0});
  auto brick = MakeMaterial("Toon", Color{1, 0.5f, 0.1f});
  auto step = MakeMaterial("Toon", Color{0.2f, 0.6f, 1});
  for (int i = 0; i < 600; ++i) MakeCube({static_cast<float>(i % 30) - 15, 0, static_cast<float>(i / 30)}, brick, 0.4f);
  for (int i = 0; i < 600; ++i) MakeCube({static_cast<float>(i % 30) - 15, 1, static_cast<float>(i / 30)}, step, 0.4f);
  Frame();
  const RenderStats& s = world().GetSystem<RenderSystem>().stats();
  EXPECT_EQ(s.drawCalls - s.shadowDrawCalls, 2);
  EXPECT_EQ(s.instances, 1200);
}

TEST_F(RenderPixels, WorldTextAndParticlesDrawOverTheSceneAndBehindNearerObjects) {
  MakeCamera({0, 0, -10}, Color::black());
  GameObject* label = GameObject::Create("Label");
  label->transform().SetPosition({-2, 0, 0});
  auto* tm = label->AddComponent<TextMesh>();
  tm->text = "8";
  tm->characterSize = 4.0f;
  tm->color = Color::green();
  auto* ps = GameObject::Create("Puff")->AddComponent<ParticleSystem>();
  ps->transform()->SetPosition({2.5f, 0, 0});
  ps->rateOverTime = 0;
  ps->startSpeed = {0, 0};
  ps->radius = 0;
  ps->startSize = {2.0f, 2.0f};
  ps->startLifetime = {10, 10};
  ps->endAlpha = 1.0f;
  ps->startColor = ps->startColor2 = Color::red();
  ps->Emit(1);
  // A cube in front of the text's lower half hides it there.
  MakeCube({-2, -1.5f, -2}, MakeMaterial("Unlit", Color::blue()), 1.0f);
  Frame();
  auto* cam = Camera::main();
  auto at = [&](Vector3 w) {
    Vector3 s = cam->WorldToScreenPoint(w);
    return PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  int green = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_ / 2; ++x) green += PixelAt(x, y).g > 0.5f ? 1 : 0;
  EXPECT_GT(green, 200);
  EXPECT_TRUE(Near(at({2.5f, 0, 0}), Color::red(), 0.1f));
  EXPECT_TRUE(Near(at({-2, -1.5f, -2}), Color::blue()));
}

}  // namespace
