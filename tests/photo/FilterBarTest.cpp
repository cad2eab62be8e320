// The filter bar of the real photo shoot through the harness: previews,
// showing and taking off filters, buying filter 3 and the video of filter 4.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "app/Harness.h"
#include "base/StoredKeys.h"
#include "photo/Filter.h"
#include "photo/PhotoShootingManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Thumbnail.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GameBalance.h"
#include "support/PhotoShoot.h"
#include "support/Scenes.h"
#include "support/StoreFaults.h"

namespace game {
namespace {

// Takes the shoot to its filter bar and checks three things against each other: the texture on the
// chosen photo, the preview on each filter button and the lock badges. Filters 1 and 2 are free,
// while 3 and 4 open a dialog first, one asking for coins and the other for a video. An unlock
// shows as a key in the settings store and a hidden badge, and the filter is then applied at once.
// SetUp brings each test to the bar with the second photo picked.
constexpr const char* kBar = "Canvas/AnimationHolder/BottomUI/FiltersHolder/";
constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/";

class FilterBar : public testsupport::PickedPhoto {
 protected:
  void AfterPick() override { ASSERT_TRUE(h.Find("Canvas/AnimationHolder/BottomUI/FiltersHolder")->activeSelf()); }
  std::shared_ptr<eng::Texture> Shown() {
    return h.Find("Canvas/AnimationHolder/PicturesHolder/Picture2/Photo")->GetComponent<eng::RawImage>()->texture();
  }
  std::shared_ptr<eng::Texture> Preview(int k) {
    return h.Find(std::string(kBar) + "Filter" + std::to_string(k) + "/Preview")
        ->GetComponent<eng::RawImage>()
        ->texture();
  }
  // Filter k's preview and the chosen photo through it at full size, as
  // the photo shows it once picked.
  std::shared_ptr<eng::Texture2D> Filtered(int k) {
    return PhotoShootingManager::ApplyFilter(*manager->filters[static_cast<size_t>(k - 1)], manager->chosenPhoto);
  }
  bool ShowsFilter(int k) {
    auto shown = std::dynamic_pointer_cast<eng::Texture2D>(Shown());
    return shown && shown != manager->chosenPhoto && shown->width() == 576 && shown->height() == 1024 &&
           shown->rawData() == Filtered(k)->rawData();
  }
  bool BadgeShown(int k) { return h.Find(std::string(kBar) + "Filter" + std::to_string(k) + "/Lock")->activeSelf(); }
  void TapFilter(int k) { ASSERT_TRUE(h.Tap(std::string(kBar) + "Filter" + std::to_string(k)).ok()) << k; }
  std::string Text(const std::string& path) { return h.ReadText(path).value_or("<none>"); }
  void Answer(bool yes) {
    ASSERT_TRUE(h.Tap(std::string(kDialog) + (yes ? "ButtonYes" : "ButtonNo")).ok());
    h.Wait(0.5);
  }
};

// A preview is made at the size its print shows it (a quarter of the
// photo's width on the harness's 540 x 960 screen), with the very pixels
// the whole photo through its filter shows on the print.
TEST_F(FilterBar, EachPreviewIsTheChosenPhotoThroughItsFilterAtTheSizeItIsShown) {
  auto photo = manager->chosenPhoto;
  ASSERT_NE(photo, nullptr);
  const auto original = photo->rawData();
  ColorFilter cool(0, 0, 0.12f), warm(0.07f, -0.07f, -0.08f);
  GrayScaleFilter grey;
  SepiaFilter sepia;
  Filter* expected[] = {&cool, &grey, &sepia, &warm};
  for (int k = 1; k <= 4; ++k) {
    auto preview = std::dynamic_pointer_cast<eng::Texture2D>(Preview(k));
    ASSERT_NE(preview, nullptr) << k;
    EXPECT_EQ(preview->width(), 78);
    EXPECT_EQ(preview->height(), 124);
    auto whole = PhotoShootingManager::ApplyFilter(*expected[k - 1], photo);
    EXPECT_EQ(preview->rawData(), eng::ShownSizeCopy(*whole, 78, 124)->rawData()) << k;
  }
  // The other photos have flown away; only the chosen one is kept.
  for (int i : {1, 3, 4})
    EXPECT_EQ(h.Find("Canvas/AnimationHolder/PicturesHolder/Picture" + std::to_string(i) + "/Photo")
                  ->GetComponent<eng::RawImage>()
                  ->texture(),
              nullptr)
        << i;
  EXPECT_EQ(photo->rawData(), original);
  EXPECT_EQ(Shown(), photo);
  EXPECT_FALSE(BadgeShown(1));
  EXPECT_FALSE(BadgeShown(2));
  EXPECT_TRUE(BadgeShown(3));
  EXPECT_TRUE(BadgeShown(4));
  EXPECT_EQ(Text(std::string(kBar) + "Filter3/Lock/LockedCoins/Text"), "200");
}

TEST_F(FilterBar, ASecondTapTakesTheFilterOffAndFiltersNeverStack) {
  TapFilter(2);
  EXPECT_TRUE(ShowsFilter(2));
  TapFilter(2);
  EXPECT_EQ(Shown(), manager->chosenPhoto);
  TapFilter(1);
  EXPECT_TRUE(ShowsFilter(1));
  TapFilter(2);
  EXPECT_TRUE(ShowsFilter(2));
}

TEST_F(FilterBar, OnlyTheFilterThatIsOnIsMarked) {
  auto marked = [&] {
    std::string on;
    for (int k = 1; k <= 4; ++k)
      if (h.Find(std::string(kBar) + "Filter" + std::to_string(k) + "/Selected")->activeInHierarchy())
        on += std::to_string(k);
    return on;
  };
  EXPECT_EQ(marked(), "");
  // Each tap, then which filters show their mark.
  const std::pair<int, const char*> steps[] = {{2, "2"}, {1, "1"}, {1, ""}, {2, "2"}, {2, ""}};
  for (const auto& [tap, on] : steps) {
    TapFilter(tap);
    EXPECT_EQ(marked(), on) << "after tapping " << tap;
  }
}

TEST_F(FilterBar, Filter3WithTooFewCoinsChangesNothingAndOffersCoinsForAVideo0Point45sLater) {
  // Leaves 150 coins, 50 short of the price of filter 3.
  GameBalance::Instance()->SpendCoins(GameBalance::currentCoins() - 150);
  TapFilter(3);
  EXPECT_EQ(Text(std::string(kDialog) + "Header/Text"), "Use item?");
  EXPECT_EQ(Text(std::string(kDialog) + "Content/Text"), "Spend 200 coins to use this filter?");
  auto* yes = h.Find(std::string(kDialog) + "ButtonYes")->GetComponent<eng::Button>();
  h.Wait(0.5);
  // Pressed directly, so no frame runs between the press and the frames counted below.
  yes->Press();
  EXPECT_EQ(GameBalance::currentCoins(), 150);
  EXPECT_FALSE(eng::SettingsStore::HasKey("Filter3"));
  EXPECT_TRUE(BadgeShown(3));
  EXPECT_EQ(Shown(), manager->chosenPhoto);
  h.Frames(26);  // 0.45 s is 27 frames at 60 fps
  EXPECT_NE(Text(std::string(kDialog) + "Header/Text"), "Watch video?");
  // This makes 28 frames in all, one past the 27 of the delay, so the new dialog must be there by
  // now.
  h.Frames(2);
  EXPECT_EQ(Text(std::string(kDialog) + "Header/Text"), "Watch video?");
  EXPECT_EQ(Text(std::string(kDialog) + "Content/Text"), "Watch video to get 200 coins?");
}

TEST_F(FilterBar, Filter3BoughtIsAppliedAtOnceAndFreeInTheNextShoot) {
  TapFilter(3);
  Answer(true);
  EXPECT_EQ(GameBalance::currentCoins(), 100);
  EXPECT_EQ(eng::SettingsStore::GetString("Filter3"), "AAA");
  EXPECT_FALSE(BadgeShown(3));
  EXPECT_TRUE(ShowsFilter(3));

  ToThePickedPhoto();
  EXPECT_FALSE(BadgeShown(3));
  EXPECT_TRUE(BadgeShown(4));
  TapFilter(3);
  EXPECT_FALSE(h.Find("Canvas/PopUps/PopUpDialog")->activeInHierarchy());
  EXPECT_TRUE(ShowsFilter(3));
  EXPECT_EQ(GameBalance::currentCoins(), 100);
}

// The game is killed just before each commit of the Sepia purchase in turn:
// the store holds the 200 coins spent with the filter's key, or neither.
TEST_F(FilterBar, KilledAtAnyCommitOfTheFilter3PurchaseTheStoreHoldsTheSpendAndTheKeyOrNeither) {
  const char* coinsKey = stored::kCurrentCoins.name;
  const char* filterKey = stored::kFilter3.name;
  ASSERT_NO_FATAL_FAILURE(testsupport::KilledAtEachCommit(
      3,
      [&] {
        TapFilter(3);
        Answer(true);
      },
      [&] {
        const int32_t coins = eng::SettingsStore::GetInt(coinsKey);
        const bool key = eng::SettingsStore::HasKey(filterKey);
        EXPECT_TRUE((coins == 300 && !key) || (coins == 100 && key)) << "coins " << coins << ", key " << key;
        eng::SettingsStore::DeleteKey(filterKey);  // back to the start for the next round
        eng::SettingsStore::SetInt(coinsKey, 300);
      }));
}

TEST_F(FilterBar, Filter4IsUnlockedByAVideoAndStaysLockedWithoutOne) {
  AdsManager::videoReady() = false;
  TapFilter(4);
  EXPECT_EQ(Text(std::string(kDialog) + "Header/Text"), "Use filter?");
  EXPECT_EQ(Text(std::string(kDialog) + "Content/Text"), "Watch video to use this filter");
  Answer(true);
  EXPECT_EQ(Text("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Header/Text"), "Video not ready.");
  EXPECT_FALSE(eng::SettingsStore::HasKey("Filter4"));
  EXPECT_TRUE(BadgeShown(4));
  ASSERT_TRUE(h.Tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk").ok());
  h.Wait(0.5);

  AdsManager::videoReady() = true;
  TapFilter(4);
  Answer(true);
  ASSERT_EQ(AdsManager::videoRewarded().RuntimeListenerCount(), 1);
  EXPECT_EQ(Shown(), manager->chosenPhoto);  // not before the video has paid
  AdsManager::videoRewarded().Invoke();
  EXPECT_EQ(eng::SettingsStore::GetString("Filter4"), "AAAAAAAAA");
  EXPECT_FALSE(BadgeShown(4));
  EXPECT_TRUE(ShowsFilter(4));
  EXPECT_EQ(GameBalance::currentCoins(), 300);

  // A video closed after the photo shoot has gone still unlocks it.
  ASSERT_TRUE(h.Tap("SimulatedAd/Close").ok());  // the first video's card
  eng::SettingsStore::DeleteKey("Filter4");
  ToThePickedPhoto();
  TapFilter(4);
  Answer(true);
  ASSERT_TRUE(h.LoadScene("HomeScene").ok());
  ASSERT_TRUE(h.Tap("SimulatedAd/Close").ok());
  EXPECT_EQ(eng::SettingsStore::GetString("Filter4"), "AAAAAAAAA");
}

}  // namespace
}  // namespace game
