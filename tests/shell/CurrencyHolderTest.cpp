// The coin counter: its start, and the fill animation's exact steps.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "CoinsFixture.h"

namespace game::testing {
namespace {

using CurrencyHolderTest = CoinsFixture;

struct FillCase {
  int32_t from, to;
  const char* first;      // the first value shown
  const char* hundredth;  // the 100th
};

TEST_F(CurrencyHolderTest, AFillCountsInAHundredSingleStepsAndEndsOnTheBalance) {
  for (const FillCase& c : {FillCase{100, 300, "102", "299"}, FillCase{300, 100, "298", "100"}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Boot();
    Frames(1);
    GameBalance::Instance()->AddCoins(c.from - GameBalance::currentCoins());
    Seconds(3);
    ASSERT_EQ(CounterText(), std::to_string(c.from));

    GameBalance::Instance()->AddCoins(c.to - c.from);
    std::vector<std::string> perFrame;
    for (int i = 0; i < 110; ++i) {
      engine->Step(1.0 / 60.0);
      perFrame.push_back(CounterText());
    }
    // One step per frame (each 0.01 s wait lasts a frame): 101 steps.
    EXPECT_EQ(perFrame[0], c.first);
    EXPECT_EQ(perFrame[99], c.hundredth);
    EXPECT_EQ(perFrame[100], std::to_string(c.to));
    for (size_t i = 101; i < perFrame.size(); ++i) EXPECT_EQ(perFrame[i], std::to_string(c.to));
    const int dir = c.to > c.from ? 1 : -1;
    for (size_t i = 1; i <= 100; ++i)  // small steps toward the balance, never back
      EXPECT_TRUE(dir * (std::stoi(perFrame[i]) - std::stoi(perFrame[i - 1])) >= 0 &&
                  dir * (std::stoi(perFrame[i]) - std::stoi(perFrame[i - 1])) <= 3)
          << perFrame[i - 1] << " then " << perFrame[i];
    engine.reset();
  }
}

// Counting up to the top of the 32-bit range and down to its bottom: every
// number shown lies between the two ends of the count (single precision
// rounds 2147483647 up to 2147483648, which wrapped to "-2147483648").
TEST_F(CurrencyHolderTest, AFillNearTheEndsOfTheRangeShowsOnlyNumbersBetweenItsEnds) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  for (const auto& [from, to] : {std::pair{kMax - 1000, kMax}, std::pair{kMin + 1000, kMin}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    Boot();
    Frames(1);
    GameBalance::currentCoins() = from;
    GameBalance::Instance()->UpdateHolders();
    Seconds(3);
    ASSERT_EQ(CounterText(), std::to_string(from));
    GameBalance::currentCoins() = to;
    GameBalance::Instance()->UpdateHolders();
    for (int i = 0; i < 110; ++i) {
      engine->Step(1.0 / 60.0);
      const long long shown = std::stoll(CounterText());
      ASSERT_GE(shown, std::min(from, to)) << "frame " << i;
      ASSERT_LE(shown, std::max(from, to)) << "frame " << i;
    }
    EXPECT_EQ(CounterText(), std::to_string(to));
    engine.reset();
  }
}

TEST_F(CurrencyHolderTest, AChangeDuringAFillEndsOnTheFinalBalance) {
  Boot();
  Frames(1);
  ASSERT_EQ(CounterText(), "100");
  GameBalance::Instance()->AddCoins(200);
  Frames(40);
  const int shownMidway = std::stoi(CounterText());
  EXPECT_GT(shownMidway, 100);
  EXPECT_LT(shownMidway, 300);
  ASSERT_TRUE(GameBalance::Instance()->SpendCoins(250));  // balance 50

  std::vector<std::string> shown;  // each new text the counter shows
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    if (shown.empty() || shown.back() != CounterText()) shown.push_back(CounterText());
  }
  EXPECT_EQ(shown.back(), "50");
  // The second fill counts from where the first one was, straight down.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
}

TEST_F(CurrencyHolderTest, ACounterOffScreenShowsTheBalanceWhenItComesBack) {
  Boot();
  Frames(1);
  At("TopBar")->SetActive(false);
  GameBalance::Instance()->AddCoins(55);
  At("TopBar")->SetActive(true);
  Frames(1);
  EXPECT_EQ(CounterText(), "155");
}

TEST_F(CurrencyHolderTest, WithoutABalanceTheCounterHidesItself) {
  Boot(/*withBalance=*/false);
  Frames(1);
  EXPECT_FALSE(At("TopBar/CoinCounter")->activeSelf());
  EXPECT_TRUE(GameBalance::holders().empty());
}

TEST_F(CurrencyHolderTest, ACounterGoneWithItsSceneIsDroppedAtTheNextChange) {
  Boot();
  Frames(1);
  ASSERT_EQ(GameBalance::holders().size(), 1u);
  eng::SceneManager::LoadScene("Shop");
  Frames(2);  // the new scene's counter registers too
  GameBalance::Instance()->AddCoins(1);
  EXPECT_EQ(GameBalance::holders().size(), 1u);
  Seconds(2);
  EXPECT_EQ(CounterText(), "101");
}

}  // namespace
}  // namespace game::testing
