// The photos the player kept: one PNG per finished photo shoot in the data
// folder's "album/", named by the order it was kept and the date and time
// it was taken ("photo-000017-2025-06-02_10-00-05.png": the 17th kept).
// Photos named by an older version by their date alone
// ("photo-2025-06-02_10-00-05.png", "-2" and on for more in one second)
// count as kept before every numbered one. At most kMaxPhotos are kept; the
// one kept first goes first, whatever the dates say (a clock set back makes
// a new photo look older than the others: it still stays).
//
// A photo is written by Device::WriteAllBytes (a temporary file, flushed to
// the disk and renamed), so a crash never leaves a half photo under a real
// name; the writer's leftovers of such a crash are removed the next time the
// album is read. Every other file in the folder is skipped with a log line,
// never touched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"

namespace eng {
class Texture2D;
}

namespace game {

/// One kept photo.
struct AlbumPhoto {
  std::string path;    ///< full path of the PNG
  std::string file;    ///< its name in the album folder
  eng::DateTime when;  ///< when it was taken
  int serial = 1;      ///< older names: 1 for the first photo of that second, 2, 3 ... after
  /// The order it was kept in: 1 for the first, counting on; 0 for a photo
  /// named by an older version (kept before every numbered one).
  int number = 0;
};

class PhotoAlbum {
 public:
  static constexpr size_t kMaxPhotos = 60;

  /// The album folder ("<data folder>/album/").
  static std::string Folder();

  /// Keeps `photo` (its pixels, as PNG) taken at `when`; drops the oldest
  /// photos beyond kMaxPhotos. Returns the kept photo, or nullopt with the
  /// reason in `error` (a full disk, a folder that cannot be written); then
  /// nothing of the album changed.
  static std::optional<AlbumPhoto> Keep(const eng::Texture2D& photo, eng::DateTime when, std::string* error);
  /// Keeps the photo the player just finished, taken now; when it cannot be
  /// kept she is told so in a message, and the game goes on.
  static void KeepFinishedPhoto(const eng::Texture2D& photo);

  /// Every kept photo, the last kept first. Foreign files are skipped with a
  /// log line; the writer's temporary files left by a crash are removed.
  static std::vector<AlbumPhoto> List();

  /// Removes the photo from the album. False with `error` set when it
  /// cannot be removed.
  static bool Delete(const AlbumPhoto& photo, std::string* error);

  /// Copies the photo into `folder` (made when missing) under its album
  /// name. Returns the copy's path, or nullopt with `error` set.
  static std::optional<std::string> Export(const AlbumPhoto& photo, const std::string& folder, std::string* error);
  /// Where exports go: the user's pictures folder (XDG_PICTURES_DIR, from
  /// the environment or user-dirs.dirs), or the home folder when there is
  /// none.
  static std::string PicturesFolder();

  /// The album name of the `number`th photo kept, taken at `when`.
  static std::string KeptName(int number, eng::DateTime when);
  /// The name an older version gave a photo taken at `when` (serial 1, 2, ...).
  static std::string FileName(eng::DateTime when, int serial);
  /// The photo a file name stands for; nullopt for any other name.
  static std::optional<AlbumPhoto> Parse(const std::string& file);
  /// "2 June 2025, 10:00".
  static std::string DateText(eng::DateTime when);
};

}  // namespace game
