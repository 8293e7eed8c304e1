// Reading layout files into piece templates, and the one error a bad file earns.
#include "level/LevelLoader.h"

#include <array>

#include "level/LevelScript.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {

constexpr std::string_view kPrefix = "Level/";

struct LoaderState {
  std::string folder;
  std::array<LevelLoader::ObjectBuilder, kLayoutKindCount> builders;
};

// One state for the whole process, created on the first call, so it does not depend on the order
// in which files initialise their statics.
LoaderState& state() {
  static LoaderState s;
  return s;
}

// Takes 1 to 6 digits; an empty part, a sign or a dot fails. Leading zeros pass and stay in the
// file name.
bool AllDigits(std::string_view s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

void LevelLoader::Install(std::string folder) {
  SetFolder(std::move(folder));
  // The lambda holds no folder: Load reads it from the state each time, so a later SetFolder
  // counts from the next load on.
  eng::Resources::AddLoader(std::string(kPrefix), [](std::string_view path) { return Load(path); });
}

void LevelLoader::SetFolder(std::string folder) { state().folder = std::move(folder); }

const std::string& LevelLoader::folder() { return state().folder; }

void LevelLoader::SetBuilder(LayoutKind kind, ObjectBuilder builder) {
  state().builders[static_cast<std::size_t>(kind)] = std::move(builder);
}

void LevelLoader::ClearBuilders() {
  for (auto& b : state().builders) b = nullptr;
}

std::string LevelLoader::FileFor(std::string_view resourcePath) {
  if (!resourcePath.starts_with(kPrefix)) return {};
  // Only "<layout>_<piece>" in digits: the name becomes part of a file path.
  std::string_view name = resourcePath.substr(kPrefix.size());
  // Splits at the first underscore: "Level/3_0" leaves "3" and "0" and gives "3_0.json" in the
  // folder, while "Level/3_0_1" fails because "0_1" is not all digits.
  auto bar = name.find('_');
  if (bar == std::string_view::npos || !AllDigits(name.substr(0, bar)) || !AllDigits(name.substr(bar + 1))) return {};
  return state().folder + "/" + std::string(name) + ".json";
}

bool LevelLoader::ReadFile(const std::string& file, LevelLayout& out, std::string& error,
                           std::vector<std::string>* warnings) {
  std::string text;
  switch (eng::ReadRegularFile(file, LayoutLimits::kMaxFileBytes, text, error)) {
    case eng::FileRead::Ok: return ParseLevelLayout(text, out, error, warnings);
    case eng::FileRead::Missing: error = "is not there"; return false;
    case eng::FileRead::Failed:
    case eng::FileRead::Unavailable: return false;
  }
  return false;
}

std::optional<eng::Template> LevelLoader::Load(std::string_view resourcePath) {
  std::string file = FileFor(resourcePath);
  if (file.empty()) return std::nullopt;
  std::string text, error;
  switch (eng::ReadRegularFile(file, LayoutLimits::kMaxFileBytes, text, error)) {
    case eng::FileRead::Missing: return std::nullopt;  // no such piece: skipped like any missing resource
    case eng::FileRead::Failed:
    case eng::FileRead::Unavailable: break;
    case eng::FileRead::Ok: {
      auto layout = std::make_shared<LevelLayout>();
      std::vector<std::string> warnings;
      bool ok = ParseLevelLayout(text, *layout, error, &warnings);
      for (const std::string& w : warnings) eng::Log::Warning("level layout " + file + ": " + w);
      if (ok) return MakeTemplate(std::string(resourcePath.substr(kPrefix.size())), std::move(layout));
      break;
    }
  }
  eng::Log::Error("level layout " + file + ": " + error + " (piece " + std::string(resourcePath) + " skipped)");
  return std::nullopt;
}

eng::Template LevelLoader::MakeTemplate(std::string name, std::shared_ptr<const LevelLayout> layout) {
  eng::Template t;
  t.name = "Level " + name;
  // Copies of this function share the one parsed layout and keep it alive. The builders are not
  // captured: they are looked up when a piece is built, so SetBuilder also affects templates
  // already loaded.
  t.build = [layout](eng::GameObject& root) {
    auto* script = root.AddComponent<LevelScript>();
    script->distance = layout->distance;
    script->height = layout->height;
    const auto& builders = state().builders;
    for (const LayoutObject& entry : layout->objects) {
      const auto& build = builders[static_cast<std::size_t>(entry.kind)];
      for (int k = 0; k < entry.count; ++k) {
        // Each copy in a row is its own child, already placed when its builder runs: position z 5,
        // step z 2 and count 3 give 5, 7 and 9. The entry passed along is the same for the whole
        // row, so its position is that of the first copy only.
        eng::GameObject* go = eng::GameObject::Create(std::string(LayoutKindName(entry.kind)), &root.transform());
        go->transform().SetLocalPositionAndRotation(entry.PositionOf(k), eng::Quaternion::Euler(entry.rotation));
        if (build) build(*go, entry);
      }
    }
  };
  return t;
}
