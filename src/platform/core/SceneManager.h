// Scenes by build index: a registry of scene builders and the loads of the current world.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace eng {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // A builder creates the scene's objects; it runs inside a build scope.
  static void Register(int buildIndex, std::string name, Builder build);
  static void ClearRegistry();
  static bool IsRegistered(int buildIndex);
  static const Builder* GetBuilder(int buildIndex);
  static std::string GetName(int buildIndex);
  static int sceneCountInBuildSettings();

  static int activeSceneBuildIndex() { return World::Current().activeSceneBuildIndex(); }
  // Replaces the active scene at the end of this frame.
  static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    return World::Current().LoadSceneAsync(buildIndex);
  }
};

}  // namespace eng
