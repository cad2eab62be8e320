// The location chooser in the real "ChooseLocation" scene, tapped through
// the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "photo/ChoosePhotoshootingLocationManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "support/Scenes.h"

namespace game {
namespace {

// Drives the location chooser through its buttons: the fixture boots the app, loads the scene and
// finds the manager, then the tests tap by path and read back the preview, the texts, the coin
// balance and the chosen location. The preview sprite is turned into an index, so a walk through
// the locations compares as a list of numbers. Balance and chosen location are global state, so
// the tests that confirm a choice first set or record the balance.
constexpr const char* kRoot = "Canvas/ChooseLocation";

class ChooseLocationScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in a helper returns only from that helper; the wrapper makes it end SetUp
    // too.
    ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
    ASSERT_TRUE(h.LoadScene("ChooseLocation").ok());
    h.Wait(0.2);
    manager = h.Find(kRoot)->GetComponent<ChoosePhotoshootingLocationManager>();
    ASSERT_NE(manager, nullptr);
    // The tests spell out the walk 1, 2, 3, 0 and read locations[3], so they hold for exactly four
    // locations.
    ASSERT_EQ(manager->locations.size(), 4u);
  }
  // Which authored location the preview shows.
  int Shown() {
    auto sprite = h.Find(std::string(kRoot) + "/Preview")->GetComponent<eng::Image>()->sprite();
    for (size_t i = 0; i < manager->locations.size(); ++i)
      if (manager->locations[i] == sprite) return static_cast<int>(i);
    // No match gives -1, which cannot be mistaken for location 0.
    return -1;
  }
  std::vector<int> Presses(const char* button, int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      // ASSERT needs a function that returns void, so a failed tap is only recorded here and the
      // loop goes on.
      EXPECT_TRUE(h.Tap(std::string(kRoot) + "/" + button).ok());
      shown.push_back(Shown());
    }
    return shown;
  }
  std::string Price() { return h.ReadText(std::string(kRoot) + "/PriceText").value_or("?"); }

  app::Harness h;
  ChoosePhotoshootingLocationManager* manager = nullptr;
};

TEST_F(ChooseLocationScene, StartsAtTheFreeFirstLocation) {
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Price(), "FREE");
  EXPECT_EQ(h.ReadText(std::string(kRoot) + "/LocationName").value_or(""), "Beach");
}

TEST_F(ChooseLocationScene, PrevFromTheStartWalksUpThroughTheNegativeIndexThenNextComesBack) {
  // The preview follows the distance of the index from 0: -1, -2 and -3 show 1, 2 and 3, and the
  // fourth press wraps to 0.
  EXPECT_EQ(Presses("PrevLocationButton", 4), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(manager->index, 0);
  EXPECT_EQ(Presses("PrevLocationButton", 1), (std::vector<int>{1}));
  EXPECT_EQ(manager->index, -1);
  // From a negative index Next counts toward 0: -1 + 1 = 0.
  EXPECT_EQ(Presses("NextLocationButton", 1), (std::vector<int>{0}));
}

TEST_F(ChooseLocationScene, NextFourTimesComesRound) {
  EXPECT_EQ(Presses("NextLocationButton", 4), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(ChooseLocationScene, PriceTexts) {
  EXPECT_EQ(ChoosePhotoshootingLocationManager::PriceText(0), "FREE");
  EXPECT_EQ(ChoosePhotoshootingLocationManager::PriceText(150), "Cost: 150 coins.");
  Presses("NextLocationButton", 1);
  EXPECT_EQ(Price(), "Cost: 50 coins.");
  EXPECT_EQ(h.ReadText(std::string(kRoot) + "/LocationName").value_or(""), "Garden");
}

TEST_F(ChooseLocationScene, AFreeLocationIsChosenWithNoCoins) {
  GameBalance::Instance()->SpendCoins(GameBalance::currentCoins());
  ASSERT_EQ(GameBalance::currentCoins(), 0);
  ASSERT_TRUE(h.Tap(std::string(kRoot) + "/ConfirmButton").ok());
  EXPECT_EQ(GlobalVariables::shootingLocation(), manager->locations[0]);
  h.Wait(1.5);
  EXPECT_EQ(h.ActiveScene(), "PhotoShootingScene");
  EXPECT_EQ(GameBalance::currentCoins(), 0);
}

TEST_F(ChooseLocationScene, TooFewCoinsOpenTheNoCoinsDialogAndKeepTheBalance) {
  // Leaves 40 coins, ten short of the 50 that location 1 costs.
  GameBalance::Instance()->SpendCoins(GameBalance::currentCoins() - 40);
  Presses("NextLocationButton", 1);
  ASSERT_TRUE(h.Tap(std::string(kRoot) + "/ConfirmButton").ok());
  h.Wait(0.5);
  EXPECT_EQ(GameBalance::currentCoins(), 40);
  EXPECT_EQ(GlobalVariables::shootingLocation(), nullptr);
  EXPECT_TRUE(h.Find("Canvas/PopUps/PopUpDialogNoCoins")->activeInHierarchy());
  // With the 0.5 s above this outlasts the 1.5 s in which a successful choice changes the scene.
  h.Wait(2);
  EXPECT_EQ(h.ActiveScene(), "ChooseLocation");
}

TEST_F(ChooseLocationScene, APaidLocationIsChargedAndGoesToTheShoot) {
  Presses("PrevLocationButton", 3);  // location 3, 150 coins
  // Read after browsing, so the difference below is the charge of the confirm tap alone.
  const int before = GameBalance::currentCoins();
  ASSERT_TRUE(h.Tap(std::string(kRoot) + "/ConfirmButton").ok());
  EXPECT_EQ(GameBalance::currentCoins(), before - 150);
  EXPECT_EQ(GlobalVariables::shootingLocation(), manager->locations[3]);
  h.Wait(1.5);
  EXPECT_EQ(h.ActiveScene(), "PhotoShootingScene");
}

}  // namespace
}  // namespace game
