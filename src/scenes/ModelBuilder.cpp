/*
 * Builds the layered model from the catalog index and shows looks on it. Building walks the
 * index's layer order, creating the body picture or one holder per list, and each holder gets
 * hidden children laid out from cooked picture entries. An item finds its layer by using its
 * indexOfMesh as the child position, so the children of a holder must keep their order. Building
 * ends by showing a look, which hides the layers of the earlier one before it turns on its own.
 */
#include "scenes/ModelBuilder.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/CatalogLoader.h"
#include "catalog/LayerHolder.h"
#include "makeup/SkinTone.h"
#include "platform/assets/Assets.h"
#include "platform/core/RectTransform.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/Looks.h"
#include "scenes/UiKit.h"

namespace scenes {

using eng::GameObject;

namespace {

// --- The catalog index ---------------------------------------------------------

std::string IndexPath() { return game::Catalog::Folder() + "/index.json"; }

const nlohmann::json& Index() { return game::Catalog::CurrentIndex(); }

std::string LowerFirst(std::string s) {
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

/// Places a layer (its centre relative to the frame's centre, y up).
void PlaceInFrame(GameObject* layer, eng::Vec2 centerOffset, eng::Vec2 size) {
  layer->rectTransform()->Place({0.5f, 0.5f}, centerOffset, size);
}

/// Lays out child `k` of a holder from the cooked index entry of its
/// picture, without loading the picture.
void PlaceFromIndex(GameObject* layer, const eng::CookedPicture& p) {
  // Converts a top-left, y-down position into an offset from the frame's centre with y up. In a
  // 1000 x 2000 frame, a 200 x 100 picture at (600, 300) gets cx = 600 + 100 - 500 = 200 and cy =
  // 1000 - (300 + 50) = 650.
  float cx = p.x + p.width * 0.5f - p.frameWidth * 0.5f;
  float cy = p.frameHeight * 0.5f - (p.y + p.height * 0.5f);
  PlaceInFrame(layer, {cx, cy}, {static_cast<float>(p.width), static_cast<float>(p.height)});
}

// Layers start hidden and take no touches; the sprite is left unset until an item is shown.
GameObject* MakeLayer(GameObject* holder, const std::string& name) {
  auto* layer = GameObject::CreateUI(name, holder);
  eng::ImageDef def;
  def.raycastTarget = false;
  layer->AddComponent<eng::Image>(def);
  layer->SetActive(false);
  return layer;
}

/// One child per item position of `list`, each laid out where its item's
/// picture sits in the frame.
void BuildLayers(GameObject* holder, const game::Category& list) {
  const std::string file = game::Catalog::Folder() + "/" + list.name + ".json";
  // The highest index decides the number of children, so gaps are filled too: indexes 0 and 3 give
  // four layers, with "Layer_1" and "Layer_2" as empty ones in between.
  int count = 0;
  for (const auto& item : list.items) count = std::max(count, item->indexOfMesh + 1);
  std::vector<GameObject*> layers(static_cast<size_t>(count), nullptr);
  std::vector<int> owner(static_cast<size_t>(count), -1);
  for (size_t i = 0; i < list.items.size(); ++i) {
    const auto& item = *list.items[i];
    auto k = static_cast<size_t>(item.indexOfMesh);
    std::string where = file + " item " + std::to_string(i);
    // A layer is laid out for a single picture, so two items cannot share an index.
    if (owner[k] >= 0)
      throw game::CatalogError(where + ": \"indexOfMesh\" " + std::to_string(k) + " is already used by item " +
                               std::to_string(owner[k]));
    owner[k] = static_cast<int>(i);
  }
  for (int k = 0; k < count; ++k) {
    int i = owner[static_cast<size_t>(k)];
    const game::DressUpItem* item = i >= 0 ? list.items[static_cast<size_t>(i)].get() : nullptr;
    std::string name = item && !item->materialName.empty() ? item->materialName : "Layer_" + std::to_string(k);
    auto* layer = MakeLayer(holder, name);
    // Gaps and items without a material keep their child, so later positions do not shift, but
    // have no picture to be placed from.
    if (!item || item->materialName.empty()) continue;
    auto picture = eng::Assets::FindCooked(item->materialName);
    if (!picture)
      throw game::CatalogError(file + " item " + std::to_string(i) + ": \"material\" \"" + item->materialName +
                               "\" is not a cooked picture");
    PlaceFromIndex(layer, *picture);
  }
}

/// The loaders' garment steps, made complete for a preview: holders that
/// the look does not wear are hidden too, lower garments and shoes of an
/// upper-body framing as well.
void ShowGarments(const ModelHolders& m, const game::Outfit* o, ModelFraming framing) {
  // All five holders are cleared and switched off first, so the loaders below only have to bring
  // back what the outfit wears.
  for (const auto* h : {&m.dressesHolder, &m.pantsHolder, &m.skirtsHolder, &m.shirtsHolder, &m.shoesHolder}) {
    HideLayers(h->Get());
    if (auto* g = h->Get()) g->SetActive(false);
  }
  if (framing == ModelFraming::UpperBody) {
    game::LoadUpperGarment(m, o);
    return;
  }
  game::LoadGarments(m, o);
  game::LoadShoes(m, o);
}

}  // namespace

// --- Holders --------------------------------------------------------------------

GameObject* ModelHolders::ForAsset(const std::string& asset) const {
  // Gives null for an asset the index does not list, and also once the model object is gone.
  std::string name = HolderName(asset);
  if (name.empty()) return nullptr;
  auto* m = model.Get();
  return m ? m->Find(name) : nullptr;
}

// Makeup lists are named by category, the others by asset: category 3 gives "holder_3", and an
// asset "Dresses" gives "dressesHolder". BuildModel compares these exact names to fill its fields,
// so both must change together. An unlisted asset gives an empty string.
std::string HolderName(const std::string& asset) {
  const auto& index = Index();
  for (const auto& e : index.value("makeup", nlohmann::json::array()))
    if (e.value("asset", "") == asset) return "holder_" + std::to_string(e.value("category", 0));
  for (const auto& e : index.value("garments", nlohmann::json::array()))
    if (e.value("asset", "") == asset) return LowerFirst(asset) + "Holder";
  if (index.contains("hair") && index["hair"].value("asset", "") == asset) return LowerFirst(asset) + "Holder";
  return {};
}

// --- Building ---------------------------------------------------------------------

ModelHolders BuildModel(GameObject* parent, const ModelOptions& options) {
  const auto& index = Index();
  const std::string base = index.value("modelBase", "body");

  ModelHolders m;
  auto* model = GameObject::CreateUI("chick_dressUp", parent);
  // Her layers change only with the look: drawn as one composed picture.
  model->AddComponent<eng::LayerStack>();
  PlaceAt(model, {.center = options.center, .size = eng::kReferenceFrame});
  model->transform()->SetLocalScale({options.scale, options.scale, 1});
  if (options.siblingIndex >= 0) model->SetSiblingIndex(options.siblingIndex);
  m.model = model;

  // Children are created in the order of this list, which thereby sets their sibling order under
  // the model.
  for (const auto& entry : index["layerOrder"]) {
    const std::string asset = entry.get<std::string>();
    // The base is a picture, not a list, so it is handled before the holder lookup, which would
    // otherwise throw for it.
    if (asset == base) {
      auto* body = GameObject::CreateUI("Body", model);
      eng::ImageDef def;
      def.raycastTarget = false;
      // The base wears the player's skin tone (each tone a picture of its own).
      def.sprite =
          eng::Assets::CookedSprite(base == "body" ? game::SkinTone::BodyPicture(game::SkinTone::Stored()) : base);
      body->AddComponent<eng::Image>(def);
      PlaceInFrame(body, def.sprite->FrameCenterOffset(), def.sprite->size());
      m.body = body;
      continue;
    }
    std::string name = HolderName(asset);
    if (name.empty()) throw game::CatalogError(IndexPath() + ": layerOrder names \"" + asset + "\", which is no list");
    auto* holder = Group(model, name);
    BuildLayers(holder, *game::Catalog::Current(asset));
    if (name == "dressesHolder")
      m.dressesHolder = holder;
    else if (name == "pantsHolder")
      m.pantsHolder = holder;
    else if (name == "skirtsHolder")
      m.skirtsHolder = holder;
    else if (name == "shirtsHolder")
      m.shirtsHolder = holder;
    else if (name == "shoesHolder")
      m.shoesHolder = holder;
    else if (name == "hairHolder")
      m.hairHolder = holder;
    else if (name.rfind("holder_", 0) == 0) {
      // The seven characters of "holder_" are cut off: "holder_12" gives 12 and goes to slot 11. A
      // category out of range still has its holder in the scene, but no slot, so ShowLook does not
      // reach it.
      int n = std::stoi(name.substr(7));
      if (n >= 1 && n <= game::kMakeUpCategories) m.holders[static_cast<size_t>(n - 1)] = holder;
    }
  }

  ModelLook look = options.look;
  // The default look replaces options.look entirely and comes without makeup.
  if (options.useDefaultLook) look = {LoadDefaultOutfit(), LoadStartingHair(), false};
  ShowLook(m, look, options.framing);
  return m;
}

// --- Showing items and looks ---------------------------------------------------------

void HideLayers(GameObject* holder) { game::HideLayers(holder); }

// Returns false and changes nothing when the holder is null, the index has no child, the item has
// no sprite or the child has no Image. The range test must come before GetChild.
bool ShowLayer(GameObject* holder, const game::DressUpItem& item) {
  if (!holder || item.indexOfMesh < 0 || item.indexOfMesh >= holder->childCount()) return false;
  auto sprite = item.MaterialSprite();
  if (!sprite || !holder->GetChild(item.indexOfMesh)->GetComponent<eng::Image>()) return false;
  return game::ShowLayer(holder, item.indexOfMesh, sprite);
}

void ShowLook(const ModelHolders& m, const ModelLook& look, ModelFraming framing) {
  ShowGarments(m, look.outfit.get(), framing);
  // Every category is cleared, but only those from 6 up are filled again from the outfit, and only
  // when the look asks for makeup and has an outfit. Categories 1 to 5 therefore end up hidden
  // after each call.
  for (int n = 1; n <= game::kMakeUpCategories; ++n) HideLayers(m.Holder(n));
  if (look.makeup && look.outfit)
    for (int n = 6; n <= game::kMakeUpCategories; ++n)
      if (const auto& item = look.outfit->categoryData(n)) ShowLayer(m.Holder(n), *item);
  HideLayers(m.hairHolder.Get());
  // The holder is switched on even for a look without hair; its layers then simply stay hidden.
  if (auto* hair = m.hairHolder.Get()) {
    hair->SetActive(true);
    if (look.hair) ShowLayer(hair, *look.hair);
  }
}

}  // namespace scenes
