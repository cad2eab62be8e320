// Reads item list assets from their JSON files under assets/catalog/ (the
// file's stem is the asset's name) and keeps them for the engine's lifetime,
// so lock flags cleared at run time are seen by every later scene.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

#include "catalog/Category.h"
#include "platform/core/ServiceTier.h"

namespace eng {
class Engine;
}

namespace game {

/// A data file that is missing or does not have the expected form. The
/// message names the file and the entry.
class CatalogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses one list file. Throws CatalogError.
std::shared_ptr<Category> LoadCategoryFile(const std::string& path, const std::string& assetName);

/// The list assets of one run of the game (a per-engine service).
class Catalog {
 public:
  static constexpr eng::ServiceTier kServiceTier = eng::ServiceTier::GameState;
  explicit Catalog(eng::Engine&);
  /// Folder of this engine's list files; the game's assets/catalog unless
  /// set. Setting it drops the lists and the index read from the old one.
  void SetFolder(std::string folder);
  const std::string& folder() const { return folder_; }
  /// The folder of the engine that is running now (the game's own when none runs).
  static const std::string& Folder();

  /// The asset named `name` (loaded on first use). Throws CatalogError.
  std::shared_ptr<Category> Get(const std::string& name);
  /// The asset of the engine that is running now.
  static std::shared_ptr<Category> Current(const std::string& name);

  /// The catalog's index (folder()/index.json: the lists, the model's layer
  /// order, the default outfit and the starting hair), parsed on first use
  /// and again after the folder changed. Throws CatalogError when it is
  /// missing, not JSON or has no "layerOrder" list.
  const nlohmann::json& Index();
  /// The index of the engine that is running now.
  static const nlohmann::json& CurrentIndex();

  ~Catalog();

 private:
  std::map<std::string, std::shared_ptr<Category>> loaded_;
  std::unique_ptr<nlohmann::json> index_;
  std::string folder_;
};

}  // namespace game
