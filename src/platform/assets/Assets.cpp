/*
 * Finds, reads and caches the game's files, keeping the folders, the texture cache and the cooked
 * index in one static State. Cooked lookups go through LoadIndex, which parses index.json with
 * IndexReader once and keeps the result until ReloadIndex drops it. CookedSprite then joins an
 * index entry with a texture from LoadTexture, whose cache holds weak pointers by full path and so
 * keeps no picture alive by itself. Font lookups are separate: they scan font folders and remember
 * the answer. A file that cannot be opened raises AssetError, while a font that is not found gives
 * an empty string.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/core/ReferenceFrame.h"
#include "platform/render/Png.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct State {
  std::string assetsDir = MAKEOVER_ASSETS_DIR;
  std::string cookedDir = MAKEOVER_COOKED_DIR;
  std::map<std::string, std::weak_ptr<Texture2D>> textures;
  bool indexLoaded = false;
  std::map<std::string, CookedPicture> index;
};

// The first call builds the state and hands the default cooked folder to TrustPictureFolder;
// SetCookedDir does the same for each later folder.
State& S() {
  static State s = [] {
    State made;
    TrustPictureFolder(made.cookedDir);
    return made;
  }();
  return s;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path, "cannot open the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The cooked-art index, read as it is parsed (no document is built: it is
// the first file the game reads, and the largest):
//   {"frame": [w, h], "pictures": {name: {"file", "x", "y", "w", "h",
//    "canvas": [w, h], "slice", "opaque", ...}, ...}, ...}
// Other keys and values of other kinds are passed over.
class IndexReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit IndexReader(const std::string& cookedDir) : dir_(cookedDir) {}
  std::map<std::string, CookedPicture> pictures;
  bool sawPictures = false;
  std::string error;
  int frame[2] = {kReferenceWidth, kReferenceHeight};

  /// The pictures without a canvas of their own take the index's frame.
  void Finish() {
    // This has to wait for the end of the parse, because "frame" may come after "pictures" in the
    // file.
    for (auto& [name, c] : pictures)
      if (!hasCanvas_.count(name)) {
        c.frameWidth = frame[0];
        c.frameHeight = frame[1];
      }
  }

  bool null() override { return Value(); }
  bool boolean(bool v) override {
    if (Depth() == 3 && key_ == "opaque") current_->opaque = v;
    return Value();
  }
  bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Number(v); }
  bool string(string_t& v) override {
    if (Depth() == 3 && key_ == "file") current_->file = dir_ + "/" + v;
    return Value();
  }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    if (Depth() == 1 && key_ == "pictures") {
      sawPictures = true;
      inPictures_ = true;
    } else if (Depth() == 2 && inPictures_) {
      CookedPicture& c = pictures[key_];
      // Starts from the defaults, so a repeated name keeps no field values of the earlier entry.
      c = CookedPicture{};
      c.name = key_;
      c.file = dir_ + "/" + key_ + ".png";
      // The pointer stays valid while more pictures are added, because a std::map does not move
      // its elements.
      current_ = &c;
    }
    stack_.push_back({true, key_, 0});
    return true;
  }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    stack_.push_back({false, key_, 0});
    return true;
  }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  // One open object or array. With the root at depth 1, "pictures" is at 2, a picture at 3 and its
  // "canvas" array at 4, which is how the callbacks tell where a value belongs.
  struct Level {
    bool object;
    std::string key;  // the key this value sits under in its parent
    int items;        // values seen so far, in an array
  };
  size_t Depth() const { return stack_.size(); }
  bool End() {
    const Level done = stack_.back();
    stack_.pop_back();
    if (Depth() == 1 && done.key == "pictures") inPictures_ = false;
    if (Depth() == 2 && inPictures_) current_ = nullptr;
    // Restores the container's own key, since later items of an enclosing array bring no key event
    // of their own.
    key_ = done.key;
    return Value();
  }
  /// After a value: the next item of an array.
  bool Value() {
    if (!stack_.empty() && !stack_.back().object) ++stack_.back().items;
    return true;
  }
  // Stores the number before Value() advances the item count, so the count serves as the index: in
  // "canvas": [800, 600], 800 sees 0 and sets the width, then 600 sees 1 and sets the height.
  // Fractions are cut off, so 12.7 becomes 12.
  bool Number(double v) {
    const int n = static_cast<int>(v);
    if (Depth() == 3 && current_) {
      if (key_ == "x") current_->x = n;
      else if (key_ == "y") current_->y = n;
      else if (key_ == "w") current_->width = n;
      else if (key_ == "h") current_->height = n;
      else if (key_ == "slice") current_->slice = n;
    } else if (Depth() == 4 && current_ && stack_.back().key == "canvas" && stack_.back().items < 2) {
      (stack_.back().items == 0 ? current_->frameWidth : current_->frameHeight) = n;
      // Only the second item marks the canvas as given; after a single number, Finish overwrites
      // the width with the index's frame.
      if (stack_.back().items == 1) hasCanvas_.insert(current_->name);
    } else if (Depth() == 2 && stack_.back().key == "frame" && stack_.back().items < 2) {
      frame[stack_.back().items] = n;
    }
    return Value();
  }
  std::string dir_;
  std::vector<Level> stack_;
  std::string key_;
  bool inPictures_ = false;
  CookedPicture* current_ = nullptr;
  std::set<std::string> hasCanvas_;
};

void LoadIndex() {
  State& s = S();
  if (s.indexLoaded) return;
  std::string path = s.cookedDir + "/index.json";
  IndexReader reader(s.cookedDir);
  const std::string bytes = ReadBytes(path);
  if (!nlohmann::json::sax_parse(bytes, &reader))
    throw AssetError(path, "broken cooked-art index: " + reader.error);
  if (!reader.sawPictures) throw AssetError(path, "the cooked-art index has no \"pictures\"");
  reader.Finish();
  // The shared state changes only after the checks above have passed, so a failed load leaves
  // indexLoaded false and the next lookup tries again.
  s.index = std::move(reader.pictures);
  s.indexLoaded = true;
}

}  // namespace

void Assets::SetAssetsDir(std::string dir) { S().assetsDir = std::move(dir); }
const std::string& Assets::assetsDir() { return S().assetsDir; }
void Assets::SetCookedDir(std::string dir) {
  S().cookedDir = std::move(dir);
  TrustPictureFolder(S().cookedDir);
  // Cached textures stay, since they are keyed by full path; only the index is dropped, to be read
  // from the new folder at the next lookup.
  ReloadIndex();
}
const std::string& Assets::cookedDir() { return S().cookedDir; }
void Assets::ReloadIndex() {
  S().indexLoaded = false;
  S().index.clear();
}

std::string Assets::Resolve(const std::string& path) {
  if (path.empty() || fs::path(path).is_absolute()) return path;
  return S().assetsDir + "/" + path;
}

std::string Assets::ReadText(const std::string& path) { return ReadBytes(Resolve(path)); }

std::shared_ptr<Texture2D> Assets::LoadTexture(const std::string& path, bool readable) {
  std::string full = Resolve(path);
  auto& cache = S().textures;
  if (auto it = cache.find(full); it != cache.end())
    if (auto t = it->second.lock()) {
      // A live picture first loaded without CPU pixels is upgraded in place, so its other holders
      // share the readable texture.
      if (readable && !t->MakeReadable()) throw AssetError(full, "not a picture (cannot decode it)");
      return t;
    }
  std::string error;
  auto tex = Texture2D::FromFile(full, readable, &error);
  if (!tex) throw AssetError(full, error);
  // Also replaces an expired entry for the same path. A failed load throws before this line, so it
  // is not cached.
  cache[full] = tex;
  return tex;
}

std::shared_ptr<Sprite> Assets::LoadSprite(const std::string& path, float pixelsPerUnit) {
  SpriteDef d;
  d.texture = LoadTexture(path);
  d.pixelsPerUnit = pixelsPerUnit;
  d.name = fs::path(path).stem().string();
  return Sprite::Create(std::move(d));
}

std::optional<CookedPicture> Assets::FindCooked(const std::string& name) {
  LoadIndex();
  auto it = S().index.find(name);
  if (it == S().index.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Assets::CookedNames() {
  LoadIndex();
  std::vector<std::string> out;
  for (auto& [k, v] : S().index) out.push_back(k);
  return out;
}

std::shared_ptr<Sprite> Assets::CookedSprite(const std::string& name, float pixelsPerUnit) {
  auto c = FindCooked(name);
  if (!c) throw AssetError(S().cookedDir + "/index.json", "no cooked picture named \"" + name + "\"");
  SpriteDef d;
  d.texture = LoadTexture(c->file);
  d.pixelsPerUnit = pixelsPerUnit;
  d.offset = {static_cast<float>(c->x), static_cast<float>(c->y)};
  d.frameSize = {static_cast<float>(c->frameWidth), static_cast<float>(c->frameHeight)};
  if (c->slice > 0) {
    // The slice lines are drawn `slice` pixels inside the frame; the crop
    // moved the picture's edges inwards, so each border shrinks by the
    // margin cut off on its side (a 56-pixel border of a field cropped to
    // 111 of its 120 rows would otherwise overlap and leave a gap).
    float s = static_cast<float>(c->slice);
    // With a slice of 56 in a frame 120 high, a crop at y 4 and 111 high cuts 4 rows at the top
    // and 5 at the bottom, so those borders become 52 and 51 and fit into 111. A cut wider than
    // the slice gives 0.
    auto side = [s](int cut) { return std::max(0.0f, s - static_cast<float>(std::max(0, cut))); };
    int cutRight = c->frameWidth > 0 ? c->frameWidth - c->x - c->width : 0;
    int cutBottom = c->frameHeight > 0 ? c->frameHeight - c->y - c->height : 0;
    d.border = {side(c->x), side(cutBottom), side(cutRight), side(c->y)};
  }
  d.name = name;
  return Sprite::Create(std::move(d));
}

nlohmann::json Assets::LoadJson(const std::string& path) {
  std::string full = Resolve(path);
  std::string text = ReadBytes(full);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw AssetError(full, std::string("broken JSON: ") + e.what());
  }
}

size_t Assets::LiveTextureCount() {
  size_t n = 0;
  // Expired entries remain in the map until their path is loaded again, so the map's size would
  // count too many.
  for (auto& [k, w] : S().textures)
    if (!w.expired()) ++n;
  return n;
}

namespace {

// The order of names outranks the order of folders: the first name is looked for in each folder
// before the second name is tried. The error-code overloads let a missing or unreadable folder be
// passed over instead of throwing.
std::string FindFontFile(const std::vector<std::string>& names) {
  std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME")) {
    dirs.push_back(std::string(home) + "/.local/share/fonts");
    dirs.push_back(std::string(home) + "/.fonts");
  }
  for (const std::string& want : names)
    for (const std::string& d : dirs) {
      std::error_code ec;
      if (!fs::is_directory(d, ec)) continue;
      for (auto it = fs::recursive_directory_iterator(d, fs::directory_options::skip_permission_denied, ec);
           it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path().filename().string() == want) return it->path().string();
      }
    }
  return {};
}

}  // namespace

const std::string& Assets::FontFile(bool bold) {
  // Both searches run once, on the first call with either argument, so fonts installed later are
  // not seen until the program restarts.
  static const std::string regular =
      FindFontFile({"Quicksand-Medium.ttf", "Quicksand-Regular.ttf", "Quicksand[wght].ttf",
                    "Quicksand-VariableFont_wght.ttf", "Quicksand.ttf", "DejaVuSans.ttf"});
  static const std::string boldFile =
      FindFontFile({"Quicksand-Bold.ttf", "Quicksand-SemiBold.ttf", "Quicksand[wght].ttf", "DejaVuSans-Bold.ttf"});
  if (bold) return boldFile.empty() ? regular : boldFile;
  return regular;
}

const std::string& Assets::FallbackFontFile() {
  static const std::string f = FindFontFile({"DejaVuSans.ttf"});
  return f;
}

}  // namespace eng
