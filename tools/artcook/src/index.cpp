// Part files of the cook units and the merged picture index.
#include <fstream>
#include <nlohmann/json.hpp>

#include "artcook.hpp"

namespace artcook {

using nlohmann::json;

namespace {

// Stores Picture records as JSON in two shapes and reads them back. A part file is an array whose
// entries carry their own name; the index is an object keyed by name. MergeParts turns the first
// into a map, which WriteIndex saves and ReadIndex restores. Both shapes share ToJson and
// FromJson, so a new field has to be added to both functions.
json ToJson(const Picture& p) {
  json j = {{"file", p.file},    {"x", p.rect.x}, {"y", p.rect.y},
            {"w", p.rect.w},     {"h", p.rect.h}, {"canvas", {p.canvasW, p.canvasH}},
            {"source", p.source}};
  // Written only when set; FromJson fills in 0 and false for the missing keys.
  if (p.slice > 0) j["slice"] = p.slice;
  if (p.opaque) j["opaque"] = true;
  return j;
}

// The name comes from the caller because ToJson leaves it out. Required keys use at(), which
// throws a json exception that the callers turn into a CookError naming the file.
Picture FromJson(const std::string& name, const json& j) {
  Picture p;
  p.name = name;
  p.file = j.at("file").get<std::string>();
  p.rect = {j.at("x").get<int>(), j.at("y").get<int>(), j.at("w").get<int>(), j.at("h").get<int>()};
  p.canvasW = j.at("canvas").at(0).get<int>();
  p.canvasH = j.at("canvas").at(1).get<int>();
  p.slice = j.value("slice", 0);
  p.source = j.value("source", "");
  p.opaque = j.value("opaque", false);
  return p;
}

json Read(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw CookError(file.string() + ": cannot read");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw CookError(file.string() + ": " + e.what());
  }
}

void Write(const fs::path& file, const json& j) {
  // The text goes to a temporary file in the same folder and is then renamed over the target, so a
  // reader finds the old file or the new one, not a half-written one.
  fs::path tmp = file;
  tmp += ".tmp";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp);
    if (!out) throw CookError(file.string() + ": cannot write");
    out << j.dump(1) << "\n";
  }
  fs::rename(tmp, file);
}

}  // namespace

void WritePart(const fs::path& partFile, const std::vector<Picture>& pictures) {
  json arr = json::array();
  for (const Picture& p : pictures) {
    json j = ToJson(p);
    // An array has no keys, so the name must travel inside the entry for MergeParts to find it.
    j["name"] = p.name;
    arr.push_back(j);
  }
  Write(partFile, arr);
}

std::map<std::string, Picture> MergeParts(const std::vector<fs::path>& parts) {
  std::map<std::string, Picture> out;
  for (const fs::path& part : parts) {
    json arr = Read(part);
    try {
      for (const json& j : arr) {
        Picture p = FromJson(j.at("name").get<std::string>(), j);
        // emplace leaves an existing entry alone, so on a repeated name `it` still holds the first
        // picture and the message can name both sources.
        auto [it, fresh] = out.emplace(p.name, p);
        if (!fresh)
          throw CookError("picture name '" + p.name + "' is made by both " + it->second.source + " and " + p.source +
                          "; picture names must be unique");
      }
    } catch (const json::exception& e) {
      // Catches only JSON errors; the CookError for a repeated name passes through unchanged.
      throw CookError(part.string() + ": " + e.what());
    }
  }
  return out;
}

void WriteIndex(const fs::path& indexFile, const std::map<std::string, Picture>& pictures) {
  json all = json::object();
  for (const auto& [name, p] : pictures) all[name] = ToJson(p);
  // Only "pictures" is read back by ReadIndex; the version and frame size are written but not
  // checked there.
  Write(indexFile, json{{"version", 1}, {"frame", {1080, 1920}}, {"pictures", all}});
}

std::map<std::string, Picture> ReadIndex(const fs::path& indexFile) {
  json doc = Read(indexFile);
  std::map<std::string, Picture> out;
  try {
    for (const auto& [name, j] : doc.at("pictures").items()) out.emplace(name, FromJson(name, j));
  } catch (const json::exception& e) {
    throw CookError(indexFile.string() + ": " + e.what());
  }
  return out;
}

}  // namespace artcook
