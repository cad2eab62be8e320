// The coin balance and the authored economy, kept across scenes. The stored
// "CurrentCoins" follows every change at once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/SharedState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/Economy.h"

namespace game {

class CurrencyHolder;

class GameBalance : public eng::Component {
 public:
  /// Pays and charges by the game's economy (GameEconomy(), read from
  /// config/economy.json).
  GameBalance() = default;
  /// Makes `e` the game's economy when this becomes the instance (tests and
  /// hand-made scenes).
  explicit GameBalance(const Economy& e) : authored_(e) {}

  /// The authored prices and rewards (the game's one economy).
  const Economy& economy() const { return GameEconomy(); }

  /// The balance and its counters, kept across scene loads (one per engine:
  /// SharedState).
  struct Shared {
    int32_t currentCoins = 0;
    std::vector<eng::Ref<CurrencyHolder>> holders;
    eng::Ref<GameBalance> instance;
  };
  /// The live instance (null until the first one is created).
  static GameBalance* Instance() { return SharedPart<Shared>().instance.Get(); }
  static int32_t& currentCoins() { return SharedPart<Shared>().currentCoins; }
  /// Every coin counter that registered itself; dead entries are dropped on
  /// the next update.
  static std::vector<eng::Ref<CurrencyHolder>>& holders() { return SharedPart<Shared>().holders; }

  void Awake() override;
  /// Reads the balance ("CurrentCoins", the authored stock when none is
  /// stored), then pays what a game that ended too early still owed.
  void Start() override;

  /// Adds coins, stores and flushes, refreshes the counters, plays the coins
  /// sound. The balance stops at the ends of the 32-bit range.
  void AddCoins(int32_t amount);
  /// False (nothing changes) when the balance is short; otherwise spends,
  /// stores, flushes, refreshes the counters. The balance stops at the ends
  /// of the 32-bit range (a negative price adds).
  bool SpendCoins(int32_t amount);
  void SaveCurrentCoins();
  void UpdateHolders();

  /// Stores that the game owes the player `amount` coins ("CoinsOwed"): a
  /// reward decided before it is shown (the contest's, paid on screen 2 s
  /// later). The debt joins the caller's Batch and flushes with it, so a
  /// crash between the decision and the pay loses nothing: Start() pays it
  /// at the next launch. Debts add up, within the 32-bit range.
  static void OweCoins(int32_t amount);
  /// Pays every coin owed, once: the coins and the end of the debt reach
  /// storage in one flush; refreshes the counters and plays the coins sound
  /// like AddCoins(). Returns the coins paid (0 when nothing was owed).
  int32_t PayCoinsOwed();

 private:
  void ReadCoins();
  std::optional<Economy> authored_;
};

}  // namespace game
