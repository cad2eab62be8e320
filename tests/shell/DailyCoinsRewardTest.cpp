// The daily gift: when it is due, what a box pays, and bad stored dates.

#include <set>
#include <string>

#include "CoinsFixture.h"
#include "support/StoreFaults.h"

namespace game::testing {
namespace {

using DailyCoinsRewardTest = CoinsFixture;

void StoreClaim(const std::string& text) {
  eng::SettingsStore::SetString("DailyRewardClaimed", text);
  eng::SettingsStore::Save();
}

TEST_F(DailyCoinsRewardTest, FirstLaunchOffersTheGiftHalfASecondInAndAnyBoxPaysTheFirstReward) {
  for (int box = 1; box <= 3; ++box) {
    SCOPED_TRACE("box " + std::to_string(box));
    eng::SettingsStore::DeleteAll();
    eng::Clock::Set(kNow);
    Boot(true, /*withGift=*/true);
    // The gift's Start runs in the first frame of the scene; its 0.5 s wait
    // ends 30 frames later.
    Frames(30);
    EXPECT_FALSE(GiftPopUp()->activeSelf());
    Frames(1);
    ASSERT_TRUE(GiftPopUp()->activeSelf());

    const int32_t before = GameBalance::currentCoins();
    TapBox(box);
    EXPECT_EQ(GameBalance::currentCoins(), before + 200);
    EXPECT_EQ(eng::SettingsStore::GetInt("CurrentCoins"), before + 200);
    EXPECT_TRUE(MessagePopUp()->activeSelf());
    EXPECT_EQ(MessageText(), "You got 200 coins.");
    EXPECT_EQ(eng::SettingsStore::GetString("DailyRewardClaimed"), eng::Clock::Now().ToString());
    Seconds(0.25);
    EXPECT_FALSE(GiftPopUp()->activeSelf());
    engine.reset();
  }
}

TEST_F(DailyCoinsRewardTest, ASecondTapBeforeThePopUpClosesPaysNothingMore) {
  Boot(true, true);
  Seconds(0.6);
  ASSERT_TRUE(GiftPopUp()->activeSelf());
  TapBox(1);
  TapBox(2);
  Frames(1);
  TapBox(3);
  EXPECT_EQ(GameBalance::currentCoins(), 300);
}

struct DueCase {
  int64_t secondsAgo;
  bool offered;
};

TEST_F(DailyCoinsRewardTest, TheGiftIsDueOnlyMoreThan24HoursAfterTheLastClaim) {
  for (const DueCase& c : {DueCase{24 * 3600, false}, DueCase{24 * 3600 + 1, true}, DueCase{3600, false},
                           DueCase{-3600, false} /* the clock was set back */}) {
    SCOPED_TRACE(std::to_string(c.secondsAgo) + " s ago");
    eng::Clock::Set(kNow);
    // The check runs at 10:00:00 and a little: the claim is that far before it.
    StoreClaim(kNow.AddSeconds(-c.secondsAgo).ToString());
    eng::Log::ClearCaptured();
    Boot(true, true);
    Seconds(1);
    EXPECT_EQ(GiftPopUp()->activeSelf(), c.offered);
    EXPECT_TRUE(eng::Log::Contains("Sati proslo od daily reward-a: "));
    engine.reset();
  }
}

TEST_F(DailyCoinsRewardTest, ADailyGiftPaysOneOfThePossibleRewardsWhicheverBoxIsTapped) {
  std::set<int32_t> paid;
  eng::DateTime now = kNow;
  for (int visit = 0; visit < 30; ++visit) {
    now = now.AddSeconds(25 * 3600);
    eng::Clock::Set(now);
    StoreClaim(now.AddSeconds(-25 * 3600).ToString());
    Boot(true, true);
    Seconds(1);
    ASSERT_TRUE(GiftPopUp()->activeSelf());
    const int32_t before = GameBalance::currentCoins();
    TapBox(visit % 3 + 1);
    const int32_t amount = GameBalance::currentCoins() - before;
    paid.insert(amount);
    EXPECT_EQ(MessageText(), "You got " + std::to_string(amount) + " coins.");
    engine.reset();
  }
  EXPECT_EQ(paid, (std::set<int32_t>{50, 100, 150}));
}

TEST_F(DailyCoinsRewardTest, AnUnreadableClaimDateOffersNothingAndSaysWhy) {
  StoreClaim("last tuesday");
  Boot(true, true);
  Seconds(1);
  EXPECT_FALSE(GiftPopUp()->activeSelf());
  EXPECT_TRUE(eng::Log::Contains("\"last tuesday\" is not a date and time"));
  // The visit's time takes the unreadable one's place: the gift returns a day later.
  const auto stored = eng::DateTime::Parse(eng::SettingsStore::GetString("DailyRewardClaimed"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, kNow);
}

TEST_F(DailyCoinsRewardTest, AGiftNotTakenIsOfferedAgainNextVisit) {
  Boot(true, true);
  Seconds(1);
  ASSERT_TRUE(GiftPopUp()->activeSelf());
  eng::SceneManager::LoadScene("Shop");
  Frames(1);
  EXPECT_FALSE(GiftPopUp()->activeSelf());
  Seconds(1);
  EXPECT_TRUE(GiftPopUp()->activeSelf());
  TapBox(2);
  EXPECT_EQ(GameBalance::currentCoins(), 300);
}

// The game is killed at the boundary of each flush of taking a gift in turn
// (the first gift, then a daily one): the store holds the claim with its
// pay, or neither, so a gift is never lost and never paid twice.
TEST_F(DailyCoinsRewardTest, KilledAtAnyFlushOfTakingAGiftTheStoreHoldsAllOrNothing) {
  const std::string storePath = eng::SettingsStore::FilePath();
  struct Case {
    const char* name;
    std::string claimBefore;  // empty: the first gift
  };
  const Case cases[] = {{"first gift", ""}, {"daily gift", kNow.AddSeconds(-25 * 3600).ToString()}};
  for (const Case& c : cases) {
    for (int killAt = 1; killAt <= 3; ++killAt) {
      SCOPED_TRACE(std::string(c.name) + ", killed before commit " + std::to_string(killAt));
      eng::SettingsStore::DeleteAll();
      eng::SettingsStore::SetInt("CurrentCoins", 100);
      if (!c.claimBefore.empty()) eng::SettingsStore::SetString("DailyRewardClaimed", c.claimBefore);
      eng::SettingsStore::Save();  // nothing waits in memory across fork()
      Boot(true, true);
      Seconds(0.6);
      ASSERT_TRUE(GiftPopUp()->activeSelf());
      ASSERT_NO_FATAL_FAILURE(testsupport::RunKilledBeforeCommit(killAt, [&] { TapBox(1); }));
      engine.reset();
      eng::SettingsStore::Close();
      ASSERT_TRUE(eng::SettingsStore::Open(storePath));
      int32_t coins = eng::SettingsStore::GetInt("CurrentCoins");
      bool claimed = eng::SettingsStore::GetString("DailyRewardClaimed") != c.claimBefore;
      if (claimed) {
        EXPECT_GT(coins, 100) << "claimed and paid";
      } else {
        EXPECT_EQ(coins, 100) << "neither claimed nor paid";
      }
    }
  }
}

}  // namespace
}  // namespace game::testing
