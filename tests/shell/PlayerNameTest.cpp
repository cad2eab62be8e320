/*
 * Checks how the home scene asks a new player for a name and what saving it leaves behind. A case
 * boots the scene, moves time on with Step, then drives the field and OK button or calls SaveName
 * directly. Results are read from the pop-up's objects, the settings store and the static ranking
 * entries, which have to agree. A name saved successfully appears both under its own key and as a
 * ranking entry with 0 points, so later cases restart the engine or break off the save to see that
 * the two stay together.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "ranking/RankingText.h"
#include "support/StoreFaults.h"

namespace game::testing {
namespace {

using eng::SettingsStore;

using PlayerName = HomeFixture;

// The steps add up to 0.25 s and then 0.35 s, so they bracket the 0.3 s delay without relying on
// the exact frame it ends on.
TEST_F(PlayerName, TheFirstVisitAsksForTheName0Point3sAfterTheSceneStarts) {
  Boot();
  Step(0.25);
  EXPECT_FALSE(NamePopUp()->activeSelf());
  Step(0.1);
  EXPECT_TRUE(NamePopUp()->activeSelf());
  EXPECT_FALSE(OkButton()->interactable());
}

TEST_F(PlayerName, OnceANameIsStoredThePopUpNeverOpens) {
  // The name has to be in the store before Boot; the 1.0 s step then goes well past the 0.3 s
  // delay.
  SettingsStore::SetString("PlayerName", "Ana");
  Boot();
  Step(1.0);
  EXPECT_FALSE(NamePopUp()->activeSelf());
}

TEST_F(PlayerName, OkIsInteractableExactlyWhileTheFieldHoldsText) {
  Boot();
  Step(0.4);
  ASSERT_TRUE(NamePopUp()->activeSelf());
  Step(1.0 / 60.0);
  EXPECT_FALSE(OkButton()->interactable());
  NameField()->SetText("A");
  EXPECT_TRUE(OkButton()->interactable());
  NameField()->SetText(" ");  // spaces are a name as typed
  EXPECT_TRUE(OkButton()->interactable());
  NameField()->SetText("");
  EXPECT_FALSE(OkButton()->interactable());
}

TEST_F(PlayerName, OkStoresTheNameAndEntersItInTheRankingWithNoPoints) {
  Boot();
  Step(0.4);
  const size_t rivals = GlobalRanking::entries().size();
  // With a rival in front, the stored text ends in "|Zed:0|"; in a ranking of her alone, no bar
  // would stand before the name and the check below would fail.
  ASSERT_GT(rivals, 0u);
  NameField()->SetText("Zed");
  OkButton()->onClick.Invoke();
  OkButton()->onClick.Invoke();  // a second tap while the pop-up closes adds nothing

  EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Zed");
  EXPECT_EQ(GlobalRanking::playerName(), "Zed");
  ASSERT_EQ(GlobalRanking::entries().size(), rivals + 1);
  EXPECT_EQ(GlobalRanking::entries().back(), (NameAndScore{"Zed", 0}));
  const std::string stored = SettingsStore::GetString("GlobalRankings");
  EXPECT_TRUE(stored.ends_with("|Zed:0|")) << stored;
  EXPECT_EQ(eng::Log::Count("The player entered the ranking as \"Zed:0|\""), 1);
  Step(0.25);
  EXPECT_FALSE(NamePopUp()->activeSelf());
}

TEST_F(PlayerName, ANameWithTheRankingSeparatorsStaysOneEntryThatIsThePlayers) {
  Boot();
  Step(0.4);
  const size_t rivals = GlobalRanking::entries().size();
  NameField()->SetText("Ana:1|Bo");
  OkButton()->onClick.Invoke();
  // A colon parts name from score and a bar ends an entry, so both are escaped in the name.
  // Written raw, "Ana:1|Bo:0|" would read back as two entries, Ana with 1 and Bo with 0.
  EXPECT_TRUE(SettingsStore::GetString("GlobalRankings").ends_with("|Ana%3A1%7CBo:0|"));

  // The next start (a new engine) reads it back as the player's one entry.
  engine.reset();
  engine = std::make_unique<eng::Engine>();
  // The empty scene brings no ranking of its own, so the component added below is the one that
  // reads the stored text.
  engine->RegisterScene("Empty", [](eng::Scene&) {});
  ASSERT_TRUE(engine->Boot("Empty"));
  auto* ranking = eng::GameObject::Create("GlobalRanking")->AddComponent<GlobalRanking>();
  EXPECT_EQ(GlobalRanking::entries().size(), rivals + 1);
  ranking->AddPointsToPlayer(7);
  int found = 0;
  for (auto& e : GlobalRanking::entries())
    if (e.name == "Ana:1|Bo") {
      ++found;
      EXPECT_EQ(e.score, 7);
    }
  EXPECT_EQ(found, 1);
}

TEST_F(PlayerName, WithoutARankingYetTheStoredOneIsKeptAndTheNameAppended) {
  SettingsStore::SetString("GlobalRankings", "Ana:50|Bo:20|");
  Boot(/*withRanking=*/false);
  eng::GameObject::FindGlobal("HomeSceneManager")->GetComponent<HomeSceneManager>()->SaveName(std::string("Cy"));
  EXPECT_EQ(ParseRanking(SettingsStore::GetString("GlobalRankings")),
            (std::vector<NameAndScore>{{"Ana", 50}, {"Bo", 20}, {"Cy", 0}}));
}

// Killed at each commit of the name's save in turn: the file then holds the
// name with her ranking entry, or neither (she is asked again), never the
// name alone.
TEST_F(PlayerName, AKillWhileTheNameIsSavedKeepsNameAndEntryTogether) {
  Boot();
  Step(0.4);
  // Commits what the boot left pending, so that the commits counted below belong to the name's
  // save.
  SettingsStore::Save();
  const std::string path = SettingsStore::FilePath();
  for (int killAt = 1; killAt <= 2; ++killAt) {
    SCOPED_TRACE("killed before commit " + std::to_string(killAt));
    ASSERT_NO_FATAL_FAILURE(testsupport::RunKilledBeforeCommit(killAt, [&] {
      NameField()->SetText("Zed");
      OkButton()->onClick.Invoke();
    }));
    // Closing and reopening makes the checks read what reached the file, not values still held in
    // memory.
    SettingsStore::Close();
    ASSERT_TRUE(SettingsStore::Open(path));
    const bool named = SettingsStore::HasKey("PlayerName");
    int entries = 0;
    for (const auto& e : ParseRanking(SettingsStore::GetString("GlobalRankings"))) entries += e.name == "Zed";
    EXPECT_EQ(entries, named ? 1 : 0);
    EXPECT_EQ(named, killAt > 1) << "the name and her entry are one commit";
    // Puts the starting state back for the next round and commits it, so the next kill again
    // counts from the save's first commit.
    SettingsStore::DeleteKey("PlayerName");
    SettingsStore::SetString("GlobalRankings", FormatRanking(GlobalRanking::entries()));
    SettingsStore::Save();
  }
}

TEST_F(PlayerName, AnEmptyNameIsNotSaved) {
  Boot();
  // Calls SaveName directly because OK is not interactable while the field is empty, so a tap
  // would not test this rule.
  eng::GameObject::FindGlobal("HomeSceneManager")->GetComponent<HomeSceneManager>()->SaveName(std::string());
  EXPECT_FALSE(SettingsStore::HasKey("PlayerName"));
}

}  // namespace
}  // namespace game::testing
