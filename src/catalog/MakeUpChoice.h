// Makeup described by a colour or a texture, and the palette asset that
// lists such choices (authorable; no salon reads it today).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/StoredKeys.h"
#include "catalog/LockType.h"
#include "platform/core/Math.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng

namespace game {

struct MakeUpChoice {
  eng::Color color;
  std::shared_ptr<eng::Texture2D> texture;
  std::shared_ptr<eng::Sprite> icon;
  bool Locked = false;
  LockType lockType = LockType::Coins;
  int32_t price = 0;
};

class MakeUpPallete {
 public:
  std::string name;
  std::vector<MakeUpChoice> makeupChoices;

  /// Its stored key; the salons keep unlocks of Category lists only, so
  /// nothing loads or saves a palette's.
  std::string UnlockedKey() const { return name + stored::kListUnlocked.name; }
};

}  // namespace game
