// The typed economy: the authored file read whole, a broken file named with
// its entry, one economy per engine, and texts that follow its values.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/assets/AssetError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/Economy.h"

namespace game {
namespace {

// Load() without a path reads the authored file, so these expected values mirror it. A deliberate
// change to an authored price or reward has to be made here as well.
TEST(Economy, TheAuthoredFileIsReadWhole) {
  const Economy e = Economy::Load();
  EXPECT_EQ(e.startingCoins, 300);
  EXPECT_EQ(e.videoRewardCoins, 200);
  EXPECT_EQ(e.firstPlaceReward, 250);
  EXPECT_EQ(e.secondPlaceReward, 150);
  EXPECT_EQ(e.thirdPlaceReward, 75);
  EXPECT_EQ(e.hireStylistPrice, 400);
  EXPECT_EQ(e.filterPrice, 200);
  EXPECT_EQ(e.dailyGift.firstStartReward, 200);
  EXPECT_EQ(e.dailyGift.possibleRewards, (std::vector<int32_t>{50, 100, 150}));
  EXPECT_FLOAT_EQ(e.splashSeconds, 2.0f);
}

TEST(Economy, AMissingOrMistypedEntryNamesTheFileAndTheEntry) {
  // The process id in the directory name keeps test processes running side by side from
  // overwriting each other's broken copy.
  const auto dir = std::filesystem::temp_directory_path() / ("makeover-economy-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string full;
  {
    std::ifstream in(std::string(MAKEOVER_ASSETS_DIR) + "/config/economy.json");
    full.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    std::string from, to, entry;
  };
  // The first case cuts the entry out together with its comma, so the rest still parses and only
  // the key is absent. The second keeps the key but gives it text instead of a number. Each search
  // string has to match the authored file's spelling and spacing exactly.
  const Case cases[] = {{"\"filterPrice\": 200,", "", "\"filterPrice\""},
                        {"\"firstStartReward\": 200", "\"firstStartReward\": \"many\"", "\"firstStartReward\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string text = full;
    const size_t at = text.find(c.from);
    // An authored value that has changed stops the test here; replace() at npos would throw
    // instead.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    const std::string path = (dir / "economy.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Load() opens the path.
    std::ofstream(path) << text;
    try {
      Economy::Load(path);
      ADD_FAILURE() << "no error";
    } catch (const eng::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.entry), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Economy, EachEngineHoldsItsOwnAndTheNoCoinsTextFollowsTheVideosCoins) {
  eng::Log::SetEcho(false);
  {
    eng::Engine engine;
    engine.RegisterScene("Empty", [](eng::Scene&) {});
    ASSERT_TRUE(engine.Boot("Empty"));
    EXPECT_EQ(NotEnoughCoinsMessage(), "Not enough coins. Watch video ad to get 200 coins?");
    // This is a copy, so raising the reward to 350 changes nothing in the game until
    // SetGameEconomy() hands it back.
    Economy generous = GameEconomy();
    generous.videoRewardCoins = 350;
    SetGameEconomy(generous);
    EXPECT_EQ(NotEnoughCoinsMessage(), "Not enough coins. Watch video ad to get 350 coins?");
  }
  // The first engine is destroyed at the end of the block above, so the 350 set there must not
  // reach this one.
  eng::Engine next;
  next.RegisterScene("Empty", [](eng::Scene&) {});
  ASSERT_TRUE(next.Boot("Empty"));
  EXPECT_EQ(GameEconomy().videoRewardCoins, 200);  // a new game reads the authored file again
}

}  // namespace
}  // namespace game
