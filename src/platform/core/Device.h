// Device services: opening addresses, the data folder, files, screen-on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Device {
 public:
  /// Opens an http or https address in the system browser or store app.
  /// Other schemes are refused (returns false, logs why). Every address that
  /// is opened is remembered for tests (OpenedUrls()).
  static bool OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();
  /// The platform backend sets how addresses are really opened.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  /// Folder of the app's own files (settings, written pictures), with a
  /// trailing "/". Set at start-up from --data-dir or the user's data folder.
  static const std::string& DataPath();
  static void SetDataPath(std::string path);
  /// Writes `bytes` to `path` (a file in the data folder, as the caller
  /// composes it), replacing it atomically: the bytes go to "<path>.tmp",
  /// reach the disk, and the file is renamed over `path`, so a crash leaves
  /// either the old file or the new one (at worst a stray ".tmp"). False
  /// with a log line on failure, the reason in `error` when given (the
  /// ".tmp" is removed then).
  static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                            std::string* error = nullptr);

  /// The languages the player's system prefers, best first, as locale or
  /// language tags ("de_DE.UTF-8", "pt-BR"): the desktop's environment, the
  /// browser's list. Empty (English) in headless runs and tests.
  static const std::vector<std::string>& PreferredLanguages();
  static void SetPreferredLanguages(std::vector<std::string> languages);
  /// Never let the screen dim while the game runs.
  static void SetKeepScreenOn(bool on);
  static bool KeepScreenOn();
  static void SetKeepScreenOnHandler(std::function<void(bool)> handler);

  /// Quits the app at the end of the frame.
  static void Quit();
};

}  // namespace eng
