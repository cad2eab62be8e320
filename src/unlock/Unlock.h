// Buying a locked thing once for coins and unlocking it by a rewarded video:
// the one operation behind the salons' items, the stickers, the photo
// filters and the photo locations. What it guarantees:
//
// - A coin purchase spends and unlocks in one SettingsStore::Batch, so the
//   spend and the thing's stored key reach storage together or not at all
//   (a kill between them loses both, never the coins alone).
// - A video unlock counts once the player has watched the video, even when
//   the scene that offered it is gone by then: the unlock holds nothing of
//   the scene; only the scene's own follow-up checks that it still lives.
//
// Callers keep their own dialogs: they ask first, and answer a short
// balance with their own offer.
//
//   Purchase p = BuyWithCoins({.locked = [] { return !HasFilter(); }, .unlock = StoreFilter}, price);
//   if (p == Purchase::Bought) ShowFilter();
#pragma once

#include <cstdint>
#include <functional>

namespace game {

/// Something the player can unlock.
struct Unlockable {
  /// Whether it is still locked; null: it is bought anew each time (a photo
  /// location is not remembered).
  std::function<bool()> locked;
  /// Unlocks it: writes its stored key (or passes it on). A video unlock
  /// may run after the offering scene is gone, so it must hold no object of
  /// the scene.
  std::function<void()> unlock;
};

/// What a coin purchase came to.
enum class Purchase {
  Bought,       ///< the price is spent and the thing unlocked
  AlreadyOpen,  ///< it was unlocked meanwhile: nothing is charged
  TooFewCoins,  ///< the balance is short: nothing changes
  NoBalance,    ///< no GameBalance in this run: nothing changes (logged)
};

/// Buys `thing` for `price` coins in one SettingsStore::Batch. A thing no
/// longer locked is never charged twice; a price of 0 is free.
Purchase BuyWithCoins(const Unlockable& thing, int32_t price);

/// Offers a rewarded video for `thing` (AdsManager::OfferVideo). When the
/// player has watched it, the thing is unlocked and stored, whatever has
/// become of the offering scene, and then `shown` runs (the scene's own
/// follow-up: it must find its objects gone without harm). While no video
/// is ready, `notReady` runs instead.
void UnlockWithVideo(Unlockable thing, std::function<void()> shown, std::function<void()> notReady);

}  // namespace game
