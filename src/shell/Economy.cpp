/*
 * Turns the economy JSON into a typed record and keeps one copy in the shared state. Load takes
 * each value through Entry, which throws on a bad one; GameEconomy calls Load only if
 * SetGameEconomy has not filled the slot before.
 */
#include "shell/Economy.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "base/SharedState.h"
#include "platform/assets/AssetError.h"
#include "platform/assets/Assets.h"
#include "platform/i18n/Translations.h"

namespace game {

namespace {

struct EconomyState {
  std::optional<Economy> economy;
};

// A value that is not an object contains no keys, so a "dailyGift" of 5 is reported as a missing
// "firstStartReward".
template <class T>
T Entry(const nlohmann::json& j, const char* key, const std::string& path) {
  if (!j.contains(key)) throw eng::AssetError(path, std::string("missing \"") + key + "\"");
  try {
    return j.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw eng::AssetError(path, std::string("\"") + key + "\" has the wrong type");
  }
}

}  // namespace

Economy Economy::Load(const std::string& path) {
  const nlohmann::json j = eng::Assets::LoadJson(path);
  Economy e;
  e.startingCoins = Entry<int32_t>(j, "startingCoins", path);
  e.videoRewardCoins = Entry<int32_t>(j, "videoRewardCoins", path);
  e.firstPlaceReward = Entry<int32_t>(j, "firstPlaceReward", path);
  e.secondPlaceReward = Entry<int32_t>(j, "secondPlaceReward", path);
  e.thirdPlaceReward = Entry<int32_t>(j, "thirdPlaceReward", path);
  e.hireStylistPrice = Entry<int32_t>(j, "hireStylistPrice", path);
  e.filterPrice = Entry<int32_t>(j, "filterPrice", path);
  const auto gift = Entry<nlohmann::json>(j, "dailyGift", path);
  e.dailyGift.firstStartReward = Entry<int32_t>(gift, "firstStartReward", path);
  e.dailyGift.possibleRewards = Entry<std::vector<int32_t>>(gift, "possibleRewards", path);
  e.splashSeconds = Entry<float>(j, "splashSeconds", path);
  return e;
}

// If Load throws, the slot stays empty and the next call tries again.
const Economy& GameEconomy() {
  auto& state = SharedPart<EconomyState>();
  if (!state.economy) state.economy = Economy::Load();
  return *state.economy;
}

// Once an economy is held, this assigns into the same object, so references from GameEconomy() see
// the new numbers.
void SetGameEconomy(const Economy& economy) { SharedPart<EconomyState>().economy = economy; }

std::string NotEnoughCoinsMessage() {
  return eng::FormatText(eng::Tr("Not enough coins. Watch video ad to get {0} coins?"),
                         {std::to_string(GameEconomy().videoRewardCoins)});
}

}  // namespace game
