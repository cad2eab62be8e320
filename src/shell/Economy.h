// The authored economy (assets/config/economy.json) as one typed record:
// prices, rewards and the daily gift. It is read once per run of the game
// and held by the engine; code and texts take their numbers from it.
//
//   const Economy& e = GameEconomy();
//   "Watch video ad to get " + std::to_string(e.videoRewardCoins) + " coins?"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// The daily gift: the first launch's coins, and the boxes' possible coins.
struct DailyGift {
  int32_t firstStartReward = 0;
  std::vector<int32_t> possibleRewards;
};

struct Economy {
  int32_t startingCoins = 0;
  /// Coins for one watched video in every coins-for-a-video offer.
  int32_t videoRewardCoins = 0;
  int32_t firstPlaceReward = 0;
  int32_t secondPlaceReward = 0;
  int32_t thirdPlaceReward = 0;
  int32_t hireStylistPrice = 0;
  /// The Sepia photo filter's price, bought once.
  int32_t filterPrice = 0;
  DailyGift dailyGift;
  /// How long the splash scene shows before the home scene, seconds.
  float splashSeconds = 2;

  /// Reads the economy file `path` (relative to the assets folder).
  /// Throws eng::AssetError naming the file and the entry when an entry is
  /// missing or of the wrong type.
  static Economy Load(const std::string& path = "config/economy.json");
};

/// The economy of the running game: loaded on first use and kept by the
/// engine for its life (a new engine reads it anew).
const Economy& GameEconomy();
/// Makes `economy` the running game's (tests and hand-made scenes).
void SetGameEconomy(const Economy& economy);

/// The not-enough-coins dialog's message, with the video's coins.
std::string NotEnoughCoinsMessage();

}  // namespace game
