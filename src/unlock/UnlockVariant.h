// The few texts in which the salons' unlock dialogs differ. Everything else
// of the tap-and-unlock flow is the same in every salon. The texts are
// English (the catalogs' keys) and shown in the player's language.
#pragma once

#include <string>

#include "platform/i18n/Translations.h"

namespace game {

struct UnlockVariant {
  /// The coins dialog's message, "{0}" standing for the price.
  std::string coinsMessage = eng::N_("Unlock item for {0} coins?");
  /// Title of the video dialog on button 0 and on every other button.
  std::string videoTitleFirst = eng::N_("Unlock item?");
  std::string videoTitleOther = eng::N_("Unlock item?");

  std::string CoinsMessage(int price) const { return eng::FormatText(eng::Tr(coinsMessage), {std::to_string(price)}); }
  std::string VideoTitle(int index) const { return eng::Tr(index == 0 ? videoTitleFirst : videoTitleOther); }

  /// The makeup salon, all fourteen categories.
  static UnlockVariant MakeUp() {
    return {eng::N_("Unlock item for {0} coins?"), eng::N_("Unlock item"), eng::N_("Unlock item?")};
  }
  /// The dress-up salon's dresses and shoes lists.
  static UnlockVariant DressesAndShoes() {
    return {eng::N_("Unlock item for {0} coins?"), eng::N_("Unlock item"), eng::N_("Unlock item?")};
  }
  /// The dress-up salon's pants, skirts and shirts lists.
  static UnlockVariant PantsSkirtsShirts() {
    return {eng::N_("Unlock item for {0} coins?"), eng::N_("Unlock item?"), eng::N_("Unlock item?")};
  }
  /// The hair salon.
  static UnlockVariant Hair() {
    return {eng::N_("Unlock for {0} coins?"), eng::N_("Unlock item"), eng::N_("Unlock item")};
  }
  /// The sticker menu of the photo shoot.
  static UnlockVariant Stickers() {
    return {eng::N_("Unlock item for {0} coins?"), eng::N_("Unlock item?"), eng::N_("Unlock item?")};
  }
};

}  // namespace game
