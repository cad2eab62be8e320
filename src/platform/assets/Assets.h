// Loading of the game's files: pictures (PNG through SDL_image) shared by
// path while something uses them, cooked art by picture name with its offset
// in the reference frame, JSON data files, and the fonts found on the
// system. A missing or broken file throws AssetError naming it.
//
// Folders: the data assets folder (assets/ of the source tree) and the
// cooked art folder (<build>/assets/cooked, with index.json). The app sets
// them at start; tests use the build's defaults.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetError.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace eng {

/// One cooked picture of the index.
struct CookedPicture {
  std::string name;
  std::string file;                                                  ///< full path of the PNG
  int x = 0, y = 0, width = 0, height = 0;                           ///< top-left and size in its frame
  int frameWidth = kReferenceWidth, frameHeight = kReferenceHeight;  ///< the frame it was drawn in
  int slice = 0;                                                     ///< 9-slice border in pixels (0 = none)
  bool opaque = false;                                               ///< every pixel is opaque (cooked as an RGB PNG)
};

class Assets {
 public:
  static void SetAssetsDir(std::string dir);
  static const std::string& assetsDir();
  static void SetCookedDir(std::string dir);
  static const std::string& cookedDir();

  /// A picture file by path (absolute, or relative to the assets folder),
  /// shared while any holder keeps it. It is decoded when first drawn,
  /// straight into the device texture, and keeps no CPU pixels unless
  /// `readable` (a texture that code reads back, as the texture combiner
  /// does); see Texture2D.
  static std::shared_ptr<Texture2D> LoadTexture(const std::string& path, bool readable = false);
  /// A sprite showing the whole picture file.
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pixelsPerUnit = 100);

  /// The cooked picture's index entry; nullopt when the index lacks it.
  /// Throws AssetError when the index itself is missing or broken.
  static std::optional<CookedPicture> FindCooked(const std::string& name);
  static bool HasCooked(const std::string& name) { return FindCooked(name).has_value(); }
  /// Every picture name in the cooked index, sorted.
  static std::vector<std::string> CookedNames();
  /// The cooked picture as a sprite carrying its frame offset (and 9-slice
  /// border). Throws AssetError when it is not in the index or its file is
  /// missing or broken.
  static std::shared_ptr<Sprite> CookedSprite(const std::string& name, float pixelsPerUnit = 192);

  /// Parses a JSON file (absolute, or relative to the assets folder).
  static nlohmann::json LoadJson(const std::string& path);
  /// Reads a whole file; throws AssetError when it cannot.
  static std::string ReadText(const std::string& path);

  /// The font files found on this system: Quicksand (regular, bold) and
  /// DejaVu Sans as the fallback. Empty strings when none is found.
  static const std::string& FontFile(bool bold);
  static const std::string& FallbackFontFile();

  /// How many loaded pictures are alive (held by something), for tests.
  static size_t LiveTextureCount();
  /// Forgets the cooked index (after the cooked folder changed).
  static void ReloadIndex();

  /// The path as LoadTexture resolves it.
  static std::string Resolve(const std::string& path);
};

}  // namespace eng
