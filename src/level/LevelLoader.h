// Level layout files as resources: "Level/3_0" is the template read from <folder>/3_0.json.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelLayout.h"
#include "platform/core/Template.h"

class LevelLoader {
 public:
  // Fills one object of a piece (already named after its kind and placed) from its entry.
  using ObjectBuilder = std::function<void(eng::GameObject& object, const LayoutObject& entry)>;

  // Adds the "Level/" loader to the resources, reading from folder. Call it once per
  // process, or again after Resources::Clear.
  static void Install(std::string folder);
  static void SetFolder(std::string folder);
  static const std::string& folder();

  // The content layer says how each kind of object looks and collides. A kind without a
  // builder becomes an empty node, which keeps layouts loadable in tools and tests.
  static void SetBuilder(LayoutKind kind, ObjectBuilder builder);
  static void ClearBuilders();

  // The file behind a resource name, or empty when the name is not "Level/<n>_<i>".
  static std::string FileFor(std::string_view resourcePath);

  // Reads and checks the file. A missing file gives nothing, quietly, like any missing
  // resource; a bad one logs one error naming the file and the field, and gives nothing.
  static std::optional<eng::Template> Load(std::string_view resourcePath);

  // Reads a layout file; false with an error line (without the file name) when it is bad or
  // is not a regular file of at most LayoutLimits::kMaxFileBytes. Warnings as for
  // ParseLevelLayout.
  static bool ReadFile(const std::string& file, LevelLayout& out, std::string& error,
                       std::vector<std::string>* warnings = nullptr);

  // The template that builds a piece: a root with its LevelScript and one child per object.
  static eng::Template MakeTemplate(std::string name, std::shared_ptr<const LevelLayout> layout);
};
