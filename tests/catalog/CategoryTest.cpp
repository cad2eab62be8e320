/*
 * Checks how unlocked items travel between a category and the settings store, and how category
 * lists are read from JSON. The store tests share a fixture with an open temporary store and a
 * list of five locked items; saving turns the lock flags into a text of indices, and loading turns
 * such a text back into open locks. The catalog tests load the game's own lists and then
 * deliberately broken ones, whose errors must say what is wrong and where.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalog/CatalogLoader.h"
#include "catalog/Category.h"
#include "catalog/Outfit.h"
#include "catalog/UnlockedIndices.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempStore.h"

namespace game {
namespace {

using eng::SettingsStore;

class StoredUnlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    ASSERT_TRUE(store.Open("catalog"));
    // The list's name forms the settings key: Dresses is stored under DressesUnlocked.
    list.name = "Dresses";
    for (int i = 0; i < 5; ++i) {
      auto item = std::make_shared<DressUpItem>();
      item->indexOfMesh = i;
      item->Locked = true;
      list.items.push_back(item);
    }
  }
  void TearDown() override { store.Close(); }
  std::vector<bool> LockedFlags() const {
    std::vector<bool> v;
    for (auto& i : list.items) v.push_back(i->Locked);
    return v;
  }
  testsupport::TempStore store;
  Category list;
};

TEST_F(StoredUnlocks, SaveWritesEveryUnlockedIndexWithATrailingComma) {
  list.items[0]->Locked = false;  // authored unlocked items are listed too
  list.items[2]->Locked = false;
  list.items[3]->Locked = false;
  list.SaveUnlocked();
  EXPECT_EQ(SettingsStore::GetString("DressesUnlocked"), "0,2,3,");
  // With everything locked again the key stays and holds an empty text, so saving overwrites the
  // old indices instead of leaving them behind.
  for (auto& i : list.items) i->Locked = true;
  list.SaveUnlocked();
  EXPECT_TRUE(SettingsStore::HasKey("DressesUnlocked"));
  EXPECT_EQ(SettingsStore::GetString("DressesUnlocked"), "");
}

TEST_F(StoredUnlocks, LoadReadsEveryRunOfDigitsAndNeverLocks) {
  struct Case {
    const char* stored;
    std::vector<bool> locked;
  };
  const Case cases[] = {
      {"0,2,3,", {false, true, false, false, true}},
      {"3;5", {true, true, true, false, true}},   // 5 is not in the list
      {"3,4", {true, true, true, false, false}},  // no trailing comma
      {"", {true, true, true, true, true}},
      {"x1yy 4!", {true, false, true, true, false}},        // garbage only separates
      {"99999999999,1,", {true, false, true, true, true}},  // too big for int32: skipped
  };
  for (const auto& c : cases) {
    // Loading only opens locks, so without this reset the items opened by one case would still be
    // open in the next.
    for (auto& i : list.items) i->Locked = true;
    SettingsStore::SetString("DressesUnlocked", c.stored);
    list.LoadUnlocked();
    EXPECT_EQ(LockedFlags(), c.locked) << '"' << c.stored << '"';
  }
  // The stored text names only item 0; item 1 must stay open although the text leaves it out.
  list.items[1]->Locked = false;  // unlocked in the asset already
  SettingsStore::SetString("DressesUnlocked", "0,");
  list.LoadUnlocked();
  EXPECT_FALSE(list.items[1]->Locked);
}

// Nothing is stored here, so loading must change no flag: item 1 stays open and the others locked.
TEST_F(StoredUnlocks, AbsentKeyLeavesAuthoredLocks) {
  list.items[1]->Locked = false;
  list.LoadUnlocked();
  EXPECT_EQ(LockedFlags(), (std::vector<bool>{true, false, true, true, true}));
}

// The largest 32-bit value is kept, while the number one above it is dropped rather than cut down
// to the limit.
TEST(UnlockedIndicesText, ParsesIndexAtInt32Limit) {
  EXPECT_EQ(ParseUnlockedIndices("2147483647,2147483648,"), (std::vector<int>{2147483647}));
}

TEST(OutfitRecord, EmptyOutfitIsADressWithNothingChosen) {
  Outfit o;
  EXPECT_EQ(o.type, OutfitType::Dress);
  EXPECT_FALSE(o.dress || o.shoes || o.skirt || o.pants || o.shirt);
  // Categories are numbered from 1, and the last number is included.
  for (int n = 1; n <= kMakeUpCategories; ++n) EXPECT_EQ(o.categoryData(n), nullptr);
  EXPECT_EQ(Outfit(OutfitType::SkirtAndShirt).type, OutfitType::SkirtAndShirt);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The first three items of each list follow one pattern: free, then locked for coins, then locked
// for a video.
TEST(CatalogFiles, EveryListLoadsWithUniqueNamesAndTheAuthoredLockRules) {
  const char* lists[] = {"Dresses",  "Pants",     "Skirts",    "Shirts",    "Shoes",     "Hair",     "MakeUp_1",
                         "MakeUp_2", "MakeUp_3",  "MakeUp_4",  "MakeUp_5",  "MakeUp_6",  "MakeUp_7", "MakeUp_8",
                         "MakeUp_9", "MakeUp_10", "MakeUp_11", "MakeUp_12", "MakeUp_13", "MakeUp_14"};
  for (const char* name : lists) {
    auto list = LoadCategoryFile(std::string(MAKEOVER_ASSETS_DIR) + "/catalog/" + name + ".json", name);
    // An assertion that ends the test, because the checks below index items 0 to 2.
    ASSERT_GE(list->items.size(), 3u) << name;
    EXPECT_FALSE(list->items[0]->Locked) << name;
    EXPECT_TRUE(list->items[1]->Locked && list->items[1]->lockType == LockType::Coins) << name;
    EXPECT_TRUE(list->items[2]->Locked && list->items[2]->lockType == LockType::Video) << name;
    // True only when the name starts with the prefix; the price of 100 is required of the make-up
    // lists alone.
    if (std::string(name).rfind("MakeUp_", 0) == 0) {
      EXPECT_EQ(list->items[1]->coins, 100) << name;
    }
    int defaults = 0;
    for (auto& i : list->items) defaults += i->isDefault ? 1 : 0;
    // These three lists must mark exactly one item as the default; for the others the count is not
    // checked.
    if (std::string(name) == "Dresses" || std::string(name) == "Shirts" || std::string(name) == "Pants") {
      EXPECT_EQ(defaults, 1) << name;
    }
  }
}

TEST(CatalogFiles, BrokenFileNamesTheFileAndTheEntry) {
  auto dir = std::filesystem::temp_directory_path() / "catalog-broken";
  std::filesystem::create_directories(dir);
  // Returns the full path, which the error message must contain along with the reason.
  auto write = [&](const char* file, const char* text) {
    std::ofstream(dir / file) << text;
    return (dir / file).string();
  };
  struct Case {
    const char* file;
    const char* text;
    const char* mustMention;
  };
  // Entries are counted from 0 in the messages: in b.json the second entry lacks its index and is
  // reported as item 1.
  const Case cases[] = {
      {"a.json", "{ not json", "not valid JSON"},
      {"b.json", R"({"items": [{"indexOfMesh": 0, "icon": "x"}, {"icon": "y"}]})", "item 1: missing \"indexOfMesh\""},
      {"c.json", R"({"items": []})", "no items"},
      {"d.json", R"({"list": []})", "no \"items\""},
  };
  for (const auto& c : cases) {
    std::string path = write(c.file, c.text);
    try {
      LoadCategoryFile(path, "X");
      // Reached only if the load did not throw, so a broken file that is accepted fails the test.
      ADD_FAILURE() << c.file << " loaded";
    } catch (const CatalogError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
    }
  }
  // A file that does not exist is reported with the same exception type as one with bad content.
  EXPECT_THROW(LoadCategoryFile((dir / "missing.json").string(), "X"), CatalogError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
