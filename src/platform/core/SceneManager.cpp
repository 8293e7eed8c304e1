// The scene registry. Builders are registered once per process by the content layer.
#include "platform/core/SceneManager.h"

#include <map>

namespace eng {
namespace {

// Keeps one process-wide map from build index to scene name and builder; lookups hand the builder
// out but never run it.
struct Entry {
  std::string name;
  SceneManager::Builder build;
};

std::map<int, Entry>& registry() {
  static std::map<int, Entry> r;
  return r;
}

}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  // An index registered again gets its new name and builder in the same map node.
  registry()[buildIndex] = Entry{std::move(name), std::move(build)};
}

void SceneManager::ClearRegistry() { registry().clear(); }

bool SceneManager::IsRegistered(int buildIndex) { return registry().count(buildIndex) > 0; }

const SceneManager::Builder* SceneManager::GetBuilder(int buildIndex) {
  auto it = registry().find(buildIndex);
  // Points into the map node: registering other indices leaves it valid, ClearRegistry does not.
  return it == registry().end() ? nullptr : &it->second.build;
}

std::string SceneManager::GetName(int buildIndex) {
  auto it = registry().find(buildIndex);
  return it == registry().end() ? std::string() : it->second.name;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(registry().size()); }

}  // namespace eng
