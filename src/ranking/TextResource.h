// Text resources shipped with the game, loaded by name: the resource "imena"
// is the file "imena.txt" in some folder below the assets folder (the names
// list lives at assets/names/imena.txt).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ServiceTier.h"

namespace eng {
class Engine;
}

namespace game {

/// A per-engine service: the folder the engine's resources are looked up in.
class TextResource {
 public:
  static constexpr eng::ServiceTier kServiceTier = eng::ServiceTier::GameState;
  explicit TextResource(eng::Engine&) {}

  /// The whole text of the resource `name`, or nullopt when there is no such
  /// file (an error naming the file and the folder searched is logged) or it
  /// cannot be read. `name` is a plain file stem: one with "/", "\\" or ".."
  /// is refused.
  static std::optional<std::string> Load(std::string_view name);

  /// The assets folder searched: the one the running engine's SetAssetsDir()
  /// set; else the environment's MAKEOVER_ASSETS_DIR; else the source tree's
  /// assets/ the build knows of; else "assets" next to the executable; else
  /// "./assets".
  static std::string AssetsDir();
  /// Points this engine's look-up at another folder (empty: back to the default).
  void SetAssetsDir(std::string dir) { dir_ = std::move(dir); }

 private:
  std::string dir_;
};

}  // namespace game
