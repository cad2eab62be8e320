/*
 * Gives an item's sprites: a picture set on the item wins over its cooked name, and an unnamed
 * picture or a failed load ends as null, with the asset error logged rather than passed on.
 */
#include "catalog/DressUpItem.h"

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace game {

namespace {
std::shared_ptr<eng::Sprite> Cooked(const std::string& name) {
  if (name.empty()) return nullptr;
  try {
    return eng::Assets::CookedSprite(name);
  } catch (const eng::AssetError& e) {
    eng::Log::Error(e.what());
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<eng::Sprite> DressUpItem::IconSprite() const { return icon ? icon : Cooked(iconName); }
std::shared_ptr<eng::Sprite> DressUpItem::MaterialSprite() const { return material ? material : Cooked(materialName); }

}  // namespace game
