// The real dress-up salon, tapped as the player taps it, on the real
// catalog: the garment rules, the partner garments, the effort counter, the
// list routine and the unlocks.
//
// Catalog facts used here: Pants, Skirts, Shirts, Dresses and Shoes items 0,
// 3 and 5 are free, item 1 costs 150 coins, item 2 is a video; item 0 of
// Pants, Shirts and Dresses is the default (Skirts have none). The salon
// starts in the authored dress look (dress 0, shoes 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "catalog/CatalogLoader.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "support/Layers.h"
#include "support/Scenes.h"
#include "unlock/ItemList.h"
#include "wardrobe/DressUpManager.h"

namespace game {
namespace {

using Garment = DressUpManager::Garment;

// Item buttons are addressed by place, as "/#k" under this path. The holder has one child, the
// template, before a list is filled, and afterwards as many children as the category has items.
constexpr const char* kItems = "Canvas/DressUp/ScrollHolder/SelectionScrollView/Viewport/Content";
constexpr const char* kCategories = "Canvas/DressUp/ScrollHolder/CategoryScrollView/Viewport/Content";
constexpr const char* kModel = "Canvas/DressUp/chick_dressUp";

std::vector<int> On(const eng::GameObject* holder) { return testsupport::ActiveLayers(holder); }
DressUpItemRef From(const std::string& asset, size_t i) { return testsupport::CatalogItem(asset, i); }

class DressUpSalon : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "DressUp"));
    CloseAd();
  }
  // An ad may or may not come up, so a second passes first and the tap is made only if one is
  // showing. Without an ad the method just waits 1.5 s. A fatal failure in here ends this method,
  // not the test that called it.
  void CloseAd() {
    h.Wait(1);
    if (auto* ad = h.Find("SimulatedAd"); ad && ad->activeInHierarchy()) {
      ASSERT_TRUE(h.Tap("SimulatedAd/Close").ok());
    }
    h.Wait(0.5);
  }
  DressUpManager* Manager() { return DressUpManager::Instance(); }
  eng::GameObject* Holder(const std::string& name) { return h.Find(std::string(kModel) + "/" + name); }
  /// Opens a category and waits until its list has slid back in.
  void Open(Garment g) {
    auto tapped = h.Tap(std::string(kCategories) + "/" + CategoryButtonName(g));
    ASSERT_TRUE(tapped.ok()) << CategoryButtonName(g) << ": " << tapped.error;
    // The new list comes 0.4 s after the tap, so a shorter wait than that would leave the old
    // category's buttons in place for the caller to tap.
    h.Wait(0.9);
  }
  /// Opens the category and taps its k-th garment.
  void Wear(Garment g, int k) {
    Open(g);
    // Button k stands for item k, so the same number is the layer expected on the model:
    // Wear(Garment::Pants, 3) ends with layer 3 on pantsHolder. A locked item opens its dialog
    // instead, so callers pass free ones.
    auto tapped = h.Tap(std::string(kItems) + "/#" + std::to_string(k));
    ASSERT_TRUE(tapped.ok()) << k << ": " << tapped.error;
    h.Frame();
  }
  // Searches the whole audio log for sources containing the text, adding 1 for each match and 0
  // otherwise. Earlier sounds count too, so a test that wants only its own must subtract a count
  // taken before.
  int Played(const std::string& part) {
    int n = 0;
    for (auto& e : h.engine().Service<eng::AudioLog>().entries()) n += e.source.find(part) != std::string::npos;
    return n;
  }
  // Dereferences without a check, so there must be a current outfit. The reference is to the live
  // record, not to a copy.
  Outfit& Look() { return *GlobalVariables::currentOutfit(); }
  app::Harness h;
};

// --- The list ---------------------------------------------------------------

TEST_F(DressUpSalon, ACategoryFillsTheListAfter0Point4sWithOnlyItsHighlightAndScrolledToTheTop) {
  EXPECT_TRUE(eng::Log::Contains("Is video reward available?"));  // asked when the salon starts
  EXPECT_TRUE(h.Find("Canvas/DressUp/ScrollHolder/CategoryHint")->activeSelf());
  ASSERT_TRUE(h.Tap(std::string(kCategories) + "/ShirtCategory").ok());
  // At 60 frames a second, 0.4 s is 24 frames: after 23 there is still only the template, and the
  // next frame fills the list.
  h.Frames(23);
  EXPECT_EQ(h.Find(kItems)->childCount(), 1);
  h.Frame();
  EXPECT_FALSE(h.Find("Canvas/DressUp/ScrollHolder/CategoryHint")->activeSelf());
  // Fatal on a wrong count, because the checks below dereference buttons found by their place in
  // the list.
  ASSERT_EQ(h.Find(kItems)->childCount(), 8);
  EXPECT_TRUE(h.Find(std::string(kCategories) + "/ShirtCategory/Selected")->activeSelf());
  for (const char* other : {"DressCategory", "PantsCategory", "SkirtCategory", "ShoesCategory"})
    EXPECT_FALSE(h.Find(std::string(kCategories) + "/" + other + "/Selected")->activeSelf()) << other;
  auto* view = h.Find("Canvas/DressUp/ScrollHolder/SelectionScrollView")->GetComponent<eng::ScrollRect>();
  // A vertical position of 1 is the top end of the list and 0 the bottom.
  EXPECT_NEAR(view->normalizedPosition().y, 1.0f, 1e-4);
  // Badges: 150 coins on button 1, a video on button 2, none on button 0.
  EXPECT_TRUE(h.Find(std::string(kItems) + "/#1/LockedCoins")->activeSelf());
  EXPECT_EQ(h.ReadText(std::string(kItems) + "/#1/LockedCoins/Text").value_or(""), "150");
  EXPECT_TRUE(h.Find(std::string(kItems) + "/#2/LockedVideo")->activeSelf());
  EXPECT_FALSE(h.Find(std::string(kItems) + "/#0/LockedCoins")->activeSelf());
  EXPECT_FALSE(h.Find(std::string(kItems) + "/#0/LockedVideo")->activeSelf());
}

TEST_F(DressUpSalon, TwoCategoryTapsWithinTheWaitLeaveTheSecondAndACategoryOfOneShowsOnlyTheTemplate) {
  // No time passes between the two taps by a wait of the test, so the first list is still due when
  // the second category is chosen. The 0.6 s that follow outlast the 0.4 s of both: a first fill
  // that still ran would show up in the child count.
  ASSERT_TRUE(h.Tap(std::string(kCategories) + "/DressCategory").ok());
  ASSERT_TRUE(h.Tap(std::string(kCategories) + "/ShoesCategory").ok());
  h.Wait(0.6);
  EXPECT_EQ(h.Find(kItems)->childCount(), 8);  // shoes, not the ten dresses
  EXPECT_TRUE(h.Find(std::string(kCategories) + "/ShoesCategory/Selected")->activeSelf());
  EXPECT_FALSE(h.Find(std::string(kCategories) + "/DressCategory/Selected")->activeSelf());

  // A category made here and handed to the manager leaves the catalog's own Skirts as they are.
  // Going from eight shoes to one skirt means seven buttons have to go while the template stays.
  auto one = std::make_shared<Category>();
  one->name = "OneSkirt";
  one->items = {From("Skirts", 4)};
  Manager()->skirtsCategoryData = one;
  Open(Garment::Skirt);
  h.Frame();  // the removed buttons go at the end of the frame
  EXPECT_EQ(h.Find(kItems)->childCount(), 1);
}

// --- The garment rules ----------------------------------------------------------

TEST_F(DressUpSalon, PantsWithNoShirtEverShownBringTheDefaultShirt) {
  // The case depends on this start: with a shirt already shown, the default one would not be
  // called for.
  ASSERT_TRUE(On(Holder("shirtsHolder")).empty());
  Wear(Garment::Pants, 3);
  EXPECT_EQ(Look().type, OutfitType::PantsAndShirt);
  EXPECT_EQ(Look().pants, From("Pants", 3));
  EXPECT_EQ(Look().shirt, From("Shirts", 0));
  EXPECT_EQ(On(Holder("pantsHolder")), std::vector<int>{3});
  EXPECT_EQ(On(Holder("shirtsHolder")), std::vector<int>{0});
  // A holder has its own switch besides those of its layers, so a garment is seen only when both
  // are on. That is why the tests check the layers and the holder separately.
  EXPECT_TRUE(Holder("pantsHolder")->activeSelf());
  EXPECT_TRUE(Holder("shirtsHolder")->activeSelf());
  EXPECT_FALSE(Holder("dressesHolder")->activeSelf());
  EXPECT_EQ(GlobalVariables::itemsUsed(), 1);  // the default shirt is no effort of hers
  // The selection mark is on the tapped button only.
  EXPECT_TRUE(h.Find(std::string(kItems) + "/#3")->GetChild(1)->activeSelf());
  EXPECT_FALSE(h.Find(std::string(kItems) + "/#0")->GetChild(1)->activeSelf());
}

TEST_F(DressUpSalon, ADressKeepsPantsAndShirtInTheRecordAndPantsAgainBringBackTheSameShirt) {
  Wear(Garment::Pants, 0);
  // Shirt 3 and not 0, since 0 is the default: if the record lost the shirt while the dress is on,
  // the pants below would bring back 0 and the test would notice.
  Wear(Garment::Shirt, 3);
  Wear(Garment::Dress, 5);
  EXPECT_EQ(Look().type, OutfitType::Dress);
  EXPECT_FALSE(Holder("pantsHolder")->activeSelf());
  EXPECT_FALSE(Holder("shirtsHolder")->activeSelf());
  EXPECT_EQ(Look().shirt, From("Shirts", 3));
  EXPECT_EQ(Look().pants, From("Pants", 0));
  // Other pants than before, so the record changes in one garment while the shirt comes back from
  // it. The default shirt is for a look that has none.
  Wear(Garment::Pants, 5);
  EXPECT_EQ(Look().shirt, From("Shirts", 3));
  EXPECT_EQ(On(Holder("shirtsHolder")), std::vector<int>{3});
  EXPECT_FALSE(Holder("dressesHolder")->activeSelf());
}

TEST_F(DressUpSalon, AShirtOverADressBringsTheDefaultPants) {
  // The dress leaves no lower garment to keep, and Skirts have no default, so pants 0 complete the
  // look.
  Wear(Garment::Shirt, 5);
  EXPECT_EQ(Look().type, OutfitType::PantsAndShirt);
  EXPECT_EQ(Look().pants, From("Pants", 0));
  EXPECT_EQ(On(Holder("pantsHolder")), std::vector<int>{0});
  EXPECT_TRUE(Holder("pantsHolder")->activeSelf());
  EXPECT_FALSE(Holder("dressesHolder")->activeSelf());
}

TEST_F(DressUpSalon, SkirtAndPantsReplaceEachOtherAndAShirtOverASkirtKeepsTheSkirt) {
  Wear(Garment::Pants, 3);
  Wear(Garment::Skirt, 5);
  EXPECT_EQ(Look().type, OutfitType::SkirtAndShirt);
  EXPECT_FALSE(Holder("pantsHolder")->activeSelf());
  EXPECT_TRUE(Holder("skirtsHolder")->activeSelf());
  EXPECT_EQ(On(Holder("shirtsHolder")), std::vector<int>{0});  // the default shirt stayed on

  // Pants 3 were worn before the skirt, so a shirt that simply went with pants would bring them
  // back here. The lower garment now on decides the type.
  Wear(Garment::Shirt, 6);
  EXPECT_EQ(Look().type, OutfitType::SkirtAndShirt);
  EXPECT_TRUE(Holder("skirtsHolder")->activeSelf());
  EXPECT_FALSE(Holder("pantsHolder")->activeSelf());
  EXPECT_EQ(On(Holder("shirtsHolder")), std::vector<int>{6});

  // Shirt 6 has replaced the default by now, and changing from skirt to pants must keep it and not
  // go back to shirt 0.
  Wear(Garment::Pants, 0);
  EXPECT_EQ(Look().type, OutfitType::PantsAndShirt);
  EXPECT_FALSE(Holder("skirtsHolder")->activeSelf());
  EXPECT_EQ(On(Holder("pantsHolder")), std::vector<int>{0});
  EXPECT_EQ(On(Holder("shirtsHolder")), std::vector<int>{6});
}

// --- The effort counter and the phrases -------------------------------------------

TEST_F(DressUpSalon, DressPantsShirtShoesLeaveThreeUsedAndTheSameDressTwiceAddsNothing) {
  struct Step {
    Garment garment;
    int item;
    int used;
  };
  // The third number is the running total after the step, not its gain. Dress 3 makes it 1, and
  // tapping it again leaves 1. Pants 0 after the dress also leave 1, shirt 3 makes 2, shoes 5 make
  // 3, and changing to shoes 0 keeps 3.
  const Step steps[] = {{Garment::Dress, 3, 1}, {Garment::Dress, 3, 1}, {Garment::Pants, 0, 1},
                        {Garment::Shirt, 3, 2}, {Garment::Shoes, 5, 3}, {Garment::Shoes, 0, 3}};
  for (const auto& s : steps) {
    Wear(s.garment, s.item);
    EXPECT_EQ(GlobalVariables::itemsUsed(), s.used) << CategoryButtonName(s.garment) << " " << s.item;
  }
  std::string probe;
  ASSERT_TRUE(h.ReadProbe("itemsUsed", &probe).ok());
  EXPECT_EQ(probe, "3");
  ASSERT_TRUE(h.ReadProbe("outfitType", &probe).ok());
  EXPECT_EQ(probe, "PantsAndShirt");

  // A new visit counts its slots again.
  ASSERT_TRUE(h.LoadScene("DressUp").ok());
  // Loading the scene again may bring another ad, which SetUp dealt with only for the first visit.
  CloseAd();
  Wear(Garment::Shoes, 3);
  // The total carries over from the first visit while the slots start afresh: 3 and one more for
  // the shoes make 4, although shoes were already counted before.
  EXPECT_EQ(GlobalVariables::itemsUsed(), 4);
}

TEST_F(DressUpSalon, TheFifthAndTenthGarmentPlayAPhrase) {
  Open(Garment::Shoes);
  // Taken after the category is open, so that clicks made on the way here stay out of the ten.
  const int clicks = Played("DressUpButtonClick");
  for (int garment = 1; garment <= 10; ++garment) {
    // Odd taps take item 0 and even ones item 3. Both are free, so no dialog gets in the way, and
    // each tap after the first changes the shoes. The first lands on shoes 0, which the salon
    // starts with, and still counts.
    ASSERT_TRUE(h.Tap(std::string(kItems) + "/#" + std::to_string(garment % 2 ? 0 : 3)).ok());
    // Integer division gives the expected number of phrases: 0 for taps 1 to 4, 1 for 5 to 9, and
    // 2 at the tenth.
    EXPECT_EQ(Played("/Phrase"), garment / 5) << garment;
  }
  EXPECT_EQ(Played("DressUpButtonClick") - clicks, 10);
  EXPECT_EQ(Manager()->itemsChanged, 10);
}

// --- Unlocks and the stylist ---------------------------------------------------------

TEST_F(DressUpSalon, UnlockingWithCoinsRemovesTheBadgesAndLeavesTheLookAsItWas) {
  // Puts on something other than the starting dress 0, so that the look checked at the end is
  // known to be her own choice.
  Wear(Garment::Dress, 3);
  ASSERT_TRUE(h.Tap(std::string(kItems) + "/#1").ok());  // 150 coins
  h.Wait(0.5);
  ASSERT_TRUE(h.Find("Canvas/PopUps/PopUpDialog")->activeInHierarchy());
  EXPECT_EQ(h.ReadText("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/Content/Text").value_or(""),
            "Unlock item for 150 coins?");
  ASSERT_TRUE(h.Tap("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes").ok());
  h.Wait(0.5);
  // The amount left equals the price only by chance: 300 coins less 150.
  EXPECT_EQ(GameBalance::currentCoins(), 150);
  EXPECT_FALSE(h.Find(std::string(kItems) + "/#1/LockedCoins")->activeSelf());
  // The lock is read from the catalog item itself, so the purchase has reached the data and not
  // just the badge on the button.
  EXPECT_FALSE(From("Dresses", 1)->Locked);
  EXPECT_EQ(Look().dress, From("Dresses", 3));
  EXPECT_EQ(On(Holder("dressesHolder")), std::vector<int>{3});
}

TEST_F(DressUpSalon, HiringTheStylistChecksNoCoins) {
  // Emptied before the tap, so that any price asked for the stylist would keep the scene from
  // changing.
  GameBalance::currentCoins() = 0;
  ASSERT_TRUE(h.Tap("Canvas/DressUp/HireButton").ok());
  h.Wait(2);
  EXPECT_EQ(h.ActiveScene(), "HireStylist");
}

}  // namespace
}  // namespace game
