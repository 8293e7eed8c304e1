// Reading and writing level layout documents, with an error that names the bad field.
#include "level/LevelLayout.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;
using Limits = LayoutLimits;

// One problem found in the document: the field's path and what is wrong with it.
struct FieldError {
  std::string field;
  std::string problem;
};

// Walks one JSON object, remembering where it is for the error text.
class Reader {
 public:
  // Only a reference to the node is kept, so the document must outlive the reader. The methods
  // below look their key up with at(), which throws when it is absent: callers check Has first,
  // because ReadLayout runs outside the try block in ParseLevelLayout.
  Reader(const json& node, std::string path) : node_(node), path_(std::move(path)) {}

  // Joins with a dot below the top level: path "objects[3]" and key "size" give "objects[3].size",
  // while the empty path of the document itself gives just "size".
  std::string FieldPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

  bool Has(std::string_view key) const { return node_.contains(key); }

  FieldError Missing(std::string_view key) const { return {FieldPath(key), "missing"}; }
  FieldError Bad(std::string_view key, std::string problem) const { return {FieldPath(key), std::move(problem)}; }

  // Fields not in the list are typing mistakes more often than not, so they are errors.
  bool OnlyKnown(std::initializer_list<std::string_view> known, FieldError& err) const {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      bool ok = false;
      for (std::string_view k : known) ok = ok || it.key() == k;
      if (!ok) {
        err = {FieldPath(it.key()), "unknown field"};
        return false;
      }
    }
    return true;
  }

  bool Number(std::string_view key, float& out, FieldError& err) const {
    const json& v = node_.at(key);
    if (!v.is_number()) return Fail(err, Bad(key, "expected a number"));
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return Fail(err, Bad(key, "number out of range"));
    out = static_cast<float>(d);
    return true;
  }

  bool Integer(std::string_view key, int& out, FieldError& err) const {
    const json& v = node_.at(key);
    // A number written as 2.0 is refused too, since the JSON library stores it as a floating-point
    // value.
    if (!v.is_number_integer()) return Fail(err, Bad(key, "expected a whole number"));
    long long i = v.get<long long>();
    if (i < -1000000 || i > 1000000) return Fail(err, Bad(key, "number out of range"));
    out = static_cast<int>(i);
    return true;
  }

  bool Vector(std::string_view key, eng::Vector3& out, FieldError& err) const {
    const json& v = node_.at(key);
    if (!v.is_array() || v.size() != 3) return Fail(err, Bad(key, "expected an array of 3 numbers"));
    float c[3];
    for (int i = 0; i < 3; ++i) {
      const json& e = v[static_cast<std::size_t>(i)];
      if (!e.is_number()) return Fail(err, Bad(key, "expected an array of 3 numbers"));
      double d = e.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > 1e6) return Fail(err, Bad(key, "number out of range"));
      c[i] = static_cast<float>(d);
    }
    out = {c[0], c[1], c[2]};
    return true;
  }

  static bool Fail(FieldError& err, FieldError e) {
    err = std::move(e);
    return false;
  }

 private:
  const json& node_;
  std::string path_;
};

// The index of the matching name is cast straight to the kind, so the name table and the enum must
// stay in the same order: "brick" is found at index 4, which is LayoutKind::Brick. The match is
// exact, case included, and out is untouched when nothing matches.
bool KindFromName(std::string_view name, LayoutKind& out) {
  for (int i = 0; i < kLayoutKindCount; ++i) {
    if (kLayoutKindNames[static_cast<std::size_t>(i)] == name) {
      out = static_cast<LayoutKind>(i);
      return true;
    }
  }
  return false;
}

// Expects obj freshly made: a field the entry leaves out keeps its default from LayoutObject, and
// the checks on length and count below run on those defaults too. Each JSON type is tested before
// its value is taken, since a mismatch would make the library throw.
bool ReadObject(const json& node, const std::string& path, LayoutObject& obj, FieldError& err) {
  if (!node.is_object()) return Reader::Fail(err, {path, "expected an object"});
  Reader r(node, path);
  if (!r.OnlyKnown({"kind", "position", "size", "rotation", "length", "speed", "count", "step"}, err)) return false;

  if (!r.Has("kind")) return Reader::Fail(err, r.Missing("kind"));
  const json& kind = node.at("kind");
  if (!kind.is_string()) return Reader::Fail(err, r.Bad("kind", "expected a string"));
  if (!KindFromName(kind.get<std::string>(), obj.kind))
    return Reader::Fail(err, r.Bad("kind", "unknown kind \"" + kind.get<std::string>() + "\""));
  const std::string kindName(LayoutKindName(obj.kind));

  if (!r.Has("position")) return Reader::Fail(err, r.Missing("position"));
  if (!r.Vector("position", obj.position, err)) return false;

  if (LayoutKindHasSize(obj.kind)) {
    if (!r.Has("size")) return Reader::Fail(err, r.Missing("size"));
    if (!r.Vector("size", obj.size, err)) return false;
    if (obj.size.x <= 0 || obj.size.y <= 0 || obj.size.z <= 0)
      return Reader::Fail(err, r.Bad("size", "every side must be greater than 0"));
  } else if (r.Has("size")) {
    return Reader::Fail(err, r.Bad("size", "a " + kindName + " has no size"));
  }

  if (r.Has("rotation") && !r.Vector("rotation", obj.rotation, err)) return false;

  for (std::string_view key : {"length", "speed"}) {
    if (!r.Has(key)) continue;
    if (obj.kind != LayoutKind::Rotator) return Reader::Fail(err, r.Bad(key, "only a rotator has a " + std::string(key)));
    if (!r.Number(key, key == "length" ? obj.length : obj.speed, err)) return false;
  }
  // Runs for every kind: those other than rotators pass on the default of 3, as the loop above
  // refuses a length for them. Speed has no such check, so zero and negative speeds are accepted.
  if (obj.length <= 0) return Reader::Fail(err, r.Bad("length", "must be greater than 0"));

  if (r.Has("count")) {
    if (!r.Integer("count", obj.count, err)) return false;
    if (obj.count < 1 || obj.count > Limits::kMaxCount)
      return Reader::Fail(err, r.Bad("count", "must be from 1 to " + std::to_string(Limits::kMaxCount)));
  }
  // A step is required only for a row, where copies without one would all stand at the same
  // position. With a count of 1 a step is still read and checked.
  if (r.Has("step")) {
    if (!r.Vector("step", obj.step, err)) return false;
  } else if (obj.count > 1) {
    return Reader::Fail(err, r.Missing("step"));
  }
  return true;
}

// Counts what a piece asks for as its entries are read, so the entry that goes past a limit
// is the one the error names.
struct Totals {
  int things = 0, bricks = 0, gems = 0;

  // ReadObject has already held count to 1 through kMaxCount, and reading stops at the first
  // failure, so the sums stay far from overflow. Rows count in full: a row of 300 bricks followed
  // by one of 201 makes 501, and the second entry is named for passing the limit of 500.
  bool Add(const LayoutObject& obj, const std::string& path, FieldError& err) {
    things += obj.count;
    if (obj.kind == LayoutKind::Brick) bricks += obj.count;
    if (obj.kind == LayoutKind::Gem) gems += obj.count;
    return Within(things, Limits::kMaxThings, "objects", path, err) &&
           Within(bricks, Limits::kMaxBricks, "bricks", path, err) && Within(gems, Limits::kMaxGems, "gems", path, err);
  }

  static bool Within(int total, int limit, const char* what, const std::string& path, FieldError& err) {
    if (total <= limit) return true;
    return Reader::Fail(err, {path + ".count", "brings the piece to " + std::to_string(total) + " " + what +
                                                   ", more than the " + std::to_string(limit) + " a piece may hold"});
  }
};

bool ReadLayout(const json& doc, LevelLayout& out, FieldError& err) {
  if (!doc.is_object()) return Reader::Fail(err, {"(document)", "expected an object"});
  Reader r(doc, "");
  if (!r.OnlyKnown({"version", "name", "distance", "height", "objects"}, err)) return false;

  if (!r.Has("version")) return Reader::Fail(err, r.Missing("version"));
  int version = 0;
  if (!r.Integer("version", version, err)) return false;
  if (version > LevelLayout::kVersion)
    return Reader::Fail(err, r.Bad("version", "version " + std::to_string(version) +
                                                  " is newer than this game reads (" +
                                                  std::to_string(LevelLayout::kVersion) + ")"));
  if (version < 1) return Reader::Fail(err, r.Bad("version", "must be 1 or more"));

  // The caller's layout may hold an earlier one. An absent name would leave the old label
  // standing, so it is cleared first; the object list is cleared further down for the same reason.
  out.name.clear();
  if (r.Has("name")) {
    if (!doc.at("name").is_string()) return Reader::Fail(err, r.Bad("name", "expected a string"));
    out.name = doc.at("name").get<std::string>();
  }

  if (!r.Has("distance")) return Reader::Fail(err, r.Missing("distance"));
  if (!r.Number("distance", out.distance, err)) return false;
  if (out.distance <= 0) return Reader::Fail(err, r.Bad("distance", "must be greater than 0"));

  if (!r.Has("height")) return Reader::Fail(err, r.Missing("height"));
  if (!r.Number("height", out.height, err)) return false;

  if (!r.Has("objects")) return Reader::Fail(err, r.Missing("objects"));
  const json& objects = doc.at("objects");
  if (!objects.is_array()) return Reader::Fail(err, r.Bad("objects", "expected an array"));
  if (objects.size() > static_cast<std::size_t>(Limits::kMaxEntries))
    return Reader::Fail(err, r.Bad("objects", std::to_string(objects.size()) + " entries, more than the " +
                                                  std::to_string(Limits::kMaxEntries) + " a piece may have"));
  out.objects.clear();
  out.objects.reserve(objects.size());
  Totals totals;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    LayoutObject obj;
    const std::string path = "objects[" + std::to_string(i) + "]";
    if (!ReadObject(objects[i], path, obj, err)) return false;
    if (!totals.Add(obj, path, err)) return false;
    out.objects.push_back(obj);
  }
  return true;
}

// Bytes that are not printable ASCII are shown as \xNN, so text from a damaged file cannot
// garble a terminal or a log.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Taken as unsigned so that a byte above 0x7F formats as two digits: 0xE9 gives \xE9. The buffer
  // of 5 holds the backslash, the x, two digits and the closing zero.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

struct TooDeep {};

// Follows the reader through the document: where it is (for error lines), how deep it is
// (refused past the limit before the nesting costs anything), and keys given twice in one
// object, which the reader would otherwise resolve silently to the last.
class DocumentWatch {
 public:
  // The JSON library calls this for each parse event, and returning true keeps the value. The
  // stack holds one Level per open object or array.
  bool operator()(int, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        // Tested before the push, so 8 open containers are accepted and the ninth throws, with the
        // path still naming the place where it would have opened.
        if (static_cast<int>(stack_.size()) >= Limits::kMaxDepth) throw TooDeep{};
        stack_.push_back({event == E::array_start, 0, {}, {}});
        break;
      case E::key: {
        Level& top = stack_.back();
        top.key = parsed.get<std::string>();
        // The insert reports false when the key was already seen in this same object. Equal keys
        // in different objects are no duplicates, as each Level has its own set.
        if (!top.keys.insert(top.key).second) duplicates.push_back(Path());
        break;
      }
      case E::object_end:
      case E::array_end:
        stack_.pop_back();
        // After the pop the top is the container around the one that closed, so this counts the
        // finished one as an element of it.
        Next();
        break;
      case E::value: Next(); break;
    }
    return true;
  }

  // "objects[3].count", or "(document)" at the top.
  std::string Path() const {
    std::string path;
    // Walks from the outermost container inward: an object at key "objects", an array at index 3
    // and an object at key "count" give "objects[3].count". An object that has read no key yet
    // adds nothing.
    for (const Level& level : stack_) {
      if (level.array) {
        path.append("[").append(std::to_string(level.index)).append("]");
      } else if (!level.key.empty()) {
        if (!path.empty()) path += ".";
        path += Printable(level.key);
      }
    }
    return path.empty() ? "(document)" : path;
  }

  std::vector<std::string> duplicates;

 private:
  struct Level {
    bool array;
    std::size_t index;
    std::string key;
    std::set<std::string> keys;
  };

  // Only arrays count their elements; in an object the next key event moves the path on. The index
  // is that of the element being read, 0 until the first one ends.
  void Next() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
  }

  std::vector<Level> stack_;
};

// Three decimals are plenty for a layout and keep the files readable.
double Tidy(float v) {
  // Rounding in double keeps float noise out of the file: 0.1f, which widens to about
  // 0.1000000015, is written as 0.1, and 1.23456 becomes 1.235.
  double d = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return d == 0.0 ? 0.0 : d;  // no "-0"
}

json VectorJson(eng::Vector3 v) { return json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); }

}  // namespace

std::string_view LayoutKindName(LayoutKind kind) { return kLayoutKindNames[static_cast<std::size_t>(kind)]; }

// The reader demands or refuses a size by this, and the writer emits one by it. A new kind falls
// to the default and has no size until it is listed here.
bool LayoutKindHasSize(LayoutKind kind) {
  switch (kind) {
    case LayoutKind::Ground:
    case LayoutKind::Block:
    case LayoutKind::Obstacle:
    case LayoutKind::KillZone:
    case LayoutKind::EndCamera: return true;
    default: return false;
  }
}

bool ParseLevelLayout(std::string_view text, LevelLayout& out, std::string& error,
                      std::vector<std::string>* warnings) {
  if (text.size() > Limits::kMaxFileBytes) {
    error = "(document): " + std::to_string(text.size()) + " bytes, more than the " +
            std::to_string(Limits::kMaxFileBytes) + " a layout may be";
    return false;
  }
  DocumentWatch watch;
  json doc;
  try {
    // The std::ref matters: the library takes its callback by value, and a copy would collect the
    // path and the duplicates out of reach of the code below.
    doc = json::parse(text.begin(), text.end(), std::ref(watch));
  } catch (const TooDeep&) {
    error = watch.Path() + ": nested more than " + std::to_string(Limits::kMaxDepth) + " deep";
    return false;
  } catch (const json::exception& e) {
    // Whatever the reader raises (bad syntax, a number no double holds, broken UTF-8) comes
    // out as one line naming the field it was in. The library's text starts with its own
    // error code in brackets; the rest says what and where.
    std::string what = e.what();
    if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    if (dynamic_cast<const json::out_of_range*>(&e))
      error = watch.Path() + ": number out of range (" + Printable(what) + ")";
    else
      error = "not valid JSON at " + watch.Path() + ": " + Printable(what);
    return false;
  }
  // Warnings are appended before the fields are checked, so the caller gets them for a rejected
  // layout too, and entries already in the list stay.
  if (warnings)
    for (const std::string& key : watch.duplicates)
      warnings->push_back(key + ": given more than once; the last value is used");
  FieldError err;
  if (!ReadLayout(doc, out, err)) {
    // Both parts may quote text from the document, such as an unknown key or kind, so both are
    // escaped.
    error = Printable(err.field) + ": " + Printable(err.problem);
    return false;
  }
  return true;
}

std::string WriteLevelLayout(const LevelLayout& layout) {
  // An ordered_json writes keys in the order they are set; the plain json type would sort them by
  // name.
  nlohmann::ordered_json head;
  head["version"] = LevelLayout::kVersion;
  if (!layout.name.empty()) head["name"] = layout.name;
  head["distance"] = Tidy(layout.distance);
  head["height"] = Tidy(layout.height);

  std::string text = head.dump(2);
  // The last brace is the head's own closing one, even if the name contains a brace. Stripping the
  // newline then leaves the text ending right after the height, ready for a comma.
  text.erase(text.rfind('}'));  // reopen the object to append the objects one a line
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  text += ",\n  \"objects\": [";
  for (std::size_t i = 0; i < layout.objects.size(); ++i) {
    const LayoutObject& o = layout.objects[i];
    nlohmann::ordered_json j;
    j["kind"] = LayoutKindName(o.kind);
    j["position"] = VectorJson(o.position);
    if (LayoutKindHasSize(o.kind)) j["size"] = VectorJson(o.size);
    // A zero rotation and a count of 1 are the defaults, so they are left out. Length and speed go
    // only to rotators because ReadObject refuses them elsewhere.
    if (!(o.rotation.ExactlyEquals(eng::Vector3::zero()))) j["rotation"] = VectorJson(o.rotation);
    if (o.kind == LayoutKind::Rotator) {
      j["length"] = Tidy(o.length);
      j["speed"] = Tidy(o.speed);
    }
    if (o.count > 1) {
      j["count"] = o.count;
      j["step"] = VectorJson(o.step);
    }
    text += (i == 0 ? "\n    " : ",\n    ") + j.dump();
  }
  text += layout.objects.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}
