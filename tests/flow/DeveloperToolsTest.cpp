// The developer tools on their own: the UI hider, the geometry cut, the pause and the
// numbered screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "flow/Config.h"
#include "flow/DeveloperOnly.h"
#include "flow/SA_Screenshots.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/csg/Csg.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"
#include "support/Offscreen.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Drives the developer tools through key presses and single frames, then looks at what they leave
// in the scene or on disk. One fixture builds the toolbox with its two materials for the UI hider
// and the geometry cut. The other sets up a camera and a temporary data folder for the screenshot
// tool, which also handles the pause key. Both put the process-wide settings they touch back in
// TearDown, so the tests do not depend on their order.
class DeveloperTools : public Harness {
 protected:
  void TearDown() override {
    Config::Developer::uiActive = true;
    eng::Time::timeScale = 1.0f;
    Harness::TearDown();
  }
  DeveloperOnly* Tools() {
    eng::BuildScope scope;
    auto* dev = eng::GameObject::Create("DeveloperOnly")->AddComponent<DeveloperOnly>();
    dev->cubeMaterial = eng::MakeMaterial("Toon");
    dev->cylinderMaterial = eng::MakeMaterial("Toon");
    return dev;
  }
};

TEST_F(DeveloperTools, TheUiHiderSwitchesOffEveryImageAndTextButThoseLetEnabled) {
  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::RectTransform>();
  canvas->AddComponent<eng::Canvas>();
  auto graphic = [&](const char* tag, bool text) -> eng::Graphic* {
    eng::GameObject* go = eng::GameObject::Create("Graphic", &canvas->transform());
    go->tag = tag;
    go->AddComponent<eng::RectTransform>();
    if (text) return go->AddComponent<eng::Text>();
    return go->AddComponent<eng::Image>();
  };
  eng::Graphic* image = graphic("Untagged", false);
  eng::Graphic* text = graphic("Untagged", true);
  eng::Graphic* keptImage = graphic("letenabled", false);
  eng::Graphic* keptText = graphic("letenabled", true);
  eng::Graphic* hiddenAlready = graphic("Untagged", false);
  // Its object is inactive, but the component's own enabled flag stays true. The hider has to
  // clear that flag too, or the graphic would appear once its object is activated.
  hiddenAlready->gameObject()->SetActive(false);
  DeveloperOnly* dev = Tools();

  dev->CheckUI();
  for (eng::Graphic* g : {image, text, keptImage, keptText, hiddenAlready}) EXPECT_TRUE(g->enabled());

  // CheckUI is not called by hand this time; the toolbox has to notice the flag within one frame.
  Config::Developer::uiActive = false;
  Step();
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(text->enabled());
  EXPECT_FALSE(hiddenAlready->enabled());
  EXPECT_TRUE(keptImage->enabled());
  EXPECT_TRUE(keptText->enabled());
}

TEST_F(DeveloperTools, TCutsAHoleThroughACubeAndShowsItWithBothMaterials) {
  DeveloperOnly* dev = Tools();
  dev->transform()->SetPosition({2, 1, 3});
  KeyPress(eng::KeyCode::T);
  Step();
  eng::GameObject* cut = eng::GameObject::Find("Cut");
  ASSERT_TRUE(cut);
  EXPECT_FALSE(eng::GameObject::Find("Cube"));
  EXPECT_FALSE(eng::GameObject::Find("Cylinder"));
  const eng::Mesh& mesh = *cut->GetComponent<eng::MeshFilter>()->mesh;
  // Volume needs a closed mesh, so this is checked first. The hole takes 12 * 0.0625 * sin(15
  // degrees) = 0.194 and leaves 0.806; a truly round hole would leave 0.804, which the tolerance
  // of 1e-4 tells apart.
  EXPECT_TRUE(eng::csg::IsClosed(mesh));
  // The cube less a 24-sided hole of radius 0.25 through its whole height.
  EXPECT_NEAR(eng::csg::Volume(mesh), 1.0 - 12.0 * 0.0625 * std::sin(3.14159265358979 / 12.0), 1e-4);
  // The toolbox's position shows up in the mesh's own bounds, so it is part of the vertices.
  EXPECT_NEAR(mesh.bounds().center.x, 2.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds().center.z, 3.0f, 1e-4f);
  auto* r = cut->GetComponent<eng::MeshRenderer>();
  // One submesh goes with each material by index, so the order matters: cube first, then cylinder.
  ASSERT_EQ(mesh.subMeshCount(), 2);
  EXPECT_EQ(r->sharedMaterials, (std::vector<eng::MaterialPtr>{dev->cubeMaterial, dev->cylinderMaterial}));
}

// The second toolbox is only disabled, whereas a second screenshot tool is removed.
TEST_F(DeveloperTools, ASecondToolboxStandsDown) {
  DeveloperOnly* first = Tools();
  DeveloperOnly* second = Tools();
  EXPECT_EQ(DeveloperOnly::scr, first);
  EXPECT_FALSE(second->enabled());
}

class Screenshots : public Offscreen {
 protected:
  void SetUp() override {
    Offscreen::SetUp();
    temp_ = std::make_unique<test::TempFolder>("shots");
    folder_ = temp_->path() / "data";  // not made yet: the tool makes it
    saved_ = eng::Application::persistentDataPath;
    eng::Application::persistentDataPath = folder_.string();
    SA_Screenshots::s = 0;
    // Something to see.
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->AddComponent<eng::Camera>();
    tool = eng::GameObject::Create("SA_Screenshots")->AddComponent<SA_Screenshots>();
  }
  void TearDown() override {
    // The path goes back before the folder it points into is given up.
    eng::Application::persistentDataPath = saved_;
    temp_.reset();
    eng::Time::timeScale = 1.0f;
    Offscreen::TearDown();
  }
  // Repeats the tool's naming, for example data/SA/Screenshots/Quorvel_0.png for shot 0, so the
  // two must change together.
  fs::path Shot(int n) const {
    return folder_ / "SA" / "Screenshots" / (Config::Settings::gameTitle + "_" + std::to_string(n) + ".png");
  }

  SA_Screenshots* tool = nullptr;
  std::unique_ptr<test::TempFolder> temp_;
  fs::path folder_;
  std::string saved_;
};

TEST_F(Screenshots, TwoShotsInAFolderNotYetMadeAreNumberedZeroAndOne) {
  ASSERT_FALSE(fs::exists(folder_));
  KeyPress(eng::KeyCode::S);
  KeyPress(eng::KeyCode::S);
  Step();
  EXPECT_TRUE(fs::exists(Shot(0)));
  EXPECT_TRUE(fs::exists(Shot(1)));
  EXPECT_FALSE(fs::exists(Shot(2)));
}

TEST_F(Screenshots, PicturesAlreadyThereAreNeverWrittenOver) {
  fs::create_directories(Shot(0).parent_path());
  // Each temporary stream closes at the end of its statement, so the text is on disk before the
  // key is pressed. With 0, 1 and 3 taken, the first shot gets 2 and the second skips to 4.
  for (int n : {0, 1, 3}) std::ofstream(Shot(n)) << "mine";
  KeyPress(eng::KeyCode::S);
  KeyPress(eng::KeyCode::S);
  Step();
  for (int n : {0, 1, 3}) {
    std::ifstream in(Shot(n));
    std::string content;
    in >> content;
    EXPECT_EQ(content, "mine") << n;
  }
  EXPECT_TRUE(fs::exists(Shot(2)));
  EXPECT_TRUE(fs::exists(Shot(4)));
  EXPECT_GT(fs::file_size(Shot(4)), 100u);
}

TEST_F(Screenshots, PauseTwiceRestoresNormalTime) {
  KeyPress(eng::KeyCode::P);
  EXPECT_EQ(eng::Time::timeScale, 0.0f);
  KeyPress(eng::KeyCode::P);
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  // Slow motion set elsewhere goes back to normal speed, not to a standstill.
  eng::Time::timeScale = 0.5f;
  // One press is enough here: 0.5 goes straight to 1, while a press at 1 goes to 0.
  KeyPress(eng::KeyCode::P);
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
}

TEST_F(Screenshots, ASecondToolIsRemovedAndTheFirstIsKeptAcrossLoads) {
  eng::GameObject::Create("Again")->AddComponent<SA_Screenshots>();
  EXPECT_TRUE(SA_Screenshots::bl_exists);
  // The extra tool is gone only after a frame has run, so the count waits for it.
  Step();
  EXPECT_EQ(world().FindObjectsOfType<SA_Screenshots>().size(), 1u);
}

}  // namespace
}  // namespace test
