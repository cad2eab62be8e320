// MenuManager's video offers and privacy link: the coins-for-a-video offer,
// the not-ready message, and the privacy policy page.
#include <string>

#include "ads/AdsManager.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "shell/GameBalance.h"
#include "shell/MenuManager.h"

namespace game {

void MenuManager::ShowVideoNotReadyPopUp() {
  ShowPopUpMessage(eng::Tr("Video not ready."), eng::Tr("Video not ready. Please try again later."));
  if (AdsManager* ads = AdsManager::Instance()) ads->IsVideoRewardAvailable();
}

void MenuManager::WatchVideoForCoins() {
  GameBalance* balance = GameBalance::Instance();
  int32_t coins = balance ? balance->economy().videoRewardCoins : 0;
  Action yes = eng::BoundTo(this, [](MenuManager& menu) {
    AdsManager::OfferVideo(
        [] {
          if (GameBalance* b = GameBalance::Instance()) b->AddCoins(b->economy().videoRewardCoins);
        },
        // Unlike the other offers, this one runs no availability check.
        eng::BoundTo(&menu, [](MenuManager& m) {
          m.ShowPopUpMessage(eng::Tr("Video not ready."), eng::Tr("Video not ready, please try again later."));
        }));
  });
  ShowPopUpDialog(eng::Tr("Watch video?"),
                  eng::FormatText(eng::Tr("Watch video to get {0} coins?"), {std::to_string(coins)}), yes, [] {});
}

void MenuManager::OpenPPLink() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  eng::Log::Info("Open URL " + ads->privacyPolicyLink);
  eng::Device::OpenURL(ads->privacyPolicyLink);
}

}  // namespace game
