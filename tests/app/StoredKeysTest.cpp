// The stored-key table against what the game really keeps: played games
// (the whole game, the rate prompt, the sound switches, the skin tones, the
// stickers, a coin unlock, the salons' marks) store only keys the table
// lists, each with the kind it gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Harness.h"
#include "base/StoredKeys.h"
#include "platform/settings/SettingsStore.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using game::stored::Kind;

int Makeover(std::vector<std::string> args) {
  args.insert(args.begin(), "makeover");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = app::Run(static_cast<int>(args.size()), argv.data());
  ::testing::internal::GetCapturedStdout();
  ::testing::internal::GetCapturedStderr();
  return status;
}

TEST(StoredKeys, FamiliesAndNamesAreFoundAndOthersAreNot) {
  using namespace game::stored;
  EXPECT_EQ(Find("CurrentCoins"), &kCurrentCoins);
  EXPECT_EQ(Find("DressesUnlocked"), &kListUnlocked);
  EXPECT_EQ(Find("SavedLook_12"), &kSavedLook);
  for (const char* unknown : {"Unlocked", "SavedLook_", "SavedLook_1x", "currentCoins", "Coins"})
    EXPECT_EQ(Find(unknown), nullptr) << unknown;
  std::set<std::string> names;
  for (const StoredKey* k : kAll) EXPECT_TRUE(names.insert(k->name).second) << k->name << " twice";
}

TEST(StoredKeys, PlayedGamesStoreOnlyTheKeysOfTheTableWithTheirKinds) {
  const std::string scripts = std::string(MAKEOVER_ASSETS_DIR) + "/../tests/scripts/";
  std::set<std::string> seen;
  for (const char* script : {"whole-game.txt", "home-rate-decline.txt", "sound-switches.txt", "skin-tone-deep.txt",
                             "photo-filter-stickers.txt", "makeup-unlock-coins.txt", "marks-follow-the-look.txt"}) {
    SCOPED_TRACE(script);
    const fs::path data = fs::temp_directory_path() / ("makeover-keys-" + std::to_string(::getpid()));
    fs::remove_all(data);
    ASSERT_EQ(Makeover({"--script", scripts + script, "--data-dir", data.string()}), 0);
    HarnessOptions o;
    o.dataDir = data.string();
    {
      Harness h(o);
      ASSERT_TRUE(h.EnsureStore().ok());
      for (const auto& e : eng::SettingsStore::All()) {
        const game::stored::StoredKey* k = game::stored::Find(e.key);
        if (!k) {
          ADD_FAILURE() << "\"" << e.key << "\" is stored but not in base/StoredKeys.h";
          continue;
        }
        seen.insert(k->name);
        EXPECT_EQ(e.kind == eng::SettingsStore::Entry::Int, k->kind == Kind::Int) << e.key;
      }
    }
    fs::remove_all(data);
  }
  // The runs reach most of the table (not the filters, the language pick or
  // a saved look).
  for (const auto* k : {&game::stored::kCurrentCoins, &game::stored::kPlayerName, &game::stored::kListUnlocked,
                        &game::stored::kSoundOn, &game::stored::kSkinTone, &game::stored::kGlobalRankings})
    EXPECT_TRUE(seen.count(k->name)) << k->name << " was never stored";
}

}  // namespace
}  // namespace app
