// What the unlock flow needs from the list asset behind a salon list: the
// count, each entry's lock and icon, and unlocking an entry (clear its flag,
// store the list's unlocks at once). Category lists come with an adapter;
// other records (the stickers) implement it on their own asset.
#pragma once

#include <cstdint>
#include <memory>

#include "catalog/Category.h"
#include "catalog/LockType.h"

namespace eng {
class Sprite;
}

namespace game {

class ItemSource {
 public:
  virtual ~ItemSource() = default;
  virtual int Count() const = 0;
  virtual bool IsLocked(int i) const = 0;
  virtual LockType LockTypeOf(int i) const = 0;
  /// Price in coins of entry i.
  virtual int32_t Price(int i) const = 0;
  /// The picture on entry i's button (null: leave the button's picture).
  virtual std::shared_ptr<eng::Sprite> Icon(int i) const = 0;
  /// Clears entry i's lock and stores the list's unlocks (flushed).
  virtual void Unlock(int i) = 0;
  /// The asset behind the source: two sources with the same asset are the
  /// same list.
  virtual const void* Asset() const = 0;
};

/// A Category list asset as an item source (shares the asset).
class CategorySource final : public ItemSource {
 public:
  explicit CategorySource(std::shared_ptr<Category> category) : category_(std::move(category)) {}
  const std::shared_ptr<Category>& category() const { return category_; }

  int Count() const override { return category_ ? static_cast<int>(category_->items.size()) : 0; }
  bool IsLocked(int i) const override { return Item(i) && Item(i)->Locked; }
  LockType LockTypeOf(int i) const override { return Item(i) ? Item(i)->lockType : LockType::Coins; }
  int32_t Price(int i) const override { return Item(i) ? Item(i)->coins : 0; }
  std::shared_ptr<eng::Sprite> Icon(int i) const override;
  void Unlock(int i) override;
  const void* Asset() const override { return category_.get(); }

  /// Item i, or null outside the list.
  DressUpItem* Item(int i) const;

 private:
  std::shared_ptr<Category> category_;
};

}  // namespace game
