// The language in use: matching the system's languages, translating with a
// fallback to English that is logged once, and texts on screen that change
// language at once.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// The first entry that fits a shipped language wins, and region and encoding need not match:
// "pt_PT.UTF-8" gives "pt-BR". "POSIX" and languages not shipped are passed over, so the next
// entry gets its turn. English is the answer when nothing fits, but "en_GB" ahead of "de" is a
// real match.
TEST(Languages, MatchTheFirstShippedLanguageOfTheList) {
  struct Case {
    std::vector<std::string> preferred;
    const char* expected;
  } cases[] = {
      {{}, "en"},
      {{"C"}, "en"},
      {{"POSIX", "de_DE.UTF-8"}, "de"},
      {{"es-MX"}, "es"},
      {{"pt_PT.UTF-8"}, "pt-BR"},
      {{"pt-BR", "en"}, "pt-BR"},
      {{"nl_NL", "fr_CA@euro"}, "fr"},
      {{"IT"}, "it"},
      {{"ja-JP"}, "en"},
      {{"en_GB", "de"}, "en"},
  };
  for (auto& c : cases) {
    std::string list;
    for (auto& p : c.preferred) list += p + " ";
    EXPECT_EQ(MatchLanguage(c.preferred), c.expected) << list;
  }
}

TEST(Languages, EnvironmentInGettextOrder) {
  // LANGUAGE is a list split at colons and comes first. The empty LC_ALL counts as not set, so
  // LC_MESSAGES follows, and LANG is left out because LC_MESSAGES has a value.
  setenv("LANGUAGE", "fr:de", 1);
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  setenv("LANG", "es_ES.UTF-8", 1);
  EXPECT_EQ(LanguagesFromEnvironment(), (std::vector<std::string>{"fr", "de", "it_IT.UTF-8"}));
  unsetenv("LANGUAGE");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(MatchLanguage(LanguagesFromEnvironment()), "es");
  // The environment belongs to the whole process, so leftover values would reach tests that run
  // later.
  unsetenv("LC_ALL");
  unsetenv("LANG");
}

// Arguments are chosen by number, not by position, and the pattern is gone through once. Replacing
// {0} and then {1} in turn would make the last case "b b" instead of "{1} b".
TEST(FormatText, PlacesArgumentsWhereThePatternSays) {
  EXPECT_EQ(FormatText("Watch video to get {0} coins?", {"200"}), "Watch video to get 200 coins?");
  EXPECT_EQ(FormatText("{1}: {0}", {"Mia", "1st"}), "1st: Mia");
  EXPECT_EQ(FormatText("{0}{0}", {"a"}), "aa");
  // Missing arguments and things that only look like placeholders stay.
  EXPECT_EQ(FormatText("{2} {x} {} {", {"a"}), "{2} {x} {} {");
  // An argument is not read as a pattern again.
  EXPECT_EQ(FormatText("{0} {1}", {"{1}", "b"}), "{1} b");
}

// Gives each test a fresh engine. The captured log is shared through static calls, so it is
// cleared first; otherwise messages from earlier tests would add to the counts.
class TranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearCaptured();
    engine.RegisterScene("Empty", [](Scene&) {});
    engine.Boot("Empty");
  }
  Engine engine;
};

TEST_F(TranslationsTest, FallsBackToEnglishAndLogsEachMissOnce) {
  Translations& t = engine.Service<Translations>();
  ASSERT_TRUE(t.SetLanguage("es", {{"Play", "Jugar"}}));
  EXPECT_EQ(t.Translate("Play"), "Jugar");
  EXPECT_EQ(t.Translate("Next"), "Next");
  // Asked a second time so that the count of 1 below shows the miss is not logged again.
  EXPECT_EQ(t.Translate("Next"), "Next");
  EXPECT_EQ(Log::Count("no es text for \"Next\""), 1);
  EXPECT_EQ(t.Translate("300"), "300");  // no letters: nothing to translate
  EXPECT_EQ(Log::Count("\"300\""), 0);
  EXPECT_FALSE(t.SetLanguage("xx"));
  EXPECT_EQ(t.language(), "es");
}

TEST_F(TranslationsTest, AnUnusableCatalogShowsEnglish) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("i18n-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "de.mo") << "not a catalog";
  Translations& t = engine.Service<Translations>();
  EXPECT_FALSE(t.LoadLanguage("de", dir.string()));
  EXPECT_EQ(t.language(), "en");
  EXPECT_TRUE(Log::Contains("de.mo is unusable"));
  EXPECT_FALSE(t.LoadLanguage("fr", dir.string()));  // no file at all
  EXPECT_EQ(t.language(), "en");
  std::filesystem::remove_all(dir);
}

TEST_F(TranslationsTest, TextsOnScreenSwitchLanguageAtOnce) {
  GameObject* g = GameObject::CreateUI("Label");
  Text* authored = g->AddComponent<Text>(TextDef{.text = "Play"});
  Text* message = GameObject::CreateUI("Message")->AddComponent<Text>();
  // The pattern and its arguments are handed over separately, so a later switch can put the same
  // "200" into the Spanish pattern.
  message->SetLocalizedText("Watch video to get {0} coins?", {"200"});
  Text* name = GameObject::CreateUI("Name")->AddComponent<Text>(TextDef{.text = "Play", .localize = false});
  EXPECT_EQ(authored->text(), "Play");
  EXPECT_EQ(message->text(), "Watch video to get 200 coins?");

  // No frame is stepped after this call, so the labels must have changed by the time it returns.
  engine.Service<Translations>().SetLanguage(
      "es", {{"Play", "Jugar"}, {"Watch video to get {0} coins?", "¿Ves un vídeo y ganas {0} monedas?"}});
  EXPECT_EQ(authored->text(), "Jugar");
  EXPECT_EQ(message->text(), "¿Ves un vídeo y ganas 200 monedas?");
  EXPECT_EQ(name->text(), "Play");  // not a word of the game
  // The English source outlives the switch; it is what a further change of language translates
  // from.
  EXPECT_EQ(authored->sourceText(), "Play");

  // Replaces the translatable word, so the switch back to English must leave "Mia" and not bring
  // "Play" back.
  authored->SetText("Mia");  // a text given as it is stays as it is
  engine.Service<Translations>().SetLanguage("en");
  EXPECT_EQ(authored->text(), "Mia");
  EXPECT_EQ(message->text(), "Watch video to get 200 coins?");
}

}  // namespace
}  // namespace eng
