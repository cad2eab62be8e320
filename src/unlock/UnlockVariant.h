// The few texts in which the salons' unlock dialogs differ. Everything else
// of the tap-and-unlock flow is the same in every salon.
#pragma once

#include <string>

namespace game {

struct UnlockVariant {
  /// The coins dialog's message is prefix + price + " coins?".
  std::string coinsMessagePrefix = "Unlock item for ";
  /// Title of the video dialog on button 0 and on every other button.
  std::string videoTitleFirst = "Unlock item?";
  std::string videoTitleOther = "Unlock item?";

  std::string CoinsMessage(int price) const { return coinsMessagePrefix + std::to_string(price) + " coins?"; }
  const std::string& VideoTitle(int index) const { return index == 0 ? videoTitleFirst : videoTitleOther; }

  /// The makeup salon, all fourteen categories.
  static UnlockVariant MakeUp() { return {"Unlock item for ", "Unlock item", "Unlock item?"}; }
  /// The dress-up salon's dresses and shoes lists.
  static UnlockVariant DressesAndShoes() { return {"Unlock item for ", "Unlock item", "Unlock item?"}; }
  /// The dress-up salon's pants, skirts and shirts lists.
  static UnlockVariant PantsSkirtsShirts() { return {"Unlock item for ", "Unlock item?", "Unlock item?"}; }
  /// The hair salon.
  static UnlockVariant Hair() { return {"Unlock for ", "Unlock item", "Unlock item"}; }
  /// The sticker menu of the photo shoot.
  static UnlockVariant Stickers() { return {"Unlock item for ", "Unlock item?", "Unlock item?"}; }
};

}  // namespace game
