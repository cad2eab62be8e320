#include "unlock/Unlock.h"

#include <utility>

#include "ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "shell/GameBalance.h"

namespace game {

Purchase BuyWithCoins(const Unlockable& thing, int32_t price) {
  if (thing.locked && !thing.locked()) return Purchase::AlreadyOpen;  // never charged twice
  if (price == 0) {
    if (thing.unlock) thing.unlock();
    return Purchase::Bought;
  }
  GameBalance* balance = GameBalance::Instance();
  if (!balance) {
    eng::Log::Warning("Unlock: no GameBalance; the purchase is skipped");
    return Purchase::NoBalance;
  }
  // The spend and the unlock reach storage together or not at all.
  eng::SettingsStore::Batch action;
  if (!balance->SpendCoins(price)) return Purchase::TooFewCoins;
  if (thing.unlock) thing.unlock();
  return Purchase::Bought;  // the batch flushes both here
}

void UnlockWithVideo(Unlockable thing, std::function<void()> shown, std::function<void()> notReady) {
  AdsManager::OfferVideo(
      [thing = std::move(thing), shown = std::move(shown)] {
        // The player watched the video: the unlock is kept even if the
        // scene that offered it has gone meanwhile.
        if (thing.unlock) thing.unlock();
        eng::SettingsStore::Save();
        if (shown) shown();
      },
      std::move(notReady));
}

}  // namespace game
