/*
 * Keeps the coin balance in shared state and writes each change to the settings store. Awake
 * settles which instance counts and sets its economy before Start reads the balance, since a
 * missing or unreadable one falls back to startingCoins. AddCoins and SpendCoins then change the
 * number, save it and refresh the counters, in that order.
 */
#include "shell/GameBalance.h"

#include <climits>
#include <cstdlib>

#include "base/Saturating.h"
#include "base/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"
#include "platform/settings/SettingsStore.h"
#include "shell/CurrencyHolder.h"
#include "shell/SoundManager.h"

namespace game {

using eng::SettingsStore;

namespace {
const char* kCoinsKey = stored::kCurrentCoins.name;
const char* kOwedKey = stored::kCoinsOwed.name;
}  // namespace

void GameBalance::Awake() {
  if (Instance() && Instance() != this) {
    eng::GameObject::Destroy(gameObject());  // a second copy has no effect
    return;
  }
  SharedPart<Shared>().instance = this;
  if (authored_) SetGameEconomy(*authored_);
  eng::GameObject::DontDestroyOnLoad(gameObject());
  // Lets play-testing scripts read the balance ("expect coins N").
  eng::Probes::Current().SetReader("coins", [] { return std::to_string(currentCoins()); });
}

void GameBalance::Start() {
  // Keeps a duplicate from reading the balance again or paying the debt.
  if (Instance() != this) return;
  ReadCoins();
  if (SettingsStore::HasKey(kOwedKey)) {
    const int32_t paid = PayCoinsOwed();
    eng::Log::Info("GameBalance: paid the " + std::to_string(paid) + " coins the last game owed");
  }
}

void GameBalance::ReadCoins() {
  if (!SettingsStore::HasKey(kCoinsKey)) {
    currentCoins() = economy().startingCoins;
    SaveCurrentCoins();
    return;
  }
  // The fallback "\x01" marks a value that is not text, which is then read as an integer at the
  // end.
  std::string asText = SettingsStore::GetString(kCoinsKey, "\x01");
  if (asText != "\x01") {
    // Stored as text: a number in it still counts, anything else gives the
    // authored stock again.
    char* end = nullptr;
    long long parsed = std::strtoll(asText.c_str(), &end, 10);
    // The whole text must be a number within 32 bits: "250" counts, while "250 coins" and
    // "3000000000" give startingCoins.
    bool numeric = !asText.empty() && end && *end == '\0' && parsed >= INT32_MIN && parsed <= INT32_MAX;
    currentCoins() = numeric ? static_cast<int32_t>(parsed) : economy().startingCoins;
    eng::Log::Warning("Stored CurrentCoins was text (\"" + asText + "\"); the balance is " +
                      std::to_string(currentCoins()));
    SaveCurrentCoins();
    return;
  }
  currentCoins() = SettingsStore::GetInt(kCoinsKey);
}

void GameBalance::AddCoins(int32_t amount) {
  currentCoins() = SaturatingAdd(currentCoins(), amount);
  SaveCurrentCoins();
  UpdateHolders();
  if (auto* sm = SoundManager::Instance()) sm->Play_CoinsSound();
}

bool GameBalance::SpendCoins(int32_t amount) {
  if (currentCoins() < amount) return false;
  // Widened before negating, because the negative of INT32_MIN does not fit in 32 bits.
  currentCoins() = SaturatingAdd(currentCoins(), -int64_t{amount});
  SaveCurrentCoins();
  UpdateHolders();
  return true;
}

void GameBalance::SaveCurrentCoins() {
  SettingsStore::SetInt(kCoinsKey, currentCoins());
  SettingsStore::Save();
}

void GameBalance::OweCoins(int32_t amount) {
  SettingsStore::SetInt(kOwedKey, SaturatingAdd(SettingsStore::GetInt(kOwedKey), amount));
  SettingsStore::Save();
}

int32_t GameBalance::PayCoinsOwed() {
  if (!SettingsStore::HasKey(kOwedKey)) return 0;
  const int32_t owed = SettingsStore::GetInt(kOwedKey);
  // Open until the return, so it spans both the deleted debt and the save inside AddCoins.
  SettingsStore::Batch paid;
  SettingsStore::DeleteKey(kOwedKey);
  AddCoins(owed);
  return owed;
}

void GameBalance::UpdateHolders() {
  // The index advances only past live entries: when a dead one at 1 is erased, its successor moves
  // to 1 and is visited next.
  for (size_t i = 0; i < holders().size();) {
    CurrencyHolder* h = holders()[i].Get();
    if (!h) {
      holders().erase(holders().begin() + static_cast<long>(i));
      continue;
    }
    h->UpdateHolder();
    ++i;
  }
}

}  // namespace game
