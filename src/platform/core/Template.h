// Templates (recipes that build a fresh object tree) and resources looked up by path.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

namespace eng {

struct Template {
  std::string name;
  // Fills the root object (already named after the template) with components and children.
  std::function<void(GameObject& root)> build;
};

// Builds a fresh copy of the template. Behaviours get Awake/OnEnable once the whole tree is
// built (or, inside an enclosing build scope, when that closes).
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// As above, placed at a world position and rotation.
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

class Resources {
 public:
  using Loader = std::function<std::optional<Template>(std::string_view path)>;

  static void Register(std::string path, Template t);
  // Paths that start with prefix and are not registered go to the loader; what it returns
  // is kept for later loads. A loader returns nothing for a path it cannot serve.
  static void AddLoader(std::string prefix, Loader loader);
  // The template at path, or null when there is none.
  static const Template* Load(std::string_view path);
  // Forgets loaded templates (not registered ones), so files are read again.
  static void ClearCache();
  static void Clear();
};

}  // namespace eng
