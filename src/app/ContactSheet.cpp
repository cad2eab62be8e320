/*
 * Renders the game's scenes and its catalogue into PNG pictures through a harness, and tallies
 * build times and memory in figures.txt. The run loads the game's registered scenes one by one,
 * then draws the sheet's own pages. A page is a stored function that builds its objects under a
 * fresh canvas; sample looks are first prepared as plain data and then cut into such functions. To
 * draw a page, the run puts its function into the SheetPage service and loads the sheet scene,
 * whose builder calls it, so the service must be filled before the load. Failures are counted
 * rather than ending the run at once, and the count decides the exit status.
 */
#include "app/ContactSheet.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameScenes.h"
#include "app/Harness.h"
#include "catalog/CatalogLoader.h"
#include "makeup/SkinTone.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "scenes/ItemButtonTemplate.h"
#include "scenes/Looks.h"
#include "scenes/ModelBuilder.h"
#include "scenes/UiKit.h"

namespace app {

namespace fs = std::filesystem;
using eng::GameObject;

// --- Figures ---------------------------------------------------------------------

namespace {

// Adds to `out` instead of returning a set, so that one set can gather the roots of several
// scenes. Being a set of pointers, it keeps a texture once however many images or sprites share
// it. Components without a sprite or texture add nothing.
void CollectTextures(const GameObject* g, std::set<const eng::Texture*>& out) {
  auto add = [&](const eng::Texture* t) {
    if (t) out.insert(t);
  };
  for (auto* image : g->GetComponentsInChildren<eng::Image>(true))
    if (image->sprite()) add(image->sprite()->texture().get());
  for (auto* raw : g->GetComponentsInChildren<eng::RawImage>(true)) add(raw->texture().get());
  for (auto* sr : g->GetComponentsInChildren<eng::SpriteRenderer>(true))
    if (sr->sprite) add(sr->sprite->texture().get());
}

}  // namespace

uint64_t SceneTextureBytes() {
  std::set<const eng::Texture*> textures;
  for (const eng::Scene* scene : {eng::SceneManager::ActiveScene(), eng::SceneManager::PersistentScene()})
    if (scene)
      for (const auto& root : scene->roots()) CollectTextures(root.get(), textures);
  // Counts four bytes a pixel from width and height alone: a 1024 x 1024 texture adds 4194304
  // bytes. The factors are widened to 64 bits before multiplying, so large sizes do not overflow
  // an int.
  uint64_t bytes = 0;
  for (const auto* t : textures) bytes += static_cast<uint64_t>(t->width()) * static_cast<uint64_t>(t->height()) * 4;
  return bytes;
}

// Reads the VmHWM line of Linux's process status, the kernel's own high-water mark, so no sampling
// during the run is needed.
uint64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) {
      // Skips the six characters of the label; the stream then passes over the blanks and stops
      // before the unit. The kernel gives the figure in kB, so 204800 becomes 209715200 bytes.
      std::istringstream in(line.substr(6));
      uint64_t kb = 0;
      in >> kb;
      return kb * 1024;
    }
  // Reached when the status file cannot be opened or has no such line.
  return 0;
}

// --- Pages -----------------------------------------------------------------------

namespace {

constexpr const char* kSheetScene = "ContactSheet";

/// What the sheet scene builds next (a service of the sheet's engine).
struct SheetPage {
  static constexpr eng::ServiceTier kServiceTier = eng::ServiceTier::GameState;
  explicit SheetPage(eng::Engine&) {}
  // Empty until the run sets it, in which case the sheet scene builds nothing. It is replaced
  // before each load of that scene.
  std::function<void()> build;
};

// Each page function starts with this and hangs its content under the returned canvas.
GameObject* SheetCanvas() {
  auto* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* bg = GameObject::CreateUI("Background", canvas);
  scenes::Fill(bg);
  eng::ImageDef def;
  def.color = eng::Color::Hex(0xfff6ec);
  def.raycastTarget = false;
  bg->AddComponent<eng::Image>(def);
  return canvas;
}

/// A caption on a cream strip, so that it reads over pictures too.
void Caption(GameObject* parent, const std::string& text, eng::Vec2 center, float width, int size = 36) {
  auto* strip = GameObject::CreateUI("CaptionStrip", parent);
  scenes::PlaceAt(strip, {.center = center, .size = {width, static_cast<float>(size) * 1.4f}});
  eng::ImageDef plate;
  plate.color = eng::Color(1.0f, 0.965f, 0.925f, 0.85f);
  plate.raycastTarget = false;
  strip->AddComponent<eng::Image>(plate);
  scenes::TextStyle style;
  style.fontSize = size;
  style.bold = true;
  scenes::Label(parent, "Caption", text, {.center = center, .size = {width, static_cast<float>(size) * 1.5f}}, style);
}

/// The item button as the salon's list shows it for `item`.
void ShowItemOnButton(GameObject* button, const game::DressUpItem& item) {
  // Relies on the button template's child 0 carrying the Image for the icon. An item without an
  // icon leaves the template's picture as it is.
  if (auto icon = item.IconSprite()) button->GetChild(0)->GetComponent<eng::Image>()->SetSprite(icon);
  // At most one badge shows. A locked item whose lock type is Coins gets the price badge, a locked
  // item of another type gets the video badge, and an unlocked item gets neither. Both badges are
  // set either way, so their state in the template does not matter.
  bool coins = item.Locked && item.lockType == game::LockType::Coins;
  bool video = item.Locked && !coins;
  button->Find("LockedCoins")->SetActive(coins);
  button->Find("LockedVideo")->SetActive(video);
  if (coins) button->Find("LockedCoins/Text")->GetComponent<eng::Text>()->SetText(std::to_string(item.coins));
}

// `asset` is the key that Catalog::Current looks a list up by; `title` is just the text of the
// caption.
struct ListEntry {
  std::string asset, title;
};

// The order here is the order on the icon pages: makeup, garments, hair, stickers. Makeup titles
// get their category number in front, so category 7 with the title "Blush" would read "7. Blush".
// A top-level key absent from the index makes at() throw, which RunContactSheet catches around its
// page runs.
std::vector<ListEntry> AllLists() {
  const auto& index = game::Catalog::CurrentIndex();
  std::vector<ListEntry> lists;
  for (const auto& e : index.at("makeup"))
    lists.push_back({e["asset"].get<std::string>(),
                     std::to_string(e["category"].get<int>()) + ". " + e["title"].get<std::string>()});
  for (const auto& e : index.at("garments"))
    lists.push_back({e["asset"].get<std::string>(), e["title"].get<std::string>()});
  lists.push_back({index.at("hair")["asset"].get<std::string>(), index.at("hair")["title"].get<std::string>()});
  lists.push_back({index.at("stickers")["asset"].get<std::string>(), index.at("stickers")["title"].get<std::string>()});
  return lists;
}

/// Pages of item buttons: each list's title, then its buttons in rows of six.
std::vector<std::function<void()>> IconPages() {
  constexpr int kColumns = 6;
  constexpr float kButton = 160, kGap = 14, kTitle = 56, kTop = 30;
  std::vector<std::vector<ListEntry>> pages(1);
  float y = kTop;
  for (const auto& list : AllLists()) {
    auto count = static_cast<int>(game::Catalog::Current(list.asset)->items.size());
    // The division rounds up to whole rows: 7 items give (7 + 5) / 6 = 2 rows, so the block is 56
    // + 2 * 174 = 404 high. The drawing below advances y by the same sums; change both together,
    // or lists will overlap or run off the page.
    float height = kTitle + ((count + kColumns - 1) / kColumns) * (kButton + kGap);
    // A list is not split: when its block would come within 20 units of the frame's bottom, the
    // whole list moves to a new page.
    if (y + height > eng::kReferenceFrame.y - 20) {
      pages.emplace_back();
      y = kTop;
    }
    pages.back().push_back(list);
    y += height;
  }
  // Each function holds its own copy of the page's lists, because it runs later, during a scene
  // load, when `pages` no longer exists.
  std::vector<std::function<void()>> out;
  for (const auto& page : pages)
    out.push_back([page] {
      auto* canvas = SheetCanvas();
      float y = kTop;
      // Centres the row of buttons: six buttons and five gaps take 6 * 160 + 5 * 14 = 1030 units,
      // and half of what remains goes to the left.
      const float left = (eng::kReferenceFrame.x - (kColumns * kButton + (kColumns - 1) * kGap)) * 0.5f;
      for (const auto& list : page) {
        Caption(canvas, list.title, {eng::kReferenceFrame.x * 0.5f, y + kTitle * 0.5f}, 1000);
        y += kTitle;
        const auto& items = game::Catalog::Current(list.asset)->items;
        for (size_t i = 0; i < items.size(); ++i) {
          int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
          // Buttons are placed by their centres, hence the added half button. Item 8 falls in
          // column 2, row 1, so its centre is at left + 2 * 174 + 80 = left + 428 and y + 174 + 80
          // = y + 254.
          eng::Vec2 c{left + col * (kButton + kGap) + kButton * 0.5f, y + row * (kButton + kGap) + kButton * 0.5f};
          auto* b = scenes::BuildItemButton(canvas, "Item_" + std::to_string(i), {.center = c, .size = kButton});
          ShowItemOnButton(b, *items[i]);
        }
        y += ((static_cast<int>(items.size()) + kColumns - 1) / kColumns) * (kButton + kGap);
      }
    });
  return out;
}

// The index wraps around, so callers may add offsets without knowing a list's length: in a list of
// 5, index 7 gives item 2. The list must hold at least one item.
game::DressUpItemRef Item(const std::string& asset, size_t i) {
  const auto& items = game::Catalog::Current(asset)->items;
  return items[i % items.size()];
}

size_t Count(const std::string& asset) { return game::Catalog::Current(asset)->items.size(); }

// The look makers fill this by position (caption, look, skincare category, skincare item), so a
// new field belongs after these or their initialisers must change too.
struct SampleLook {
  std::string caption;
  scenes::ModelLook look;
  /// A skincare step (category 1..5, the salon's own) to show too, and
  /// which of its items.
  int skincare = -1;
  // Counted from zero, and read only when `skincare` is above 0.
  size_t skincareItem = 0;
  /// The skin tone she wears (1: the first art).
  int tone = 1;
};

// Fills all five garment fields whatever the type, so a caller can swap a single one afterwards.
// Each call makes a new outfit; the makeup a caller then puts on it does not reach other looks.
game::OutfitRef Outfit(game::OutfitType type, size_t k) {
  auto o = std::make_shared<game::Outfit>(type);
  o->dress = Item("Dresses", k);
  o->pants = Item("Pants", k);
  o->skirt = Item("Skirts", k);
  o->shirt = Item("Shirts", k);
  o->shoes = Item("Shoes", k);
  return o;
}

/// Every garment, shoe and hairstyle at least once, in mixed looks.
std::vector<SampleLook> GarmentLooks() {
  std::vector<SampleLook> looks;
  for (size_t k = 0; k < Count("Dresses"); ++k)
    looks.push_back({"dress " + std::to_string(k + 1), {Outfit(game::OutfitType::Dress, k), Item("Hair", k), false}});
  // Runs to the longer of the two lists while the shorter one wraps, so each item of both appears.
  // With 5 pants and 8 shirts, k = 6 shows and captions pants 2 with shirt 7.
  for (size_t k = 0; k < std::max(Count("Pants"), Count("Shirts")); ++k)
    looks.push_back(
        {"pants " + std::to_string(k % Count("Pants") + 1) + " shirt " + std::to_string(k % Count("Shirts") + 1),
         {Outfit(game::OutfitType::PantsAndShirt, k), Item("Hair", k + 3), false}});
  for (size_t k = 0; k < Count("Skirts"); ++k)
    looks.push_back({"skirt " + std::to_string(k + 1),
                     {Outfit(game::OutfitType::SkirtAndShirt, k + 2), Item("Hair", k + 6), false}});
  for (size_t k = 0; k < Count("Shoes"); ++k) {
    auto o = Outfit(game::OutfitType::Dress, k + 4);
    // Replaces the shoes that came with the shifted outfit, so that the picture agrees with its
    // caption while the dress varies.
    o->shoes = Item("Shoes", k);
    looks.push_back({"shoes " + std::to_string(k + 1), {o, Item("Hair", k + 1), false}});
  }
  for (size_t k = 0; k < Count("Hair"); ++k)
    looks.push_back({"hair " + std::to_string(k + 1), {Outfit(game::OutfitType::Dress, 0), Item("Hair", k), false}});
  return looks;
}

/// Makeup sets: set k wears item k of every category (skincare on odd sets).
std::vector<SampleLook> FaceLooks() {
  // Three groups follow: six sets that take the same index in each category from 6 up, one look
  // for each single skincare item of categories 1 to 5, and four sets taken from the ends of the
  // lists.
  std::vector<SampleLook> looks;
  for (size_t k = 0; k < 6; ++k) {
    auto o = Outfit(game::OutfitType::Dress, k);
    for (int n = 6; n <= game::kMakeUpCategories; ++n) o->categoryData(n) = Item("MakeUp_" + std::to_string(n), k);
    looks.push_back({"make-up set " + std::to_string(k + 1), {o, Item("Hair", k * 2), true}});
  }
  for (int n = 1; n <= 5; ++n)
    for (size_t k = 0; k < Count("MakeUp_" + std::to_string(n)); ++k)
      looks.push_back({"skincare " + std::to_string(n) + "." + std::to_string(k + 1),
                       {Outfit(game::OutfitType::Dress, 0), Item("Hair", 0), false},
                       n,
                       k});
  for (size_t k = 0; k < 4; ++k) {
    auto o = Outfit(game::OutfitType::Dress, 0);
    // Counts back from each list's last item: k = 0 takes the last one, k = 3 the fourth from the
    // end. The captions go on from the first six sets, as 7 to 10.
    for (int n = 6; n <= game::kMakeUpCategories; ++n)
      o->categoryData(n) = Item("MakeUp_" + std::to_string(n), Count("MakeUp_" + std::to_string(n)) - 1 - k);
    looks.push_back({"make-up set " + std::to_string(k + 7), {o, nullptr, true}});
  }
  return looks;
}

/// Every skin tone, each in two looks (a dress with make-up, pants and a shirt).
std::vector<SampleLook> ToneLooks() {
  std::vector<SampleLook> looks;
  for (int tone = 1; tone <= game::SkinTone::kTones; ++tone) {
    // Tones count from 1 and items from 0, so tone 1 wears item 0 of the dresses and makeup.
    const size_t k = static_cast<size_t>(tone - 1);
    auto dress = Outfit(game::OutfitType::Dress, k);
    for (int n = 6; n <= game::kMakeUpCategories; ++n) dress->categoryData(n) = Item("MakeUp_" + std::to_string(n), k);
    SampleLook a{"tone " + std::to_string(tone), {dress, Item("Hair", k), true}};
    a.tone = tone;
    SampleLook b{"tone " + std::to_string(tone) + " pants",
                 {Outfit(game::OutfitType::PantsAndShirt, k + 1), Item("Hair", k + 6), false}};
    b.tone = tone;
    looks.push_back(a);
    looks.push_back(b);
  }
  return looks;
}

// Dresses a model that was built without its default look: skin tone, then the look, then the
// single skincare layer in the holder of its category. The default category of -1 skips that last
// step.
void ShowSample(const scenes::ModelHolders& m, const SampleLook& s) {
  game::SkinTone::Apply(m.body.Get(), s.tone);
  scenes::ShowLook(m, s.look);
  if (s.skincare > 0)
    scenes::ShowLayer(m.Holder(s.skincare), *Item("MakeUp_" + std::to_string(s.skincare), s.skincareItem));
}

/// Whole-body looks, four across and four down.
std::vector<std::function<void()>> LookPages(const std::vector<SampleLook>& looks) {
  constexpr int kPerRow = 4, kRows = 4;
  constexpr float kScale = 0.23f;
  std::vector<std::function<void()>> out;
  // Steps by a full page of 16 looks, and the end of the slice is capped at the list's size: 35
  // looks give pages of 16, 16 and 3. An empty list gives no page.
  for (size_t first = 0; first < looks.size(); first += kPerRow * kRows) {
    std::vector<SampleLook> page(looks.begin() + static_cast<long>(first),
                                 looks.begin() + static_cast<long>(std::min(looks.size(), first + kPerRow * kRows)));
    out.push_back([page] {
      auto* canvas = SheetCanvas();
      const float cellW = eng::kReferenceFrame.x / kPerRow, cellH = eng::kReferenceFrame.y / kRows;
      for (size_t i = 0; i < page.size(); ++i) {
        // The remainder picks the column and the quotient the row. Look 5 sits in column 1, row 1,
        // so cx is 1.5 cell widths and top is one cell height.
        float cx = (static_cast<float>(i % kPerRow) + 0.5f) * cellW;
        float top = static_cast<float>(i / kPerRow) * cellH;
        // The model is drawn 12 units above the middle of its cell to leave room for the caption
        // at the foot.
        auto m = scenes::BuildModel(
            canvas, {.center = {cx, top + cellH * 0.5f - 12}, .scale = kScale, .useDefaultLook = false});
        ShowSample(m, page[i]);
        Caption(canvas, page[i].caption, {cx, top + cellH - 22}, cellW - 8, 26);
      }
    });
  }
  return out;
}

/// Every shirt over every pair of pants and every skirt: where the layers
/// of the upper and the lower garment meet.
std::vector<SampleLook> WaistLooks() {
  std::vector<SampleLook> looks;
  for (const auto& [type, asset, word] : {std::tuple{game::OutfitType::PantsAndShirt, "Pants", "pants"},
                                          std::tuple{game::OutfitType::SkirtAndShirt, "Skirts", "skirt"}})
    for (size_t b = 0; b < Count(asset); ++b)
      for (size_t t = 0; t < Count("Shirts"); ++t) {
        // The pants and the skirt both get index b whichever type is being tried, so the body need
        // not tell the two cases apart; `asset` matters just for the number of rounds. The shirt
        // loop is the inner one, so neighbouring pictures share the lower garment.
        auto o = Outfit(type, 0);
        o->pants = Item("Pants", b);
        o->skirt = Item("Skirts", b);
        o->shirt = Item("Shirts", t);
        looks.push_back({std::string(word) + " " + std::to_string(b + 1) + " shirt " + std::to_string(t + 1),
                         {o, Item("Hair", t + b), false}});
      }
  return looks;
}

/// Close-ups of the frame point `focus`, `perRow` across and `rows` down,
/// each clipped to its cell.
std::vector<std::function<void()>> ClosePages(const std::vector<SampleLook>& looks, eng::Vec2 focus, float scale,
                                              int perRow, int rows) {
  const int kPerRow = perRow, kRows = rows;
  const float kScale = scale;
  const eng::Vec2 face = focus;
  std::vector<std::function<void()>> out;
  for (size_t first = 0; first < looks.size(); first += kPerRow * kRows) {
    std::vector<SampleLook> page(looks.begin() + static_cast<long>(first),
                                 looks.begin() + static_cast<long>(std::min(looks.size(), first + kPerRow * kRows)));
    // The layout values are captured by copy along with the looks, as this function has returned
    // by the time the page is drawn.
    out.push_back([page, face, kPerRow, kRows, kScale] {
      auto* canvas = SheetCanvas();
      const eng::Vec2 cell{eng::kReferenceFrame.x / kPerRow, eng::kReferenceFrame.y / kRows};
      for (size_t i = 0; i < page.size(); ++i) {
        eng::Vec2 center{(static_cast<float>(i % kPerRow) + 0.5f) * cell.x,
                         (static_cast<float>(i / kPerRow) + 0.5f) * cell.y};
        auto* clip = GameObject::CreateUI("Cell_" + std::to_string(i), canvas);
        scenes::PlaceAt(clip, {.center = center, .size = {cell.x - 12, cell.y - 12}});
        // At these scales a model can reach beyond its cell; the mask keeps it out of its
        // neighbours.
        clip->AddComponent<eng::RectMask2D>();
        eng::Vec2 inner{cell.x - 12, cell.y - 12};
        // Moves the model so that the focus point lands in the middle of the clip box, taking
        // (540, 960) as the centre of the model's frame. For focus (540, 520) at scale 0.8 the
        // model goes down by 440 * 0.8 = 352; for (540, 1040) at 0.7 it goes up by 56. The
        // position is relative to the clip box, as the model is its child.
        eng::Vec2 modelCenter{inner.x * 0.5f + (540 - face.x) * kScale, inner.y * 0.5f + (960 - face.y) * kScale};
        auto m = scenes::BuildModel(clip, {.center = modelCenter, .scale = kScale, .useDefaultLook = false});
        ShowSample(m, page[i]);
        // Hangs on the canvas rather than the clip box, so it uses page coordinates and is not cut
        // by the mask.
        Caption(canvas, page[i].caption, {center.x, center.y + cell.y * 0.5f - 30}, cell.x - 20, 28);
      }
    });
  }
  return out;
}

// Divides by 1024 * 1024, so 209715200 bytes read "200.0 MB".
std::string MegaBytes(uint64_t bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return buf;
}

}  // namespace

int RunContactSheet(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "makeover: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  HarnessOptions ho;
  ho.screenshotDir = dir;
  // The screen takes the size of the reference frame in which the pages are laid out.
  ho.screenWidth = eng::kReferenceWidth;
  ho.screenHeight = eng::kReferenceHeight;
  // Declared ahead of the harness, because the registration callback writes into it by reference.
  std::vector<std::string> gameScenes;
  ho.registerScenes = [&gameScenes](eng::Engine& engine) {
    std::string first = RegisterScenes(engine);
    // Taken before the sheet scene is registered, so the loop over the game's scenes does not meet
    // the sheet's own scene.
    gameScenes = engine.RegisteredScenes();
    engine.RegisterScene(kSheetScene, [&engine](eng::Scene&) {
      if (auto& build = engine.Service<SheetPage>().build) build();
    });
    return first;
  };
  Harness h(ho);
  if (Outcome s = h.Start(); !s) {
    std::fprintf(stderr, "makeover: %s\n", s.error.c_str());
    return 1;
  }
  int failures = 0;
  auto shot = [&](const std::string& file) {
    if (Outcome o = h.Screenshot(file); !o) {
      std::fprintf(stderr, "contact sheet: %s\n", o.error.c_str());
      ++failures;
    }
  };

  std::ostringstream figures;
  figures << "scene                            build ms   textures   live textures\n";
  for (const auto& name : gameScenes) {
    if (name == "TestScene") continue;
    // Times the load alone; the extra frame and the screenshot below are left out of the figure.
    auto t0 = std::chrono::steady_clock::now();
    if (Outcome o = h.LoadScene(name); !o) {
      std::fprintf(stderr, "contact sheet: %s: %s\n", name.c_str(), o.error.c_str());
      ++failures;
      continue;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // One frame more, as the player's first look at a scene comes after its
    // components have started (the album hides its big view, the counters
    // show the balance, the salons fill their lists).
    h.Frame();
    char line[160];
    std::snprintf(line, sizeof line, "%-32s %8.1f %10s %8zu\n", name.c_str(), ms,
                  MegaBytes(SceneTextureBytes()).c_str(), eng::Assets::LiveTextureCount());
    figures << line;
    shot("scene_" + name + ".png");
  }

  auto run = [&](const std::string& prefix, const std::vector<std::function<void()>>& pages) {
    for (size_t k = 0; k < pages.size(); ++k) {
      // Must come before the load, because the sheet scene's builder calls whatever function is
      // stored at that moment.
      h.engine().Service<SheetPage>().build = pages[k];
      if (Outcome o = h.LoadScene(kSheetScene); !o) {
        std::fprintf(stderr, "contact sheet: %s\n", o.error.c_str());
        ++failures;
        // File numbers follow the page index, so a page that fails leaves a gap instead of
        // renumbering the later ones.
        continue;
      }
      shot(prefix + "_" + std::to_string(k + 1) + ".png");
    }
  };
  // The page lists are built here as arguments, so an exception from the catalogue is caught as
  // well. It ends the remaining sheets and counts as one failure, but the figures are still
  // written.
  try {
    run("icons", IconPages());
    run("looks", LookPages(GarmentLooks()));
    run("faces", ClosePages(FaceLooks(), {540, 520}, 0.8f, 3, 4));     // the face
    run("waists", ClosePages(WaistLooks(), {540, 1040}, 0.7f, 4, 3));  // shirt over pants, over skirt
    run("tones", LookPages(ToneLooks()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contact sheet: %s\n", e.what());
    ++failures;
  }
  // Read last, so that the peak covers the sheet pages as well as the game's scenes.
  figures << "peak resident memory: " << MegaBytes(PeakResidentBytes()) << "\n";
  std::ofstream(fs::path(dir) / "figures.txt") << figures.str();
  std::printf("%s", figures.str().c_str());
  std::printf("contact sheet written to %s\n", dir.c_str());
  return failures == 0 ? 0 : 1;
}

}  // namespace app
