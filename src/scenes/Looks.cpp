/*
 * Turns the index's references into catalog items; the outfit and the hair go through the same
 * lookup.
 */
#include "scenes/Looks.h"

#include "catalog/CatalogLoader.h"
#include "platform/assets/Assets.h"

namespace scenes {

namespace {
const nlohmann::json& Index() { return game::Catalog::CurrentIndex(); }

// Anything but an object, such as an absent garment, gives null. Positions count from 0, so item 3
// of a three-item list throws.
game::DressUpItemRef ItemOf(const nlohmann::json& ref) {
  if (!ref.is_object()) return nullptr;
  auto list = game::Catalog::Current(ref.at("asset").get<std::string>());
  size_t i = ref.at("item").get<size_t>();
  if (i >= list->items.size())
    throw game::CatalogError("index.json: item " + std::to_string(i) + " is not in " + list->name);
  return list->items[i];
}
}  // namespace

game::OutfitRef LoadDefaultOutfit() {
  // The "defaultOutfit" entry must exist, or at() throws; garments missing inside it just stay
  // null.
  const auto& d = Index().at("defaultOutfit");
  auto outfit = std::make_shared<game::Outfit>(static_cast<game::OutfitType>(d.value("type", 0)));
  outfit->dress = ItemOf(d.value("dress", nlohmann::json()));
  outfit->shoes = ItemOf(d.value("shoes", nlohmann::json()));
  outfit->pants = ItemOf(d.value("pants", nlohmann::json()));
  outfit->shirt = ItemOf(d.value("shirt", nlohmann::json()));
  outfit->skirt = ItemOf(d.value("skirt", nlohmann::json()));
  return outfit;
}

game::DressUpItemRef LoadStartingHair() { return ItemOf(Index().value("startingHair", nlohmann::json())); }

}  // namespace scenes
