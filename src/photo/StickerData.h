// The photo stickers: the record of one sticker, the sticker list asset with
// its stored unlocks, and the list as an item source for the common unlock
// flow.
//
// The list comes from assets/catalog/Stickers.json (an item list file:
// "material" is the sticker picture, "coins" its price). Its stored unlocks
// use the format of every item list, under the asset's name + "Unlocked"
// ("StickersUnlocked" = "0,3,4,").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/StoredKeys.h"
#include "catalog/LockType.h"
#include "platform/core/ServiceTier.h"
#include "unlock/ItemSource.h"

namespace eng {
class Engine;
class Sprite;
}  // namespace eng

namespace game {

class Category;

struct StickerItem {
  bool locked = false;
  /// Video = 0, Coins = 1 (any other value behaves as Coins).
  LockType lockType = LockType::Coins;
  /// Price in coins of a coin-locked sticker.
  int32_t price = 0;
  std::shared_ptr<eng::Sprite> sticker;
};

class StickerData {
 public:
  /// The asset's name: the stem of its stored key.
  std::string name;
  std::vector<StickerItem> stickers;

  std::string UnlockedKey() const { return name + stored::kListUnlocked.name; }
  /// Clears `locked` on every stored index that is an index of the list
  /// (others are ignored with a log line). Never locks anything; an absent
  /// key changes nothing.
  void LoadUnlocked();
  /// Writes the indices of every unlocked sticker and flushes the store.
  void SaveUnlocked() const;

  /// The stickers of an item list asset (its pictures are the items'
  /// "material").
  static std::shared_ptr<StickerData> FromCategory(const Category& list);
  /// The running engine's sticker asset ("Stickers" of the catalog), kept for
  /// the engine's lifetime so that unlocks made at run time are seen by
  /// every later photo shoot. Throws CatalogError when the file is bad.
  static std::shared_ptr<StickerData> Current();
};

/// The engine's sticker asset (Engine::Service).
class StickerAssets {
 public:
  static constexpr eng::ServiceTier kServiceTier = eng::ServiceTier::GameState;
  explicit StickerAssets(eng::Engine&) {}
  std::shared_ptr<StickerData> data;
};

/// A sticker list as the unlock flow's item source (shares the asset).
class StickerSource final : public ItemSource {
 public:
  explicit StickerSource(std::shared_ptr<StickerData> data) : data_(std::move(data)) {}
  int Count() const override { return data_ ? static_cast<int>(data_->stickers.size()) : 0; }
  bool IsLocked(int i) const override { return Item(i) && Item(i)->locked; }
  LockType LockTypeOf(int i) const override { return Item(i) ? Item(i)->lockType : LockType::Coins; }
  int32_t Price(int i) const override { return Item(i) ? Item(i)->price : 0; }
  std::shared_ptr<eng::Sprite> Icon(int i) const override;
  void Unlock(int i) override;
  const void* Asset() const override { return data_.get(); }

  /// Sticker i, or null outside the list.
  StickerItem* Item(int i) const;

 private:
  std::shared_ptr<StickerData> data_;
};

}  // namespace game
