/*
 * Finds a text file by its stem anywhere below the assets folder and returns its bytes. Load asks
 * AssetsDir for the folder on each call, so a folder set later counts from the next load on.
 * Failures are logged and come back as nullopt.
 */
#include "ranking/TextResource.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#ifndef MAKEOVER_ASSETS_DIR
#define MAKEOVER_ASSETS_DIR ""
#endif

namespace game {

namespace fs = std::filesystem;

namespace {
bool IsDir(const fs::path& p) {
  // With the error_code form a missing or unreachable path answers false instead of throwing.
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}
}  // namespace

std::string TextResource::AssetsDir() {
  if (eng::Engine* e = eng::Engine::Current())
    if (const std::string& dir = e->Service<TextResource>().dir_; !dir.empty()) return dir;
  // Taken as given, without a folder check: a path that does not exist ends in Load's missing-file
  // error, not in the next choice.
  if (const char* env = std::getenv("MAKEOVER_ASSETS_DIR"); env && *env) return env;
  if (IsDir(MAKEOVER_ASSETS_DIR)) return MAKEOVER_ASSETS_DIR;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && IsDir(exe.parent_path() / "assets")) return (exe.parent_path() / "assets").string();
  return "assets";
}

std::optional<std::string> TextResource::Load(std::string_view name) {
  std::string stem(name);
  if (stem.empty() || stem.find('/') != std::string::npos || stem.find('\\') != std::string::npos ||
      stem.find("..") != std::string::npos) {
    eng::Log::Error("Text resource name refused: \"" + stem + "\"");
    return std::nullopt;
  }
  const std::string file = stem + ".txt";
  const fs::path root = AssetsDir();

  std::vector<fs::path> found;
  std::error_code ec;
  if (IsDir(root)) {
    // increment(ec) is used because ++ could throw on a failed step; such a failure ends the
    // search, and files found before it still count.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == file && it->is_regular_file(ec)) found.push_back(it->path());
    }
  }
  if (found.empty()) {
    eng::Log::Error("Text resource \"" + stem + "\" is missing: no file " + file + " below " + root.string());
    return std::nullopt;
  }
  std::sort(found.begin(), found.end());  // the same file every run when there are several
  // Binary mode passes on carriage returns and a byte-order mark unchanged; the ranking loader
  // strips both.
  std::ifstream in(found.front(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    eng::Log::Error("Text resource \"" + stem + "\" could not be read: " + found.front().string());
    return std::nullopt;
  }
  return text.str();
}

}  // namespace game
