// The one unlock operation behind items, stickers, filters and locations:
// a coin purchase stores its spend and its key together or not at all, is
// never charged twice, and a video unlock counts after its scene is gone.
// The thing bought here is a stored key, as a photo filter is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "base/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "shell/GameBalance.h"
#include "support/StoreFaults.h"
#include "support/TempStore.h"
#include "unlock/Unlock.h"

namespace game {
namespace {

using eng::SettingsStore;

constexpr const char* kKey = "Thing";

Unlockable StoredThing() {
  return {.locked = [] { return !SettingsStore::HasKey(kKey); },
          .unlock =
              [] {
                SettingsStore::SetString(kKey, "AAA");
                SettingsStore::Save();
              }};
}

class UnlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    ASSERT_TRUE(store.Open("unlock-op"));
    SettingsStore::SetInt("CurrentCoins", 1000);
    SettingsStore::Save();
    engine = std::make_unique<eng::Engine>();
    AdsManager::videoReady() = true;
    engine->RegisterScene("Shop", [](eng::Scene&) {
      eng::GameObject::Create("GameBalance")->AddComponent<GameBalance>(Economy{});
      eng::GameObject::Create("Offer");
    });
    engine->RegisterScene("Elsewhere", [](eng::Scene&) {});
    ASSERT_TRUE(engine->Boot("Shop"));
    engine->Step(1.0 / 60);
  }
  void TearDown() override {
    engine.reset();
    store.Close();
  }
  testsupport::TempStore store;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(UnlockTest, ACoinPurchaseSpendsOnceAndOnlyWhatTheBalanceHolds) {
  struct Case {
    int32_t coins, price;
    bool lockedBefore;
    Purchase result;
    int32_t coinsAfter;
    bool stored;
  };
  const Case cases[] = {
      {200, 200, true, Purchase::Bought, 0, true},          // exactly the price
      {199, 200, true, Purchase::TooFewCoins, 199, false},  // one short: nothing changes
      {500, 200, false, Purchase::AlreadyOpen, 500, true},  // bought meanwhile: never charged twice
      {0, 0, true, Purchase::Bought, 0, true},              // free
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, price " + std::to_string(c.price));
    SettingsStore::DeleteKey(kKey);
    if (!c.lockedBefore) SettingsStore::SetString(kKey, "AAA");
    GameBalance::currentCoins() = c.coins;
    SettingsStore::SetInt("CurrentCoins", c.coins);
    EXPECT_EQ(BuyWithCoins(StoredThing(), c.price), c.result);
    EXPECT_EQ(GameBalance::currentCoins(), c.coinsAfter);
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), c.coinsAfter);
    EXPECT_EQ(SettingsStore::HasKey(kKey), c.stored);
  }
  // Something bought anew each time (a location) pays each time.
  GameBalance::currentCoins() = 300;
  int unlocked = 0;
  const Unlockable location{.locked = {}, .unlock = [&unlocked] { ++unlocked; }};
  EXPECT_EQ(BuyWithCoins(location, 100), Purchase::Bought);
  EXPECT_EQ(BuyWithCoins(location, 100), Purchase::Bought);
  EXPECT_EQ(GameBalance::currentCoins(), 100);
  EXPECT_EQ(unlocked, 2);
}

// The game is killed just before each commit of a purchase in turn: the
// store then holds the spend with the key, or neither.
TEST_F(UnlockTest, KilledAtAnyCommitOfAPurchaseTheStoreHoldsTheSpendAndTheKeyOrNeither) {
  GameBalance::currentCoins() = 1000;
  ASSERT_NO_FATAL_FAILURE(testsupport::KilledAtEachCommit(
      3, [] { BuyWithCoins(StoredThing(), 200); },
      [] {
        const int32_t coins = SettingsStore::GetInt(stored::kCurrentCoins.name);
        const bool key = SettingsStore::HasKey(kKey);
        EXPECT_TRUE((coins == 1000 && !key) || (coins == 800 && key)) << "coins " << coins << ", key " << key;
        SettingsStore::DeleteKey(kKey);
        SettingsStore::SetInt(stored::kCurrentCoins.name, 1000);
      }));
}

TEST_F(UnlockTest, AVideoUnlockCountsWhenTheVideoClosesEvenAfterItsSceneIsGone) {
  eng::Ref<eng::GameObject> offer(eng::GameObject::FindGlobal("Offer"));
  ASSERT_TRUE(offer.IsValid());
  int shown = 0;
  auto follow = [offer, &shown] {
    if (offer.Get()) ++shown;  // the scene's follow-up finds its objects gone without harm
  };

  UnlockWithVideo(StoredThing(), follow, [] { ADD_FAILURE() << "a ready video was refused"; });
  EXPECT_FALSE(SettingsStore::HasKey(kKey));  // not before the video has closed
  AdsManager::videoRewarded().Invoke();
  EXPECT_TRUE(SettingsStore::HasKey(kKey));
  EXPECT_EQ(shown, 1);

  SettingsStore::DeleteKey(kKey);
  UnlockWithVideo(StoredThing(), follow, {});
  ASSERT_TRUE(engine->RequestLoad("Elsewhere", false, nullptr));  // the offering scene goes
  engine->Step(1.0 / 60);
  ASSERT_FALSE(offer.IsValid());
  AdsManager::videoRewarded().Invoke();
  EXPECT_TRUE(SettingsStore::HasKey(kKey));
  EXPECT_EQ(shown, 1);
  // Stored at once, not only in memory.
  const std::string path = SettingsStore::FilePath();
  SettingsStore::Close();
  ASSERT_TRUE(SettingsStore::Open(path));
  EXPECT_TRUE(SettingsStore::HasKey(kKey));

  // No video ready: the caller's own message, no unlock.
  SettingsStore::DeleteKey(kKey);
  AdsManager::videoReady() = false;
  bool refused = false;
  UnlockWithVideo(StoredThing(), follow, [&refused] { refused = true; });
  EXPECT_TRUE(refused);
  EXPECT_FALSE(SettingsStore::HasKey(kKey));
}

}  // namespace
}  // namespace game
