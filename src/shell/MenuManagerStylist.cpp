// The stylist offer on every scene's MenuManager.
#include "ads/AdsManager.h"
#include "platform/i18n/Translations.h"
#include "shell/Economy.h"
#include "shell/GameBalance.h"
#include "shell/MenuManager.h"

namespace game {

void MenuManager::HireStylist() {
  Play_ButtonClick();
  auto* balance = GameBalance::Instance();
  int32_t price = balance ? balance->economy().hireStylistPrice : 0;
  // Exactly the price is enough: at a price of 100, 100 coins pass and 99 bring up the video
  // offer.
  if (GameBalance::currentCoins() >= price) {
    LoadSceneWithComingTransition("HireStylist");  // charged only when she likes the look
    return;
  }
  OfferCoinsForVideo();
}

void MenuManager::OfferCoinsForVideo() {
  auto notReady = eng::BoundTo(this, [](MenuManager& m) {
    m.ShowPopUpMessage(eng::Tr("Video not ready."), eng::Tr("Video not ready. Please try again later."));
    if (auto* ads = AdsManager::Instance()) ads->IsVideoRewardAvailable();
  });
  // The last action is deliberately empty: declining grants nothing and starts no video.
  ShowPopUpDialogNoCoins(
      eng::Tr("Sorry"), NotEnoughCoinsMessage(),
      [notReady] {
        AdsManager::OfferVideo(
            [] {
              // Looked up when the reward is paid, not captured when the dialog opens, so a
              // balance that is gone by then is simply skipped.
              if (auto* b = GameBalance::Instance()) b->AddCoins(b->economy().videoRewardCoins);
            },
            notReady);
      },
      [] {});
}

}  // namespace game
