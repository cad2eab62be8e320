#include "platform/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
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

void LoadIndex() {
  State& s = S();
  if (s.indexLoaded) return;
  std::string path = s.cookedDir + "/index.json";
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(ReadBytes(path));
  } catch (const nlohmann::json::exception& e) {
    throw AssetError(path, std::string("broken cooked-art index: ") + e.what());
  }
  if (!j.is_object() || !j.contains("pictures") || !j["pictures"].is_object())
    throw AssetError(path, "the cooked-art index has no \"pictures\"");
  int fw = kReferenceWidth, fh = kReferenceHeight;
  if (j.contains("frame") && j["frame"].is_array() && j["frame"].size() == 2) {
    fw = j["frame"][0].get<int>();
    fh = j["frame"][1].get<int>();
  }
  for (auto& [name, p] : j["pictures"].items()) {
    CookedPicture c;
    c.name = name;
    c.file = s.cookedDir + "/" + p.value("file", name + ".png");
    c.x = p.value("x", 0);
    c.y = p.value("y", 0);
    c.width = p.value("w", 0);
    c.height = p.value("h", 0);
    c.frameWidth = fw;
    c.frameHeight = fh;
    if (p.contains("canvas") && p["canvas"].is_array() && p["canvas"].size() == 2) {
      c.frameWidth = p["canvas"][0].get<int>();
      c.frameHeight = p["canvas"][1].get<int>();
    }
    c.slice = p.value("slice", 0);
    c.opaque = p.value("opaque", false);
    s.index[name] = c;
  }
  s.indexLoaded = true;
}

}  // namespace

void Assets::SetAssetsDir(std::string dir) { S().assetsDir = std::move(dir); }
const std::string& Assets::assetsDir() { return S().assetsDir; }
void Assets::SetCookedDir(std::string dir) {
  S().cookedDir = std::move(dir);
  TrustPictureFolder(S().cookedDir);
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
      if (readable && !t->MakeReadable()) throw AssetError(full, "not a picture (cannot decode it)");
      return t;
    }
  std::string error;
  auto tex = Texture2D::FromFile(full, readable, &error);
  if (!tex) throw AssetError(full, error);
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
  for (auto& [k, w] : S().textures)
    if (!w.expired()) ++n;
  return n;
}

namespace {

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
