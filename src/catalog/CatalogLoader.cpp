/*
 * Turns JSON files into item lists and a layer index, and caches both in the running engine's
 * service. A list request goes from Current to Get, which parses the file only when the name is
 * not cached yet; Index does the same for the single index document. Both caches are filled only
 * after parsing and checks succeed, so a failed load throws and the next call reads the file
 * again. Stored unlocks are not applied here: Locked comes from the file alone.
 */
#include "catalog/CatalogLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace game {

namespace {
// The string is static because Folder hands it out by reference when no engine runs.
const std::string& GameFolder() {
#ifdef MAKEOVER_ASSETS_DIR
  static const std::string folder = std::string(MAKEOVER_ASSETS_DIR) + "/catalog";
#else
  static const std::string folder = "assets/catalog";
#endif
  return folder;
}

template <class T>
T Field(const nlohmann::json& entry, const char* key, const std::string& where) {
  if (!entry.contains(key)) throw CatalogError(where + ": missing \"" + key + "\"");
  try {
    return entry.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw CatalogError(where + ": \"" + key + "\" has the wrong type");
  }
}
}  // namespace

std::shared_ptr<Category> LoadCategoryFile(const std::string& path, const std::string& assetName) {
  std::ifstream in(path);
  if (!in) throw CatalogError("Item list " + path + " is missing");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw CatalogError("Item list " + path + " is not valid JSON: " + e.what());
  }
  // The order of the tests matters: operator[] on a non-const document throws for a non-object and
  // inserts a null for an absent key.
  if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array())
    throw CatalogError("Item list " + path + " has no \"items\" array");
  auto list = std::make_shared<Category>();
  list->name = assetName;
  int index = 0;
  for (const auto& e : doc["items"]) {
    // Counts from 0, so the first entry is reported as "item 0".
    std::string where = path + " item " + std::to_string(index);
    if (!e.is_object()) throw CatalogError(where + ": not an object");
    auto item = std::make_shared<DressUpItem>();
    item->indexOfMesh = Field<int32_t>(e, "indexOfMesh", where);
    item->isDefault = e.value("isDefault", false);
    item->iconName = Field<std::string>(e, "icon", where);
    // A null material counts as absent and leaves materialName empty.
    if (e.contains("material") && !e["material"].is_null())
      item->materialName = Field<std::string>(e, "material", where);
    item->Locked = e.value("Locked", false);
    // Absent means 1, Coins. The number is not range-checked; IsVideoLock treats anything but 0 as
    // Coins.
    item->lockType = static_cast<LockType>(e.value("lockType", 1));
    item->coins = e.value("coins", 0);
    if (item->indexOfMesh < 0) throw CatalogError(where + ": \"indexOfMesh\" is negative");
    if (item->coins < 0) throw CatalogError(where + ": \"coins\" is negative");
    list->items.push_back(std::move(item));
    ++index;
  }
  if (list->items.empty()) throw CatalogError("Item list " + path + " has no items");
  return list;
}

Catalog::Catalog(eng::Engine&) : folder_(GameFolder()) {}

// Lists already handed out live on with their holders, but references obtained from Index dangle
// after this.
void Catalog::SetFolder(std::string folder) {
  folder_ = std::move(folder);
  loaded_.clear();
  index_.reset();
}

const std::string& Catalog::Folder() {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->Service<Catalog>().folder() : GameFolder();
}

// Callers share one object per name, so a Locked flag cleared through one pointer is seen through
// the others.
std::shared_ptr<Category> Catalog::Get(const std::string& name) {
  auto it = loaded_.find(name);
  if (it != loaded_.end()) return it->second;
  auto list = LoadCategoryFile(folder_ + "/" + name + ".json", name);
  loaded_[name] = list;
  return list;
}

std::shared_ptr<Category> Catalog::Current(const std::string& name) {
  return eng::Engine::Get().Service<Catalog>().Get(name);
}

// Defined here because the header only forward-declares json, and unique_ptr needs the full type
// to delete it.
Catalog::~Catalog() = default;

const nlohmann::json& Catalog::Index() {
  if (index_) return *index_;
  const std::string path = folder_ + "/index.json";
  std::ifstream in(path);
  if (!in) throw CatalogError("Catalog index " + path + " is missing");
  auto doc = std::make_unique<nlohmann::json>();
  try {
    *doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw CatalogError("Catalog index " + path + " is not JSON: " + e.what());
  }
  if (!doc->is_object() || !doc->contains("layerOrder") || !(*doc)["layerOrder"].is_array())
    throw CatalogError(path + ": missing \"layerOrder\"");
  index_ = std::move(doc);
  return *index_;
}

const nlohmann::json& Catalog::CurrentIndex() { return eng::Engine::Get().Service<Catalog>().Index(); }

}  // namespace game
