// The real hair salon on the real catalog: the list built at once, the
// first hairstyle counted once, the upper garment and makeup of the look,
// and its own unlock texts. Hair items 0, 3, 5 and 6 are free, item 1 costs
// 150 coins, item 2 is a video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "catalog/CatalogLoader.h"
#include "platform/core/GameObject.h"
#include "shell/GlobalVariables.h"
#include "support/Layers.h"
#include "support/Scenes.h"

namespace game {
namespace {

// The hairstyles hang directly under the scroll view that holds the categories in the dress-up
// salon. There is no category to open first, so a button is tapped right after entering.
constexpr const char* kList = "Canvas/HairSalon/ScrollHolder/CategoryScrollView/Viewport/Content";
constexpr const char* kModel = "Canvas/HairSalon/chick_dressUp";
constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body";

std::vector<int> On(const eng::GameObject* holder) { return testsupport::ActiveLayers(holder); }
DressUpItemRef From(const std::string& asset, size_t i) { return testsupport::CatalogItem(asset, i); }

class HairSalon : public ::testing::Test {
 protected:
  // Stops short of the salon, so that a test can change the outfit first and then call Enter to
  // see it loaded. Calling Enter again makes a new visit.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h)); }
  void Enter() {
    ASSERT_TRUE(h.LoadScene("HairSalon").ok());
    h.Frame();
  }
  // Works for locked items too: the tap then opens a dialog, and the 0.3 s let it come up before
  // its text is read.
  void Pick(int k) {
    auto tapped = h.Tap(std::string(kList) + "/#" + std::to_string(k));
    ASSERT_TRUE(tapped.ok()) << k << ": " << tapped.error;
    h.Wait(0.3);
  }
  eng::GameObject* Holder(const std::string& name) { return h.Find(std::string(kModel) + "/" + name); }
  // The mark is found as the button's second child, so this depends on the order in which the
  // button's children are built.
  bool Marked(int k) { return h.Find(std::string(kList) + "/#" + std::to_string(k))->GetChild(1)->activeSelf(); }
  app::Harness h;
};

TEST_F(HairSalon, TheFirstHairstyleCountsOnceAcrossVisitsAndComesBackWithoutItsMark) {
  Enter();
  EXPECT_EQ(h.Find(kList)->childCount(), 12);  // built at once
  const int before = GlobalVariables::itemsUsed();
  // The effort is counted for the first hairstyle, so the case needs a start with none chosen. The
  // pick of 3 adds one, and the change to 5 adds nothing.
  ASSERT_EQ(GlobalVariables::chosenHair(), nullptr);
  Pick(3);
  EXPECT_EQ(GlobalVariables::itemsUsed(), before + 1);
  EXPECT_EQ(GlobalVariables::chosenHair(), From("Hair", 3));
  EXPECT_EQ(On(Holder("hairHolder")), std::vector<int>{3});
  EXPECT_TRUE(Marked(3));
  Pick(5);
  EXPECT_EQ(GlobalVariables::itemsUsed(), before + 1);
  EXPECT_FALSE(Marked(3));

  Enter();
  EXPECT_EQ(On(Holder("hairHolder")), std::vector<int>{5});
  // The chosen hair returns on the model, but the marks belong to the taps of one visit, so even
  // button 5 starts without one.
  for (int k = 0; k < 12; ++k) EXPECT_FALSE(Marked(k)) << k;
  Pick(0);
  // Unlike the slots of the dress-up salon, hair is not counted again on a new visit, because a
  // hairstyle is already chosen.
  EXPECT_EQ(GlobalVariables::itemsUsed(), before + 1);
}

// The spa, reached from the makeup salon, frames her upper body with the
// hairstyle chosen here (not the starting one).
TEST_F(HairSalon, TheHairChosenHereIsTheHairInTheSpa) {
  Enter();
  Pick(6);
  ASSERT_TRUE(h.LoadScene("MakeUpSalon").ok());
  h.Wait(1);
  // The spa is entered through the makeup salon's own button and not loaded directly, so the hair
  // has to last through two changes of scene.
  ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/SpaButton").ok());
  h.Wait(1.5);
  ASSERT_EQ(h.ActiveScene(), "Spa");
  eng::GameObject* hair = h.Find("Canvas/Spa/chick_dressUp/hairHolder");
  ASSERT_NE(hair, nullptr);
  EXPECT_TRUE(hair->activeInHierarchy());
  EXPECT_EQ(On(hair), std::vector<int>{6});
}

TEST_F(HairSalon, APantsLookShowsOnlyItsShirtAndTheMakeupADressLookOnlyTheDress) {
  // This reference is used again after the first visit, so entering the salon must leave the same
  // Outfit object in place.
  auto& look = *GlobalVariables::currentOutfit();
  look.type = OutfitType::PantsAndShirt;
  look.pants = From("Pants", 3);
  look.shirt = From("Shirts", 4);
  look.categoryData(13) = From("MakeUp_13", 2);
  Enter();
  // The pants are part of this look but stay hidden, since this salon shows the upper garment
  // alone.
  EXPECT_TRUE(Holder("shirtsHolder")->activeSelf());
  EXPECT_EQ(On(Holder("shirtsHolder")), std::vector<int>{4});
  for (const char* hidden : {"dressesHolder", "pantsHolder", "skirtsHolder", "shoesHolder"})
    EXPECT_FALSE(Holder(hidden)->activeSelf()) << hidden;
  EXPECT_EQ(On(Holder("holder_13")), std::vector<int>{2});

  // Shirt 4 and pants 3 stay in the record. The type alone decides that the dress is now shown and
  // the shirt is not.
  look.type = OutfitType::Dress;
  look.dress = From("Dresses", 5);
  Enter();
  EXPECT_TRUE(Holder("dressesHolder")->activeSelf());
  EXPECT_EQ(On(Holder("dressesHolder")), std::vector<int>{5});
  EXPECT_FALSE(Holder("shirtsHolder")->activeSelf());
}

TEST_F(HairSalon, TheSalonsOwnDialogsAndAnUnlockThatPutsNothingOn) {
  Enter();
  Pick(2);
  EXPECT_EQ(h.ReadText(std::string(kDialog) + "/Header/Text").value_or(""), "Unlock item");
  EXPECT_EQ(h.ReadText(std::string(kDialog) + "/Content/Text").value_or(""), "Watch video to unlock item?");
  ASSERT_TRUE(h.Tap(std::string(kDialog) + "/ButtonNo").ok());
  // Both unlocks use the same dialog, so it gets time to close before the next pick opens it with
  // another text.
  h.Wait(0.5);
  Pick(1);
  EXPECT_EQ(h.ReadText(std::string(kDialog) + "/Content/Text").value_or(""), "Unlock for 150 coins?");
  ASSERT_TRUE(h.Tap(std::string(kDialog) + "/ButtonYes").ok());
  h.Wait(0.5);
  EXPECT_FALSE(From("Hair", 1)->Locked);
  EXPECT_FALSE(h.Find(std::string(kList) + "/#1/LockedCoins")->activeSelf());
  // Buying opens the item without choosing it: she needs a further tap to wear it, and until then
  // there is neither a chosen hair nor a mark.
  EXPECT_EQ(GlobalVariables::chosenHair(), nullptr);
  EXPECT_FALSE(Marked(1));
}

// With a mouse: dragging over the hairstyles scrolls them and puts none on;
// a click on an arrow moves the list a step.
TEST_F(HairSalon, DraggingTheListScrollsItAndTheArrowsStepIt) {
  Enter();
  const std::string item = std::string(kList) + "/#4";
  const float top = h.ScreenRect(item)->y;
  // The drag starts on a button and moves 120 toward smaller y. The check asks for more than 40 of
  // that, so it does not depend on the exact distance scrolled.
  ASSERT_TRUE(h.Drag(item, 0, -120, 0.3).ok());
  h.Wait(0.5);
  EXPECT_LT(h.ScreenRect(item)->y, top - 40);
  EXPECT_EQ(GlobalVariables::chosenHair(), nullptr);

  ASSERT_TRUE(h.Tap("Canvas/HairSalon/ScrollHolder/ArrowUp").ok());
  h.Wait(0.2);
  // Measured after the upward step, so the change of more than 20 below has to come from ArrowDown
  // alone. That arrow moves the list the same way as the drag did.
  const float afterUp = h.ScreenRect(item)->y;
  ASSERT_TRUE(h.Tap("Canvas/HairSalon/ScrollHolder/ArrowDown").ok());
  h.Wait(0.2);
  EXPECT_LT(h.ScreenRect(item)->y, afterUp - 20);
}

}  // namespace
}  // namespace game
