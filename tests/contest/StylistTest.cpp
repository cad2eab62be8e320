// The stylist through the real scenes: the offer, the proposal, the way
// back and the like, as the player taps them.
#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"
#include "catalog/CatalogLoader.h"
#include "catalog/Outfit.h"
#include "contest/StylistManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/settings/SettingsStore.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "support/Scenes.h"

namespace game {
namespace {

// Walks the hire flow scene by scene: a salon's hire button, the stylist's scene, her bag, then a
// like or a dislike. The helpers build on one another: StartWith makes the harness that the others
// dereference, HireFrom goes from a salon towards the stylist, and OpenBag needs the stylist's
// scene to be open. Results are read from what the taps leave behind: the active scene, the label,
// the coin balance and the outfits held by GlobalVariables.
constexpr const char* kDialogNoCoins = "Canvas/PopUps/PopUpDialogNoCoins";
constexpr const char* kBack = "Canvas/HireStylist";

class Stylist : public ::testing::Test {
 protected:
  /// The game at the home scene with `coins` in the balance.
  void StartWith(int32_t coins, uint64_t seed = 1) {
    // Replaces any earlier harness, so one test can start over, as the 399 and 400 coin runs do.
    h = std::make_unique<app::Harness>(app::HarnessOptions{.seed = seed});
    // Order matters: the store has to exist before coins and name go in, and both are written
    // before the game runs past its splash.
    ASSERT_TRUE(h->EnsureStore().ok());
    eng::SettingsStore::SetInt("CurrentCoins", coins);
    eng::SettingsStore::SetString("PlayerName", "Mia");
    ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(*h));
  }
  /// From `salon`, the salon's hire button, then the transition.
  void HireFrom(const std::string& salon) {
    // The scene's name is also the name of its canvas child: "HairSalon" gives
    // "Canvas/HairSalon/HireButton".
    ASSERT_TRUE(h->LoadScene(salon).ok());
    h->Wait(1);
    CloseInterstitial();
    ASSERT_TRUE(h->Tap("Canvas/" + salon + "/HireButton").ok());
    // The scene reached is left to the caller to check, since a player short of coins stays in the
    // salon.
    h->Wait(2);
  }
  void CloseInterstitial() {
    // An ad may or may not have come up; a missing or hidden one is passed over without failing.
    if (auto* ad = h->Find("SimulatedAd"); ad && ad->activeInHierarchy()) {
      ASSERT_TRUE(h->Tap("SimulatedAd/Close").ok());
      h->Wait(0.5);
    }
  }
  void OpenBag() {
    ASSERT_TRUE(h->Tap("Canvas/Stylist/BagButton").ok());
    h->Wait(2);
    ASSERT_EQ(h->ActiveScene(), "LikeDislikeFashionStylistChoice");
  }
  // The label is a child of the back button. A missing text reads as "?", which fails the
  // comparison instead of throwing.
  std::string Label() { return h->ReadText(std::string(kBack) + "/Text").value_or("?"); }
  bool DialogOpen(const char* path) {
    auto* d = h->Find(path);
    return d && d->activeInHierarchy();
  }
  // Null until StartWith has run.
  std::unique_ptr<app::Harness> h;
};

// The two runs pin the limit from both sides: 399 is refused with the balance untouched, 400 gets
// in.
TEST_F(Stylist, TheOfferLetsInAtExactlyThePriceAndShowsSorryOneCoinShort) {
  StartWith(399);
  HireFrom("MakeUpSalon");
  EXPECT_EQ(h->ActiveScene(), "MakeUpSalon");
  EXPECT_TRUE(DialogOpen(kDialogNoCoins));
  EXPECT_EQ(h->ReadText(std::string(kDialogNoCoins) + "/AnimationHolder/Body/Header/Text").value_or(""), "Sorry");
  EXPECT_EQ(GameBalance::currentCoins(), 399);

  StartWith(400);
  HireFrom("MakeUpSalon");
  EXPECT_EQ(h->ActiveScene(), "HireStylist");
  EXPECT_EQ(GameBalance::currentCoins(), 400);  // charged only on a like
}

// afterLike is separate from salon because they can differ: hired from "DressUp", a like leads on
// to "MakeUpSalon".
struct WayBackCase {
  const char* salon;
  const char* label;
  const char* afterLike;
};

class StylistWayBack : public Stylist, public ::testing::WithParamInterface<WayBackCase> {};

TEST_P(StylistWayBack, TheBackLabelNamesTheSalonAndALikeLandsWhereTheStylistSends) {
  const auto& c = GetParam();
  StartWith(1000);
  HireFrom(c.salon);
  ASSERT_EQ(h->ActiveScene(), "HireStylist");
  EXPECT_EQ(Label(), c.label);
  EXPECT_EQ(StylistManager::scenecameFrom(), c.salon);
  OpenBag();
  ASSERT_TRUE(h->Tap("Canvas/LikeDislike/LikeButton").ok());
  h->Wait(0.5);
  EXPECT_EQ(h->ActiveScene(), c.afterLike);
  // 1000 - 400 = 600: the like is what charges the price.
  EXPECT_EQ(GameBalance::currentCoins(), 600);
  EXPECT_EQ(GlobalVariables::itemsUsed(), 50);
  EXPECT_EQ(GlobalVariables::currentOutfit(), GlobalVariables::stylistOutfit());
}

// The last argument names each case by its salon, so those names must stay unique and use only
// characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(Salons, StylistWayBack,
                         ::testing::Values(WayBackCase{"DressUp", "Go back to dress up salon", "MakeUpSalon"},
                                           WayBackCase{"MakeUpSalon", "Go back to makeup salon", "MakeUpSalon"},
                                           WayBackCase{"HairSalon", "Go back to hair salon", "HairSalon"}),
                         [](const auto& info) { return std::string(info.param.salon); });

TEST_F(Stylist, AfterADislikeTheStylistStillKnowsTheSalonAndDrawsANewProposal) {
  StartWith(1000);
  HireFrom("HairSalon");
  // auto makes a copy here, so the first proposal can still be compared after the second draw.
  const auto first = GlobalVariables::stylistOutfit();
  OpenBag();
  ASSERT_TRUE(h->Tap("Canvas/LikeDislike/DislikeButton").ok());
  h->Wait(2);
  ASSERT_EQ(h->ActiveScene(), "HireStylist");
  EXPECT_NE(GlobalVariables::stylistOutfit(), first);
  EXPECT_EQ(Label(), "Go back to hair salon");
  ASSERT_TRUE(h->Tap(kBack).ok());
  h->Wait(0.2);
  EXPECT_EQ(h->ActiveScene(), "HairSalon");
}

TEST_F(Stylist, WithNoSalonKnownTheWayBackLeadsToTheMakeupSalon) {
  StartWith(1000);
  // Loading the scene straight from home skips the salons, so there is no origin to name and the
  // label is a plain "Back".
  ASSERT_TRUE(h->LoadScene("HireStylist").ok());
  h->Wait(0.5);
  EXPECT_EQ(Label(), "Back");
  ASSERT_TRUE(h->Tap(kBack).ok());
  h->Wait(0.2);
  EXPECT_EQ(h->ActiveScene(), "MakeUpSalon");
}

TEST_F(Stylist, ALikeWithTooFewCoinsTakesNothingAndOffersCoinsForAVideo) {
  StartWith(150);
  ASSERT_TRUE(h->LoadScene("DressUp").ok());  // the dress-up salon lets her in unchecked
  h->Wait(1);
  ASSERT_TRUE(h->LoadScene("HireStylist").ok());
  h->Wait(0.5);
  // Outfit and effort are noted before the like, to show that a refused one changes neither.
  const auto before = GlobalVariables::currentOutfit();
  const int32_t effort = GlobalVariables::itemsUsed();
  OpenBag();
  ASSERT_TRUE(h->Tap("Canvas/LikeDislike/LikeButton").ok());
  h->Wait(0.5);
  EXPECT_EQ(h->ActiveScene(), "LikeDislikeFashionStylistChoice");
  EXPECT_TRUE(DialogOpen(kDialogNoCoins));
  EXPECT_EQ(GameBalance::currentCoins(), 150);
  EXPECT_EQ(GlobalVariables::currentOutfit(), before);
  EXPECT_EQ(GlobalVariables::itemsUsed(), effort);
}

// Over many seeds: a dress look is a dress and shoes; any other look is a
// shirt, shoes and exactly one of pants or skirt. Every kind turns up.
TEST_F(Stylist, EveryProposalIsACompleteLookOfItsKind) {
  StartWith(1000);
  ASSERT_TRUE(h->LoadScene("HireStylist").ok());
  h->Wait(0.5);
  auto* manager = h->Find("StylistManager")->GetComponent<StylistManager>();
  // Indexed by the outfit type's numeric value, so the type's values must stay within 0 to 2.
  int kinds[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    // A draw drops the lists its kind does not use: give them back.
    manager->dressesCategory = Catalog::Current("Dresses");
    manager->skirtsCategory = Catalog::Current("Skirts");
    manager->pantsCategory = Catalog::Current("Pants");
    manager->shirtCategory = Catalog::Current("Shirts");
    manager->shoesCategory = Catalog::Current("Shoes");
    manager->GenerateOutfit();
    const auto& o = GlobalVariables::stylistOutfit();
    ASSERT_TRUE(o);
    ++kinds[static_cast<int>(o->type)];
    EXPECT_TRUE(o->shoes);
    // Make-up categories count from 1, with the last one included; a proposal fills none of them.
    for (int n = 1; n <= kMakeUpCategories; ++n) EXPECT_FALSE(o->categoryData(n));
    if (o->type == OutfitType::Dress) {
      EXPECT_TRUE(o->dress);
      EXPECT_FALSE(o->shirt || o->pants || o->skirt);
    } else {
      EXPECT_TRUE(o->shirt);
      EXPECT_FALSE(o->dress);
      // As numbers, both garments give 2 and neither gives 0, so only exactly one passes.
      EXPECT_EQ(static_cast<bool>(o->pants) + static_cast<bool>(o->skirt), 1);
      EXPECT_EQ(o->type == OutfitType::PantsAndShirt, static_cast<bool>(o->pants));
    }
  }
  // An even split of 300 draws would be 100 per kind; asking for more than 50 leaves room for
  // chance.
  for (int k : kinds) EXPECT_GT(k, 50);
}

}  // namespace
}  // namespace game
