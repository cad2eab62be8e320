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
  /// Writes `bytes` to the file `path`, replacing it atomically and safely.
  /// The bytes go to a new temporary file beside it, created under a unique,
  /// unpredictable name (see IsTemporaryName()) that must not exist yet and is
  /// never followed as a symlink; they reach the disk (fsync), and the file
  /// is renamed over `path`. So a crash leaves either the old file or the
  /// new one (at worst a stray temporary file), and a file or symlink
  /// planted in the folder is never written through.
  /// - The folder must exist: nothing is created (make it first when it may
  ///   be missing).
  /// - `path` may be missing or a regular file; anything else there (a
  ///   folder, a device, a FIFO, a socket, a symlink) is refused and left
  ///   as it is.
  /// Returns false with a log line on failure, the reason in `error` when
  /// given (in words for the player, "No space left on device"); the
  /// temporary file is removed then.
  static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  /// Removes the file at `path`. False when it cannot, the reason in
  /// `error` when given ("it is not there" for a missing file); the caller
  /// tells the log or the player.
  static bool RemoveFile(const std::string& path, std::string* error = nullptr);
  /// Every file written by WriteAllBytes or removed by RemoveFile calls
  /// `listener` with its path afterwards: a platform that keeps the data
  /// folder elsewhere as well (a web page's storage) copies it there. So
  /// every writer of the data folder goes through these two. Empty: none.
  static void SetFileChangeListener(std::function<void(const std::string& path)> listener);

  /// Offers a picture file to the player's other apps (a phone's share
  /// sheet, or a download where there is none). Only where the platform
  /// has it (CanShareFiles()): `done` runs later, once the player has
  /// chosen. Elsewhere `done` gets Failed at once.
  enum class ShareOutcome { Shared, Downloaded, Cancelled, Failed };
  using ShareDone = std::function<void(ShareOutcome, const std::string& why)>;
  using FileSharer = std::function<void(const std::string& path, ShareDone done)>;
  static bool CanShareFiles();
  static void ShareFile(const std::string& path, ShareDone done);
  static void SetFileSharer(FileSharer sharer);

  /// True when `fileName` (a name, without folder) is of the form that
  /// WriteAllBytes() gives its temporary files: ".<target name>.<12 hex
  /// digits>.tmp". Folders the game keeps may remove such leftovers of a
  /// crash; nothing else.
  static bool IsTemporaryName(const std::string& fileName);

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
