#include "album/PhotoAlbum.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Texture2D.h"
#include "shell/MenuManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

/// Kept later: by the keep number; photos of older versions by their date.
bool Newer(const AlbumPhoto& a, const AlbumPhoto& b) {
  if (a.number != b.number) return a.number > b.number;
  if (a.when != b.when) return a.when > b.when;
  return a.serial > b.serial;
}

/// "2025-06-02_10-00-05".
std::string DateInName(eng::DateTime when) {
  std::string t = when.ToString();  // "YYYY-MM-DD HH:MM:SS"
  std::replace(t.begin(), t.end(), ' ', '_');
  std::replace(t.begin(), t.end(), ':', '-');
  return t;
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string PhotoAlbum::Folder() { return eng::Device::DataPath() + "album/"; }

std::string PhotoAlbum::KeptName(int number, eng::DateTime when) {
  std::string digits = std::to_string(number);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return "photo-" + digits + "-" + DateInName(when) + ".png";
}

std::string PhotoAlbum::FileName(eng::DateTime when, int serial) {
  std::string name = "photo-" + DateInName(when);
  if (serial > 1) name += "-" + std::to_string(serial);
  return name + ".png";
}

std::optional<AlbumPhoto> PhotoAlbum::Parse(const std::string& file) {
  static const std::regex kName(
      R"(photo-(?:(\d{6,9})-)?(\d{4}-\d{2}-\d{2})_(\d{2})-(\d{2})-(\d{2})(?:-([1-9]\d{0,3}))?\.png)");
  std::smatch m;
  if (!std::regex_match(file, m, kName)) return std::nullopt;
  auto when = eng::DateTime::Parse(m[2].str() + " " + m[3].str() + ":" + m[4].str() + ":" + m[5].str());
  if (!when) return std::nullopt;
  AlbumPhoto p;
  p.file = file;
  p.when = *when;
  p.number = m[1].matched ? std::stoi(m[1].str()) : 0;
  p.serial = m[6].matched ? std::stoi(m[6].str()) : 1;
  // One name for each photo: "-1", a serial beside a number, a number 0 or
  // one with extra zeros are not the album's own.
  const std::string own = p.number > 0 ? KeptName(p.number, p.when) : FileName(p.when, p.serial);
  if (own != file || (m[1].matched && p.number == 0) || (p.number > 0 && m[6].matched)) return std::nullopt;
  return p;
}

std::string PhotoAlbum::DateText(eng::DateTime when) {
  // In the player's language: the month's name and the order of day, month,
  // year and time ("2 June 2025, 14:05", "2 de junio de 2025, 14:05").
  const std::string months[] = {
      eng::Tr("January", "month"), eng::Tr("February", "month"), eng::Tr("March", "month"),
      eng::Tr("April", "month"),   eng::Tr("May", "month"),      eng::Tr("June", "month"),
      eng::Tr("July", "month"),    eng::Tr("August", "month"),   eng::Tr("September", "month"),
      eng::Tr("October", "month"), eng::Tr("November", "month"), eng::Tr("December", "month")};
  const std::string t = when.ToString();
  const int month = std::stoi(t.substr(5, 2));
  /// TRANSLATORS: a date and time: {0} the day, {1} the month's name, {2} the year, {3} the time (14:05)
  return eng::FormatText(eng::Tr("{0} {1} {2}, {3}", "date"), {std::to_string(std::stoi(t.substr(8, 2))),
                                                               months[month - 1], t.substr(0, 4), t.substr(11, 5)});
}

std::vector<AlbumPhoto> PhotoAlbum::List() {
  std::vector<AlbumPhoto> photos;
  std::error_code ec;
  const fs::path folder = Folder();
  if (!fs::is_directory(folder, ec)) return photos;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Left by a crash while a photo was written (the writer's own names,
    // and those of older versions: a photo's name with ".tmp").
    const bool unfinished =
        eng::Device::IsTemporaryName(name) ||
        (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 && Parse(name.substr(0, name.size() - 4)));
    if (unfinished && it->is_regular_file(ec)) {
      std::error_code rm;
      fs::remove(it->path(), rm);
      eng::Log::Info("Album: removed the unfinished " + name);
      continue;
    }
    auto photo = Parse(name);
    if (!photo || !it->is_regular_file(ec)) {
      eng::Log::Info("Album: skipped " + name + " (not a photo of the album)");
      continue;
    }
    photo->path = it->path().string();
    photos.push_back(*photo);
  }
  std::sort(photos.begin(), photos.end(), Newer);
  return photos;
}

std::optional<AlbumPhoto> PhotoAlbum::Keep(const eng::Texture2D& photo, eng::DateTime when, std::string* error) {
  const std::vector<uint8_t> png = photo.EncodeToPNG();
  if (png.empty()) {
    if (error) *error = "the photo has no pixels";
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  // The next number after every photo kept so far, whatever their dates.
  const auto before = List();
  AlbumPhoto kept;
  kept.when = when;
  kept.number = (before.empty() ? 0 : before.front().number) + 1;
  kept.file = KeptName(kept.number, when);
  kept.path = Folder() + kept.file;
  std::string why;
  if (!eng::Device::WriteAllBytes(kept.path, png, &why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  // The first kept go once the new one is safely there; the new one is
  // first in the list, so it never goes.
  auto photos = List();
  for (size_t i = kMaxPhotos; i < photos.size(); ++i) {
    std::string ignored;
    Delete(photos[i], &ignored);
  }
  eng::Log::Info("Album: kept " + kept.file);
  return kept;
}

void PhotoAlbum::KeepFinishedPhoto(const eng::Texture2D& photo) {
  std::string why;
  if (Keep(photo, eng::Clock::Now(), &why)) return;
  MenuManager::ShowPopUpMessageSoon(eng::Tr("Sorry"),
                                    eng::FormatText(eng::Tr("Your photo could not be kept in the album: {0}."), {why}));
}

bool PhotoAlbum::Delete(const AlbumPhoto& photo, std::string* error) {
  // Through the device, so that a platform keeping the data folder
  // elsewhere as well (a web page) forgets the photo there too.
  std::string why;
  if (eng::Device::RemoveFile(Folder() + photo.file, &why)) {
    eng::Log::Info("Album: deleted " + photo.file);
    return true;
  }
  if (error) *error = why == "it is not there" ? "it is not there any more" : why;
  eng::Log::Warning("Album: could not delete " + photo.file + ": " + why);
  return false;
}

std::optional<std::string> PhotoAlbum::Export(const AlbumPhoto& photo, const std::string& folder, std::string* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec && !fs::is_directory(folder)) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  const std::string bytes = ReadWholeFile(Folder() + photo.file);
  if (bytes.empty()) {
    if (error) *error = "the photo could not be read";
    return std::nullopt;
  }
  const std::string target = (fs::path(folder) / photo.file).string();
  std::string why;
  if (!eng::Device::WriteAllBytes(target, std::vector<uint8_t>(bytes.begin(), bytes.end()), &why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  eng::Log::Info("Album: exported " + photo.file + " to " + target);
  return target;
}

// Tries the XDG_PICTURES_DIR variable, then the user-dirs.dirs file, then falls back to the home
// folder. An empty variable counts as unset, and without HOME the game's data path stands in for
// home.
std::string PhotoAlbum::PicturesFolder() {
  const char* homeEnv = std::getenv("HOME");
  const std::string home = homeEnv && *homeEnv ? homeEnv : eng::Device::DataPath();
  auto expand = [&](std::string v) {
    // Only a leading "$HOME" is replaced: with home "/home/u", "$HOME/Pictures" becomes
    // "/home/u/Pictures".
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    return v;
  };
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return expand(env);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path dirs = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  for (std::string line; std::getline(in, line);) {
    static const std::regex kLine(R"(\s*XDG_PICTURES_DIR\s*=\s*"([^"]*)\"\s*)");
    std::smatch m;
    // The whole line must match, so a line commented out with "#" is ignored. An empty or relative
    // folder is passed over and the search goes on.
    if (std::regex_match(line, m, kLine)) {
      const std::string v = expand(m[1].str());
      if (!v.empty() && fs::path(v).is_absolute()) return v;
    }
  }
  return home;
}

}  // namespace game
