// One item of any salon list: clothes, hair and makeup alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "catalog/LockType.h"

namespace eng {
class Sprite;
}

namespace game {

struct DressUpItem {
  /// Child of the category's layer holder that shows the item on the model.
  int32_t indexOfMesh = 0;
  /// The item the dress-up salon puts on when its category becomes needed.
  bool isDefault = false;
  /// Picture on the item's button, and the picture put on the model (either
  /// may be null). The names are the cooked pictures they come from.
  std::shared_ptr<eng::Sprite> icon;
  std::shared_ptr<eng::Sprite> material;
  std::string iconName;
  std::string materialName;
  /// Authored lock; cleared at run time when the item is unlocked.
  bool Locked = false;
  LockType lockType = LockType::Coins;
  /// Price in coins (shown when the lock type is Coins).
  int32_t coins = 0;

  /// The pictures to show: the ones set on the item, else the cooked
  /// pictures it names, loaded while someone holds them (null when unnamed).
  std::shared_ptr<eng::Sprite> IconSprite() const;
  std::shared_ptr<eng::Sprite> MaterialSprite() const;
};

using DressUpItemRef = std::shared_ptr<DressUpItem>;

}  // namespace game
