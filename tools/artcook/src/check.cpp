// Catalog check: every picture the item lists name is cooked, and the lists
// follow the authoring rules of the game's economy.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "artcook.hpp"

namespace artcook {

using nlohmann::json;

namespace {

// Checks the authored catalog and reports every problem as one line of text, so a single run shows
// them all. CheckCatalog parses each JSON file of the folder, then runs three passes over it:
// CheckPictures on the whole document, CheckItemList on a top-level "items" entry, and a walk that
// looks for names of other lists. The passes share one vector of problems, passed by reference and
// only appended to. A file that does not parse gets its own line and is skipped, and the others
// are still checked.
const std::set<std::string> kPictureKeys = {"icon", "material", "background", "picture"};
// Matched against the file stem, so the rule holds for Dresses.json but not for other lists, whose
// number of defaults is not checked.
const std::set<std::string> kOneDefault = {"Dresses", "Shirts", "Pants"};

// Walks the JSON recursively and builds a readable path in `where` as it descends, such as
// "Dresses.items[2]". Strings, numbers and nulls outside the picture keys end the recursion
// silently.
void CheckPictures(const json& j, const std::string& where, const std::map<std::string, Picture>& pictures,
                   const fs::path& cookedDir, std::vector<std::string>& problems) {
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      // A picture key with a non-string value takes the else branch instead, so a null material
      // passes without a problem.
      if (kPictureKeys.count(k) && v.is_string()) {
        auto it = pictures.find(v.get<std::string>());
        if (it == pictures.end())
          problems.push_back(where + ": " + k + " '" + v.get<std::string>() + "' is not a cooked picture");
        else if (!fs::exists(cookedDir / it->second.file))
          problems.push_back(where + ": " + k + " '" + v.get<std::string>() + "' is in the index but " +
                             it->second.file + " is missing");
      } else {
        CheckPictures(v, where + "." + k, pictures, cookedDir, problems);
      }
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      CheckPictures(j[i], where + "[" + std::to_string(i) + "]", pictures, cookedDir, problems);
  }
}

// Applies the rules by position in the list, so reordering items can break them even when no item
// changes.
void CheckItemList(const std::string& asset, const json& items, std::vector<std::string>& problems) {
  auto bad = [&](const std::string& what) { problems.push_back(asset + ": " + what); };
  if (!items.is_array() || items.empty()) return bad("\"items\" must be a non-empty array");
  std::set<int> meshes;
  int defaults = 0, lockedRest = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const json& it = items[i];
    std::string at = "item " + std::to_string(i);
    // Types are tested before any value is read, because the conversions below throw on a wrong
    // type. The && chain stops at the first failure, so a missing key is never looked up.
    bool ok = it.is_object() && it.contains("indexOfMesh") && it["indexOfMesh"].is_number_integer() &&
              it.contains("isDefault") && it["isDefault"].is_boolean() && it.contains("icon") &&
              it["icon"].is_string() && it.contains("material") &&
              (it["material"].is_string() || it["material"].is_null()) && it.contains("Locked") &&
              it["Locked"].is_boolean() && it.contains("lockType") && it["lockType"].is_number_integer() &&
              it.contains("coins") && it["coins"].is_number_integer();
    if (!ok) {
      bad(at +
          ": needs indexOfMesh (int), isDefault (bool), icon (string), material (string or null), "
          "Locked (bool), lockType (int), coins (int)");
      // A malformed item skips the value rules and is left out of both counters, but it still
      // counts in items.size() below.
      continue;
    }
    int mesh = it["indexOfMesh"], lockType = it["lockType"], coins = it["coins"];
    bool locked = it["Locked"];
    // The order matters: a negative index is reported without entering the set, and insert()
    // returns false in `second` when an earlier item already has the index.
    if (mesh < 0 || !meshes.insert(mesh).second)
      bad(at + ": indexOfMesh " + std::to_string(mesh) + " is negative or repeated");
    if (lockType != 0 && lockType != 1) bad(at + ": lockType must be 0 (video) or 1 (coins)");
    // The price range binds only items locked with coins; an unlocked or video item may carry any
    // number here.
    if (locked && lockType == 1 && (coins < 50 || coins > 300)) bad(at + ": a coin price must be 50 to 300");
    if (it["isDefault"].get<bool>()) ++defaults;
    if (i == 0 && locked) bad("item 0 must be unlocked");
    // Items 1 and 2 each show one kind of lock, coins and then video, after the free item 0. A
    // list too short to have them is not reported here.
    if (i == 1 && !(locked && lockType == 1)) bad("item 1 must be locked with coins");
    if (i == 1 && asset.starts_with("MakeUp_") && coins != 100) bad("item 1 of a makeup category costs 100 coins");
    if (i == 2 && !(locked && lockType == 0)) bad("item 2 must be locked with a video");
    if (i >= 3 && locked) ++lockedRest;
  }
  // The size is cast before subtracting, so a list of two items gives -1 and skips the test rather
  // than wrapping round to a huge unsigned number.
  int rest = static_cast<int>(items.size()) - 3;
  if (rest >= 2) {
    // Adding 1 rounds to the nearest third. With 10 items, rest is 7 and third is 2, so 1 to 3
    // locked items pass. With rest 2, third is 1 and max() keeps the lower bound at 1, so at least
    // one must be locked.
    int third = (rest + 1) / 3;
    if (lockedRest < std::max(1, third - 1) || lockedRest > third + 1)
      bad("about a third of the items after item 2 should be locked (" + std::to_string(lockedRest) + " of " +
          std::to_string(rest) + ")");
  }
  if (kOneDefault.count(asset) && defaults != 1)
    bad("needs exactly one isDefault item, has " + std::to_string(defaults));
}

}  // namespace

std::vector<std::string> CheckCatalog(const fs::path& catalogDir, const std::map<std::string, Picture>& pictures,
                                      const fs::path& cookedDir) {
  std::vector<std::string> problems;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(catalogDir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  // An empty folder is a problem in itself, otherwise a wrong path would pass as a good catalog.
  if (files.empty()) problems.push_back(catalogDir.string() + ": no catalog files");
  std::set<std::string> stems;
  // All the stems are gathered before the first file is checked, since a file may name a list that
  // sorts after it.
  for (const fs::path& f : files) stems.insert(f.stem().string());
  for (const fs::path& f : files) {
    std::string asset = f.stem().string();
    json doc;
    try {
      std::ifstream in(f);
      doc = json::parse(in);
    } catch (const json::exception& e) {
      problems.push_back(f.filename().string() + ": " + e.what());
      continue;
    }
    CheckPictures(doc, asset, pictures, cookedDir, problems);
    if (doc.is_object() && doc.contains("items")) CheckItemList(asset, doc["items"], problems);
    // Lists that the index names must exist as files.
    std::vector<const json*> stack{&doc};
    // Depth-first walk with an explicit stack, reaching an "asset" key at any depth. The pointers
    // refer into `doc`, which must stay unchanged until the stack is empty.
    while (!stack.empty()) {
      const json* j = stack.back();
      stack.pop_back();
      if (j->is_object()) {
        if (j->contains("asset") && (*j)["asset"].is_string() && !stems.count((*j)["asset"].get<std::string>()))
          problems.push_back(asset + ": names list '" + (*j)["asset"].get<std::string>() + "' that has no file");
        for (const auto& [k, v] : j->items()) stack.push_back(&v);
      } else if (j->is_array()) {
        for (const json& v : *j) stack.push_back(&v);
      }
    }
  }
  return problems;
}

}  // namespace artcook
