/*
 * Tests the ranking's stored text form and the GlobalRanking component that loads, seeds, grows
 * and saves it. The RankingText tests call FormatRanking and ParseRanking directly. The fixture
 * tests first put settings in the store, then call CreateRanking, and read the outcome back
 * through GlobalRanking::entries(), the log and the settings. A ranking takes in its settings when
 * it is created, so a test that wants other settings writes them and creates another ranking.
 * Random gains are checked by divisor and range, not by exact value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/SettingsStore.h"
#include "ranking/GlobalRanking.h"
#include "ranking/RankingText.h"
#include "ranking/TextResource.h"
#include "support/TempStore.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;

// The clock stands at this moment in the fixture tests, so a TimeInit built with
// kNow.AddSeconds(-n) means exactly n seconds away, and a rewritten TimeInit can be compared as
// text.
const eng::DateTime kNow = eng::DateTime::FromCivil(2024, 3, 10, 12, 0, 0);

// A fresh engine (with a fresh ranking), settings store, clock and random
// source.
class RankingTest : public ::testing::Test {
 protected:
  // The store is opened first, since a ranking needs it for loading and saving. Clock and random
  // state are set after Boot but before a test can call CreateRanking, so the ranking sees kNow
  // and the seeded random source.
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    ASSERT_TRUE(store.Open("contest"));
    dir = store.dir();
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("Empty", [](eng::Scene&) {});
    engine->Boot("Empty");
    eng::Clock::Set(kNow);
    eng::Random::InitState(7);
  }
  // The engine goes first, so its objects are destroyed while the store is still open and the
  // clock still fixed. The system clock is restored because Clock is shared by the whole test
  // process.
  void TearDown() override {
    engine.reset();
    eng::Clock::UseSystemTime();
    store.Close();
  }
  // A second call in the same test plays the next start of the game: the settings stay as they are
  // and entries() shows what the new ranking loaded.
  GlobalRanking* CreateRanking() { return eng::GameObject::Create("GlobalRanking")->AddComponent<GlobalRanking>(); }
  /// An assets folder holding only names/imena.txt with `text`.
  void UseNamesResource(const std::string& text) {
    fs::create_directories(dir / "assets" / "names");
    // Binary mode keeps "\r\n" in the test text byte for byte on every platform. The temporary
    // stream closes at the end of this statement, so the file is complete before the resource
    // folder is switched.
    std::ofstream(dir / "assets" / "names" / "imena.txt", std::ios::binary) << text;
    engine->Service<TextResource>().SetAssetsDir((dir / "assets").string());
  }
  // Two entries with one name collapse into the later one, so tests that rely on this map compare
  // its size with the expected count first. Tests with duplicate names index entries() instead.
  static std::map<std::string, int32_t> ByName() {
    std::map<std::string, int32_t> m;
    for (auto& e : GlobalRanking::entries()) m[e.name] = e.score;
    return m;
  }
  // Equal neighbours and an empty list count as sorted, because is_sorted fails only where a later
  // entry ranks before an earlier one.
  static bool Sorted() {
    return std::is_sorted(GlobalRanking::entries().begin(), GlobalRanking::entries().end(),
                          [](const NameAndScore& a, const NameAndScore& b) { return a.RanksBefore(b); });
  }

  testsupport::TempStore store;
  fs::path dir;
  std::unique_ptr<eng::Engine> engine;
};

// --- The stored text form -------------------------------------------------------

TEST(RankingText, WritesEveryEntryInListOrderWithATrailingBar) {
  EXPECT_EQ(FormatRanking({{"A", 120}, {"B", 45}}), "A:120|B:45|");
  EXPECT_EQ(FormatRanking({}), "");
  EXPECT_EQ(FormatRanking({{"Neg", -3}}), "Neg:-3|");
}

TEST(RankingText, ReadsGoodPartsAndSkipsDamagedOnesWithALogLine) {
  eng::Log::SetEcho(false);
  struct Case {
    const char* stored;
    std::vector<NameAndScore> expected;
    int warnings;
  };
  // Empty parts between bars pass silently, so "|||" gives no entry and no warning, while a
  // rejected part costs one log line. Spaces around the number are accepted: " 7 " reads as 7.
  const Case cases[] = {
      {"A:120|B:45|", {{"A", 120}, {"B", 45}}, 0},
      {"A:120||B:45", {{"A", 120}, {"B", 45}}, 0},  // empty part, no final bar
      {"A120|B:45|", {{"B", 45}}, 1},               // no ":"
      {"A:12x|B:|C: 7 |", {{"C", 7}}, 2},           // not a whole number; empty score
      {"A:99999999999|B:-5|", {{"B", -5}}, 1},      // beyond 32 bits
      {":3|%3:4|", {{"%3", 4}}, 1},                 // an empty name is no entry
      {"|||", {}, 0},
  };
  for (const auto& c : cases) {
    // The log count adds up over the loop, so it must start from zero for each case.
    eng::Log::ClearCaptured();
    EXPECT_EQ(ParseRanking(c.stored), c.expected) << c.stored;
    EXPECT_EQ(eng::Log::Count("GlobalRankings: skipped a damaged entry"), c.warnings) << c.stored;
  }
}

TEST(RankingText, NamesWithSeparatorsAreEscapedAndReadBack) {
  // "%3A" looks like an escape already. Its percent sign has to be escaped too, or it would read
  // back as ":".
  const std::vector<NameAndScore> tricky = {{"Ana:Maria", 5}, {"x|y", 6}, {"100%", 7}, {"%3A", 8}, {"%", 9}};
  const std::string text = FormatRanking(tricky);
  // The plain rule still splits it: one part per entry, one ":" per part.
  EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 5);
  // Five entries give five colons. Left unescaped, "Ana:Maria" would add a sixth, just as "x|y"
  // would add a sixth bar above.
  EXPECT_EQ(std::count(text.begin(), text.end(), ':'), 5);
  EXPECT_EQ(ParseRanking(text), tricky);
  // Values written without escapes read as they always did.
  EXPECT_EQ(ParseRanking("50%:3|%zz:4|"), (std::vector<NameAndScore>{{"50%", 3}, {"%zz", 4}}));
}

// --- Creation: seeding and time growth ---------------------------------------------

TEST_F(RankingTest, FirstRunSeedsFromTheNamesSortsStoresAndWritesTimeInit) {
  auto* ranking = CreateRanking();
  EXPECT_EQ(GlobalRanking::Instance(), ranking);
  EXPECT_EQ(SettingsStore::GetString("TimeInit"), kNow.ToString());

  // The expected names come from the same resource the ranking seeds from, so the list can grow
  // without a change here; only the lower bound of 50 is fixed.
  auto text = TextResource::Load("imena");
  ASSERT_TRUE(text);
  std::vector<std::string> names;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  ASSERT_GE(names.size(), 50u);

  ASSERT_EQ(GlobalRanking::entries().size(), names.size());
  EXPECT_TRUE(Sorted());
  auto scores = ByName();
  ASSERT_EQ(scores.size(), names.size()) << "rival names are unique";
  for (size_t i = 0; i < names.size(); ++i) {
    // A seeded score is the name's place in the list, counted from 1, times a random factor from
    // 10 to 59. The third name, for example, gets a multiple of 3 between 30 and 177.
    int32_t s = scores[names[i]];
    int32_t n = static_cast<int32_t>(i + 1);
    EXPECT_EQ(s % n, 0) << names[i];
    EXPECT_GE(s / n, 10) << names[i];
    EXPECT_LE(s / n, 59) << names[i];
  }
  EXPECT_EQ(SettingsStore::GetString("GlobalRankings"), FormatRanking(GlobalRanking::entries()));
}

TEST_F(RankingTest, SeedingLeavesOutEmptyAndBlankLines) {
  UseNamesResource("Ana\r\n\r\n   \r\nBo\n\t\nCy");
  CreateRanking();
  auto scores = ByName();
  // Bo is the second name kept and Cy the third, hence the divisors 2 and 3 and Cy's minimum of 3
  // * 10 = 30. The size is checked first because operator[] would add a missing name with 0.
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores["Bo"] % 2, 0);
  EXPECT_EQ(scores["Cy"] % 3, 0);
  EXPECT_GE(scores["Cy"], 30);
}

TEST_F(RankingTest, AMissingNamesResourceIsAClearErrorAndSeedsAgainNextStart) {
  fs::create_directories(dir / "empty-assets");
  engine->Service<TextResource>().SetAssetsDir((dir / "empty-assets").string());
  CreateRanking();
  EXPECT_TRUE(GlobalRanking::entries().empty());
  EXPECT_TRUE(eng::Log::Contains("imena.txt"));
  EXPECT_TRUE(eng::Log::Contains("no rivals without the names resource"));
  // The failed start must not store a ranking that would pass for a real one; the second
  // CreateRanking below then seeds from the new folder.
  EXPECT_EQ(SettingsStore::GetString("GlobalRankings"), "");

  UseNamesResource("Ana\nBo\n");
  CreateRanking();
  EXPECT_EQ(GlobalRanking::entries().size(), 2u);
}

TEST_F(RankingTest, RivalsGrowByWholeDaysAwayAndTimeInitMovesToNow) {
  struct Case {
    const char* what;
    std::string timeInit;
    int32_t multiplier;
  };
  // The multiplier is the number of whole days away: 2.5 days are 216000 seconds, which hold 86400
  // twice, and 20 hours hold it zero times. A TimeInit that cannot be read counts as no time away.
  const Case cases[] = {
      {"2.5 days", kNow.AddSeconds(-(2 * 86400 + 43200)).ToString(), 2},
      {"20 hours", kNow.AddSeconds(-20 * 3600).ToString(), 0},
      {"unreadable", "last tuesday", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All three settings are written again in each pass, because creating a ranking changes the
    // stored scores and TimeInit.
    SettingsStore::SetString("GlobalRankings", "Ana:500|Me:40|Bo:300|Cy:10|");
    SettingsStore::SetString("PlayerName", "Me");
    SettingsStore::SetString("TimeInit", c.timeInit);
    CreateRanking();

    EXPECT_EQ(SettingsStore::GetString("TimeInit"), kNow.ToString());
    auto scores = ByName();
    EXPECT_EQ(scores["Me"], 40);
    const std::map<std::string, int32_t> before = {{"Ana", 500}, {"Bo", 300}, {"Cy", 10}};
    for (auto& [name, old] : before) {
      int32_t gain = scores[name] - old;
      if (c.multiplier == 0) {
        EXPECT_EQ(gain, 0) << name;
      } else {
        // The gain is the multiplier times a random number from 1 to 99, so two days away give an
        // even gain from 2 to 198.
        EXPECT_EQ(gain % c.multiplier, 0) << name;
        EXPECT_GE(gain, c.multiplier * 1) << name;
        EXPECT_LE(gain, c.multiplier * 99) << name;
      }
    }
    std::map<std::string, int32_t> stored;
    for (auto& e : ParseRanking(SettingsStore::GetString("GlobalRankings"))) stored[e.name] = e.score;
    EXPECT_EQ(stored, scores);
  }
}

TEST_F(RankingTest, DamagedStoredPartsAreSkippedAtLoad) {
  SettingsStore::SetString("GlobalRankings", "Ana:5|broken|Bo:x|Cy:9|");
  CreateRanking();
  // The stored order is Ana, Cy; loading sorts by score, so Cy with 9 comes first.
  EXPECT_EQ(GlobalRanking::entries(), (std::vector<NameAndScore>{{"Cy", 9}, {"Ana", 5}}));
  EXPECT_EQ(eng::Log::Count("GlobalRankings: skipped a damaged entry"), 2);
}

TEST_F(RankingTest, ARankingWithNoReadableRivalIsSeededAgainKeepingThePlayer) {
  UseNamesResource("Ana\nBo\n");
  struct Case {
    const char* stored;
    const char* player;  // null: no name yet
    std::map<std::string, int32_t> kept;
  };
  // The player's own entry does not count as a rival, so "Me:1000" alone still leads to seeding.
  // The other parts fail for an empty name, a missing ":" or a score that is no number.
  const Case cases[] = {
      {":5|junk|x:y|", nullptr, {}},
      {"Me:1000|:7|Bo|", "Me", {{"Me", 1000}}},
      {"Me:x|:7|", "Me", {{"Me", 0}}},  // her entry lost: she enters again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Wipes the name, ranking and TimeInit left by the case before; otherwise its seeded rivals or
    // its player could leak into this one.
    SettingsStore::DeleteAll();
    SettingsStore::SetString("GlobalRankings", c.stored);
    if (c.player) SettingsStore::SetString("PlayerName", c.player);
    eng::Log::ClearCaptured();
    CreateRanking();
    auto scores = ByName();
    EXPECT_EQ(scores.size(), 2u + c.kept.size());
    EXPECT_TRUE(scores.count("Ana") && scores.count("Bo")) << "the rivals are seeded again";
    EXPECT_FALSE(scores.count("")) << "no entry without a name";
    for (const auto& [name, score] : c.kept) EXPECT_EQ(scores[name], score);
    EXPECT_TRUE(Sorted());
    EXPECT_TRUE(eng::Log::Contains("no rival could be read from the stored ranking"));
    EXPECT_EQ(SettingsStore::GetString("GlobalRankings"), FormatRanking(GlobalRanking::entries()));
  }
}

// A ranking edited by hand to thousands of entries keeps its best ones and
// the player's (however low), says so, and is stored so.
TEST_F(RankingTest, AnOverlongStoredRankingIsCappedKeepingThePlayer) {
  std::vector<NameAndScore> stored;
  // Scores fall from 100000 to 97001, so the list is already in ranking order and stored[i] can be
  // compared with entries[i]. "Me" with 1 point is entry 3001, far below the cut.
  for (int i = 0; i < 3000; ++i) stored.emplace_back("R" + std::to_string(i), 100000 - i);
  stored.emplace_back("Me", 1);
  SettingsStore::SetString("GlobalRankings", FormatRanking(stored));
  SettingsStore::SetString("PlayerName", "Me");
  CreateRanking();
  const auto& entries = GlobalRanking::entries();
  ASSERT_EQ(entries.size(), GlobalRanking::kMaxEntries);
  EXPECT_EQ(entries.front(), stored.front());
  // The player takes the last place kept, so one rival fewer fits: with 1000 places, index 998
  // holds R998 and index 999 holds "Me".
  EXPECT_EQ(entries[GlobalRanking::kMaxEntries - 2], stored[GlobalRanking::kMaxEntries - 2]);
  EXPECT_EQ(entries.back(), (NameAndScore{"Me", 1}));
  EXPECT_TRUE(eng::Log::Contains("the stored ranking holds 3001 entries; kept the best 1000 with the player's"));
  EXPECT_EQ(SettingsStore::GetString("GlobalRankings"), FormatRanking(entries));
}

// --- Point operations ---------------------------------------------------------------------

TEST_F(RankingTest, ARivalNamedLikeThePlayerIsThePlayer) {
  SettingsStore::SetString("GlobalRankings", "Ana:10|Me:5|Me:7|");
  SettingsStore::SetString("PlayerName", "Me");
  auto* ranking = CreateRanking();
  ASSERT_EQ(GlobalRanking::entries()[1], (NameAndScore{"Me", 7}));  // sorted at load

  ranking->AddPointsToAll(3);
  ranking->AddPointsToAllContest(2);
  EXPECT_EQ(GlobalRanking::entries()[1].score, 7);
  EXPECT_EQ(GlobalRanking::entries()[2].score, 5);
  // Ana gains at least 3 * 1 from the random growth and exactly 2 * 100 from the contest, so she
  // has 213 or more. Both entries named "Me" are left out of the two calls.
  EXPECT_GE(GlobalRanking::entries()[0].score, 10 + 3 + 200);

  ranking->AddPointsToPlayer(30);  // to the first of the two, in list order
  EXPECT_EQ(GlobalRanking::entries()[1].score, 37);
  EXPECT_EQ(GlobalRanking::entries()[2].score, 5);
  EXPECT_EQ(SettingsStore::GetString("GlobalRankings"), FormatRanking(GlobalRanking::entries()));
}

TEST_F(RankingTest, ContestPointsAreExactAndNothingReSorts) {
  // One contest step is worth 100. Top would reach 2147483700, above the 32-bit maximum of
  // 2147483647, so it stops at the maximum. Me ends with 1100 but stays last, because adding
  // points does not sort the list.
  SettingsStore::SetString("GlobalRankings", "Ana:300|Bo:200|Me:100|Top:2147483600|");
  SettingsStore::SetString("PlayerName", "Me");
  auto* ranking = CreateRanking();
  ranking->AddPointsToAllContest(1);
  ranking->AddPointsToPlayer(1000);
  EXPECT_EQ(GlobalRanking::entries(),
            (std::vector<NameAndScore>{{"Top", std::numeric_limits<int32_t>::max()},  // held, never wraps
                                       {"Ana", 400},
                                       {"Bo", 300},
                                       {"Me", 1100}}));
}

// A stored name whose ranking entry was lost (a damaged ranking, an old
// crash between the two writes): she enters again with 0 points and her
// later points count. Without a name, player points change nothing.
TEST_F(RankingTest, ALostPlayerEntryComesBackWithNoPointsAndWithoutANameNothingChanges) {
  SettingsStore::SetString("GlobalRankings", "Ana:3|");
  SettingsStore::SetString("PlayerName", "Me");
  auto* ranking = CreateRanking();
  EXPECT_TRUE(eng::Log::Contains("the player's entry was missing; she enters the ranking again with 0 points"));
  EXPECT_EQ(SettingsStore::GetString("GlobalRankings"), "Ana:3|Me:0|");
  ranking->AddPointsToPlayer(50);
  EXPECT_EQ(GlobalRanking::entries(), (std::vector<NameAndScore>{{"Ana", 3}, {"Me", 50}}));

  // The stored ranking is written again as well, since the first half of the test left an entry
  // for "Me" in it.
  SettingsStore::DeleteKey("PlayerName");
  SettingsStore::SetString("GlobalRankings", "Ana:3|");
  ranking = CreateRanking();
  ranking->AddPointsToPlayer(50);
  EXPECT_EQ(GlobalRanking::entries(), (std::vector<NameAndScore>{{"Ana", 3}}));
}

TEST_F(RankingTest, DelayedGrowthWaitsItsTime) {
  SettingsStore::SetString("GlobalRankings", "Ana:3|");
  auto* ranking = CreateRanking();
  ranking->AddPointsToAllAfterTime(1, 1.0f);
  // 59 steps make about 0.983 seconds, just short of the delay. The two steps after them reach
  // 61/60 seconds, one frame past the mark, so rounding in the summed time cannot decide the
  // result.
  for (int i = 0; i < 59; ++i) engine->Step(1.0 / 60.0);
  EXPECT_EQ(GlobalRanking::entries()[0].score, 3);
  for (int i = 0; i < 2; ++i) engine->Step(1.0 / 60.0);
  EXPECT_GT(GlobalRanking::entries()[0].score, 3);
}

}  // namespace
}  // namespace game
