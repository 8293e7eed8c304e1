// Instantiation of templates and the resource table.
#include "platform/core/Template.h"

#include <map>
#include <vector>

#include "platform/core/World.h"

namespace eng {

// Builds object trees from templates and finds templates by path. Load tries registered templates,
// then those kept from earlier loads, then the loaders, and its result can be passed to
// Instantiate. The tables own the templates, so a pointer from Load lasts only until its entry is
// replaced or cleared.
GameObject* Instantiate(const Template& t, Transform* parent) {
  BuildScope scope;
  GameObject* root = GameObject::Create(t.name, parent);
  if (t.build) t.build(*root);
  return root;
}

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  BuildScope scope;
  GameObject* root = GameObject::Create(t.name, parent);
  if (t.build) t.build(*root);
  // Placed after build, so this wins over any placement the builder gave the root, and the
  // children move along with it.
  root->transform().SetPositionAndRotation(position, rotation);
  return root;
}

namespace {

struct Table {
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::unique_ptr<Template>, std::less<>> registered;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> loaded;
  std::vector<std::pair<std::string, Resources::Loader>> loaders;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

void Resources::Register(std::string path, Template t) {
  table().registered[std::move(path)] = std::make_unique<Template>(std::move(t));
}

void Resources::AddLoader(std::string prefix, Loader loader) {
  table().loaders.emplace_back(std::move(prefix), std::move(loader));
}

const Template* Resources::Load(std::string_view path) {
  Table& tb = table();
  if (auto it = tb.registered.find(path); it != tb.registered.end()) return it->second.get();
  if (auto it = tb.loaded.find(path); it != tb.loaded.end()) return it->second.get();
  for (auto& [prefix, loader] : tb.loaders) {
    // Loaders are asked in the order they were added; one that returns nothing leaves the path to
    // the next matching prefix. Misses are not kept, so a later Load asks again.
    if (!path.starts_with(prefix)) continue;
    if (std::optional<Template> t = loader(path)) {
      auto owned = std::make_unique<Template>(std::move(*t));
      const Template* raw = owned.get();
      tb.loaded.emplace(std::string(path), std::move(owned));
      return raw;
    }
  }
  return nullptr;
}

void Resources::ClearCache() { table().loaded.clear(); }

void Resources::Clear() {
  table().registered.clear();
  table().loaded.clear();
  table().loaders.clear();
}

}  // namespace eng
