// Every key the game keeps in the settings store, with its kind and meaning:
// the one list code and tests take their key names from. A key added to the
// game is added here first.
//
//   SettingsStore::SetInt(stored::kCurrentCoins.name, coins);
//
// Two entries are families: a list asset's unlocks ("<asset>Unlocked", for
// example "DressesUnlocked") and the saved looks ("SavedLook_<id>").
#pragma once

#include <array>
#include <string_view>

namespace game::stored {

enum class Kind { Int, String };

/// How an entry's name matches a stored key.
enum class Match {
  Exact,   ///< the key is the name
  Suffix,  ///< the key is some name followed by it
  Prefix,  ///< the key is it followed by a number
};

struct StoredKey {
  const char* name;
  Kind kind;
  const char* meaning;
  Match match = Match::Exact;
};

// --- Coins and gifts ---------------------------------------------------------
inline constexpr StoredKey kCurrentCoins{"CurrentCoins", Kind::Int,
                                         "the coin balance; absent: startingCoins, written on the first start"};
inline constexpr StoredKey kCoinsOwed{
    "CoinsOwed", Kind::Int,
    "coins the game owes her: a contest reward decided but not yet paid (paid at the next start)"};
inline constexpr StoredKey kDailyRewardClaimed{
    "DailyRewardClaimed", Kind::String,
    "local date and time of the last daily gift claimed (\"YYYY-MM-DD HH:MM:SS\"); absent: the first-launch gift"};

// --- The player and the ranking -------------------------------------------------
inline constexpr StoredKey kPlayerName{"PlayerName", Kind::String,
                                       "the name she typed; absent: the home scene asks for one"};
inline constexpr StoredKey kGlobalRankings{"GlobalRankings", Kind::String,
                                           "rivals and player with their scores, each \"name:score|\""};
inline constexpr StoredKey kTimeInit{"TimeInit", Kind::String,
                                     "local date and time the rivals' scores were last advanced"};

// --- Unlocks -------------------------------------------------------------------------
inline constexpr StoredKey kListUnlocked{"Unlocked", Kind::String,
                                         "a list asset's unlocked item indices, each followed by \",\" "
                                         "(the asset's name + \"Unlocked\")",
                                         Match::Suffix};
inline constexpr StoredKey kFilter3{"Filter3", Kind::String,
                                    "\"AAA\": photo filter 3 (Sepia) is bought; only presence counts"};
inline constexpr StoredKey kFilter4{"Filter4", Kind::String,
                                    "\"AAAAAAAAA\": photo filter 4 is unlocked by a video; only presence counts"};

// --- The rate prompt -----------------------------------------------------------------
inline constexpr StoredKey kAlreadyRated{"alreadyRated", Kind::Int, "1 once she has answered the rate pop-up"};
inline constexpr StoredKey kAppStartedNumber{"appStartedNumber", Kind::Int,
                                             "home scene visits counted by the rate check"};
inline constexpr StoredKey kRateNoThanks{
    "RateNoThanks", Kind::String, "\"clicked\": the home scene's rate button stays hidden; only presence counts"};

// --- Sound ------------------------------------------------------------------------------
inline constexpr StoredKey kSoundOn{"SoundOn", Kind::Int, "1: sound effects and clicks on; absent: both switches on"};
inline constexpr StoredKey kMusicOn{"MusicOn", Kind::Int, "1: music on; read only when \"SoundOn\" is present"};

// --- Our own ---------------------------------------------------------------------------
inline constexpr StoredKey kMakeUpTutorialShown{"MakeUpTutorialShown", Kind::Int,
                                                "1 after the first makeup visit showed its hint"};
inline constexpr StoredKey kSkinTone{"SkinTone", Kind::Int, "her skin tone, 1 (fair) to 6 (deep); absent: tone 1"};
inline constexpr StoredKey kLanguage{"Language", Kind::String, "the language she picked (\"en\", \"fr\", ...)"};
inline constexpr StoredKey kSavedLook{"SavedLook_", Kind::String,
                                      "a saved look of My looks, by its id (\"SavedLook_\" + id)", Match::Prefix};

inline constexpr std::array kAll{
    &kCurrentCoins,   &kCoinsOwed,    &kDailyRewardClaimed,  &kPlayerName,
    &kGlobalRankings, &kTimeInit,     &kListUnlocked,        &kFilter3,
    &kFilter4,        &kAlreadyRated, &kAppStartedNumber,    &kRateNoThanks,
    &kSoundOn,        &kMusicOn,      &kMakeUpTutorialShown, &kSkinTone,
    &kLanguage,       &kSavedLook,
};

/// The entry of stored key `key` (exact names first, then the families);
/// null for a key the game does not keep.
inline const StoredKey* Find(std::string_view key) {
  for (const StoredKey* k : kAll)
    if (k->match == Match::Exact && key == k->name) return k;
  for (const StoredKey* k : kAll) {
    const std::string_view name = k->name;
    if (key.size() <= name.size()) continue;
    if (k->match == Match::Suffix && key.substr(key.size() - name.size()) == name) return k;
    if (k->match == Match::Prefix && key.substr(0, name.size()) == name &&
        key.find_first_not_of("0123456789", name.size()) == std::string_view::npos)
      return k;
  }
  return nullptr;
}

}  // namespace game::stored
