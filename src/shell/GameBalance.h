// The coin balance and the authored economy, kept across scenes. The stored
// "CurrentCoins" follows every change at once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class CurrencyHolder;

/// The authored economy (assets/config/economy.json).
struct Economy {
  int32_t startingCoins = 0;
  int32_t videoRewardCoins = 0;
  int32_t firstPlaceReward = 0;
  int32_t secondPlaceReward = 0;
  int32_t thirdPlaceReward = 0;
  int32_t hireStylistPrice = 0;
};

class GameBalance : public eng::Component {
 public:
  GameBalance() = default;
  explicit GameBalance(const Economy& e);

  // Authored, read-only at run time.
  int32_t startingCoins = 0;
  int32_t videoRewardCoins = 0;
  int32_t firstPlaceReward = 0;
  int32_t secondPlaceReward = 0;
  int32_t thirdPlaceReward = 0;
  int32_t hireStylistPrice = 0;

  /// The live instance (null until the first one is created).
  static GameBalance* Instance() { return instance_.Get(); }
  static int32_t currentCoins;
  /// Every coin counter that registered itself; dead entries are dropped on
  /// the next update.
  static std::vector<eng::Ref<CurrencyHolder>> holders;

  void Awake() override;
  void Start() override;

  /// Adds coins, stores and flushes, refreshes the counters, plays the coins sound.
  void AddCoins(int32_t amount);
  /// False (nothing changes) when the balance is short; otherwise spends,
  /// stores, flushes, refreshes the counters.
  bool SpendCoins(int32_t amount);
  void SaveCurrentCoins();
  void UpdateHolders();

 private:
  static eng::Ref<GameBalance> instance_;
};

}  // namespace game
