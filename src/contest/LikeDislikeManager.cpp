/*
 * Dresses the scene's model from the shared proposal and chosen hair at start, then on a like
 * charges coins before replacing the player's current outfit and leaving for a salon.
 */
#include "contest/LikeDislikeManager.h"

#include "contest/StylistManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "wardrobe/LookLoader.h"

namespace game {

void LikeDislikeManager::Start() {
  LoadOutfit();
  LoadHair();
}

void LikeDislikeManager::LoadOutfit() {
  const Outfit* proposal = GlobalVariables::stylistOutfit().get();
  LoadGarments(holders, proposal);
  LoadShoes(holders, proposal);
}

void LikeDislikeManager::LoadHair() { game::LoadHair(holders, GlobalVariables::chosenHair().get()); }

void LikeDislikeManager::Liked() {
  auto& proposal = GlobalVariables::stylistOutfit();
  if (!proposal) {
    eng::Log::Warning("Stylist: no proposal to like (the stylist scene was skipped)");
    return;
  }
  auto* balance = GameBalance::Instance();
  auto* menu = MenuManager::OnCanvas();
  // A missing balance counts as a failed payment. The charge comes before the writes below, so a
  // refusal leaves the effort value and outfit as they were.
  if (!balance || !balance->SpendCoins(balance->economy().hireStylistPrice)) {
    // Hired from the dress-up salon, which lets her in without checking the
    // balance: no free proposal, but coins for a video.
    if (menu) menu->OfferCoinsForVideo();
    return;
  }
  GlobalVariables::itemsUsed() = kLikedItemsUsed;
  // Both globals now share one Outfit object, so a change through either shows in both.
  GlobalVariables::currentOutfit() = proposal;
  // Only "HairSalon" returns to itself; "DressUp" or an empty name leads to "MakeUpSalon".
  if (menu) menu->LoadScene(StylistManager::scenecameFrom() == "HairSalon" ? "HairSalon" : "MakeUpSalon");
}

}  // namespace game
