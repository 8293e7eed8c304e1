// The app's loop in headless mode: frames run, the first scene loads, the exit line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Runs an App headless for 25 frames on a registered scene whose component adds to this counter in
// Update. The test then checks the counter, the exit code, the data path and the JSON on the last
// line of captured output.
int updates = 0;

class Counter : public Behaviour {
 public:
  void Update() override { ++updates; }
};

TEST(AppLoop, HeadlessRunsTheAskedFramesAndPrintsTheExitLineLast) {
  updates = 0;
  SceneManager::ClearRegistry();
  SceneManager::Register(0, "Boot", [] { GameObject::Create("c")->AddComponent<Counter>(); });
  AppOptions options;
  options.headless = true;
  options.frames = 25;
  test::TempFolder data("app");
  options.dataDir = data.string();
  App app(options);
  bool extended = false;
  app.onExit = [&](nlohmann::ordered_json& j) {
    j["extra"] = 1;
    extended = true;
  };
  ::testing::internal::CaptureStdout();
  int code = app.Run(0);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(extended);
  EXPECT_EQ(updates, 25);
  EXPECT_EQ(Application::persistentDataPath, options.dataDir);

  ASSERT_FALSE(out.empty());
  // The search starts one character before the final newline, so it finds the one that ends the
  // previous line. For "a\nb\n" it starts at index 2, finds index 1 and yields "b\n"; with a
  // single line it finds nothing and starts at 0.
  std::string last = out.substr(out.rfind('\n', out.size() - 2) == std::string::npos ? 0 : out.rfind('\n', out.size() - 2) + 1);
  auto j = nlohmann::json::parse(last);
  EXPECT_EQ(j["mode"], "headless");
  EXPECT_EQ(j["frames"], 25);
  SceneManager::ClearRegistry();
}

}  // namespace
