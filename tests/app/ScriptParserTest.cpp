// The play-testing script language: words, quotes, comments, and the errors
// a malformed script reports before anything runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Script.h"
#include "app/ScriptCommands.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Splits one line through TokenizeScriptLine. A refused line is recorded as a test failure with
// EXPECT, not ASSERT, because a function that returns a value can't use ASSERT. Callers therefore
// still get a vector back and must check its size before they index it.
std::vector<ScriptToken> Words(std::string_view line) {
  std::vector<ScriptToken> out;
  std::string error;
  EXPECT_TRUE(TokenizeScriptLine(line, &out, &error)) << line << ": " << error;
  return out;
}

TEST(ScriptWords, QuotesEscapesAndComments) {
  // Four tokens are expected: expect, text, the path and the quoted text. A # opens a comment only
  // where a new word would start, so the one inside Canvas/List/#2 and the one inside the quotes
  // stay part of their words, while the last one ends the line.
  auto w = Words(R"(expect text Canvas/List/#2 "say \"hi\" \\ # not a comment"  # a comment)");
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[2].text, "Canvas/List/#2");
  EXPECT_FALSE(w[2].quoted);
  EXPECT_EQ(w[3].text, R"(say "hi" \ # not a comment)");
  // The quoted flag is kept beside the unescaped text, so later stages can still tell a quoted
  // word from a bare one with the same characters.
  EXPECT_TRUE(w[3].quoted);

  // A line with nothing to run gives no tokens and no error. The carriage return counts as blank
  // space here, which is what lets files with CRLF line ends through.
  EXPECT_TRUE(Words("   # only a comment").empty());
  EXPECT_TRUE(Words("\t \r").empty());
  // An empty pair of quotes is still a word. Without that, typing an empty text would look like a
  // command with its argument left out.
  auto empty = Words(R"(type "")");
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1].text, "");
  EXPECT_TRUE(empty[1].quoted);
}

TEST(ScriptWords, QuoteScriptWordReadsBack) {
  // Each sample would break if written bare or unescaped: the empty string would vanish, two words
  // would split, and #hash would be taken for a comment. Only "plain" needs no care.
  for (std::string s : {"plain", "two words", "", "a\"b", "back\\slash", "#hash", "tab\there"}) {
    // The leading x puts the quoted word second, so the round trip is tested after a space, where
    // a bare # would start a comment.
    auto w = Words("x " + QuoteScriptWord(s));
    ASSERT_EQ(w.size(), 2u) << s;
    EXPECT_EQ(w[1].text, s);
  }
}

// The README's list of commands is the table's: every form of every command
// is in it, and every line of it starts with a command of the table.
TEST(ScriptCommands, TheReadmeListsEveryCommandAndNoOther) {
  std::ifstream in(std::string(MAKEOVER_ASSETS_DIR) + "/../README.md");
  ASSERT_TRUE(in) << "no README beside the assets";
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  // The search takes in the opening fence and the first command together, so another code block
  // earlier in the README can't be picked by mistake. This also means wait SECONDS has to stay the
  // first line of the list.
  const size_t start = readme.find("```\nwait SECONDS");
  ASSERT_NE(start, std::string::npos) << "the README's list of commands starts with wait SECONDS";
  // Starting three characters on skips the opening fence, which would otherwise be found again as
  // the closing one.
  const size_t end = readme.find("```", start + 3);
  ASSERT_NE(end, std::string::npos);
  // Four characters are dropped from the front, the three backticks and their newline, and the
  // length is shortened by the same four so the text stops just before the closing fence.
  const std::string list = readme.substr(start + 4, end - start - 4);

  // First direction: each line of ScriptUsage must occur somewhere in the list. It is a plain
  // substring search, so the README may add text after a form.
  std::istringstream forms(ScriptUsage());
  for (std::string form; std::getline(forms, form);)
    EXPECT_NE(list.find(form), std::string::npos) << "the README does not list " << form;
  // Second direction: each README line must be a verb on its own, such as restart, or a verb
  // followed by a space. The space keeps a longer word that merely begins with a verb from
  // passing. A blank line inside the list would fail too.
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    bool known = false;
    for (const ScriptVerb& v : ScriptVerbs())
      known |= line.rfind(std::string(v.words) + " ", 0) == 0 || line == v.words;
    EXPECT_TRUE(known) << "the README lists a command the scripts do not have: " << line;
  }
}

TEST(ScriptParse, ReadsEveryKindOfCommand) {
  // The checks below rely on the order and line numbers of this text. A command added in the
  // middle shifts the indices used on c, and any line added near the top, even a comment, shifts
  // the expected line numbers.
  const char* text =
      "# a whole session\n"
      "setting PlayerName string \"Ana Maria\"\n"
      "setting CurrentCoins int -5\n"
      "setting Old delete\n"
      "clock \"2024-02-29 23:59:59\"\n"
      "clock +24.0003\r\n"
      "ads fail\n"
      "\n"
      "wait 0.5\n"
      "frames 3\n"
      "tap Canvas/Panel/Button\n"
      "hold \"Canvas/Big Button\" 1.25\n"
      "drag Canvas/Scroll -10 240.5 0.3\n"
      "type \"Hello there\"\n"
      "key back\n"
      "restart\n"
      "load HomeScene\n"
      "expect scene HomeScene\n"
      "expect active A\nexpect inactive B\nexpect missing C\n"
      "expect text Canvas/Label \"Clicked 1\"\n"
      "expect children Canvas/List 12\n"
      "expect interactable X\nexpect not-interactable Y\n"
      "expect setting CurrentCoins 300\n"
      "expect setting PlayerName \"Ana Maria\"\n"
      "expect no-setting Old\n"
      "expect coins 300\n"
      "expect probe outfitType PantsAndShirt\n"
      "expect log \"Open URL\"\n"
      "expect quit\n"
      "key backspace\n"
      "screenshot shots/home.png";
  ParsedScript s = ParseScript(text);
  ASSERT_TRUE(s.ok()) << s.error->line << ": " << s.error->message;
  std::vector<Kind> kinds;
  for (auto& c : s.commands) kinds.push_back(c.kind);
  // Comparing the whole sequence also proves that the comment and the blank line yield no command.
  // ExpectSetting appears twice because an unquoted and a quoted value are both tried.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::SettingString,
                                      Kind::SettingInt,
                                      Kind::SettingDelete,
                                      Kind::ClockSet,
                                      Kind::ClockAdvance,
                                      Kind::Ads,
                                      Kind::Wait,
                                      Kind::Frames,
                                      Kind::Tap,
                                      Kind::Hold,
                                      Kind::Drag,
                                      Kind::Type,
                                      Kind::KeyBack,
                                      Kind::Restart,
                                      Kind::Load,
                                      Kind::ExpectScene,
                                      Kind::ExpectActive,
                                      Kind::ExpectInactive,
                                      Kind::ExpectMissing,
                                      Kind::ExpectText,
                                      Kind::ExpectChildren,
                                      Kind::ExpectInteractable,
                                      Kind::ExpectNotInteractable,
                                      Kind::ExpectSetting,
                                      Kind::ExpectSetting,
                                      Kind::ExpectNoSetting,
                                      Kind::ExpectCoins,
                                      Kind::ExpectProbe,
                                      Kind::ExpectLog,
                                      Kind::ExpectQuit,
                                      Kind::KeyBackspace,
                                      Kind::Screenshot}));
  const auto& c = s.commands;
  EXPECT_EQ(c[0].name, "PlayerName");
  EXPECT_EQ(c[0].text, "Ana Maria");
  EXPECT_EQ(c[1].intValue, -5);
  EXPECT_EQ(c[3].clock.ToString(), "2024-02-29 23:59:59");
  // A clock step is written in hours but stored in seconds: 24.0003 hours is 86401.08 seconds. The
  // tolerance allows for floating-point rounding.
  EXPECT_NEAR(c[4].seconds, 24.0003 * 3600, 1e-6);
  EXPECT_EQ(c[4].line, 6);
  EXPECT_EQ(c[4].source, "clock +24.0003");  // CR of a CRLF line dropped
  EXPECT_EQ(c[6].line, 9);                   // blank and comment lines still count
  EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
  EXPECT_EQ(c[9].path, "Canvas/Big Button");
  ASSERT_EQ(c[10].points.size(), 1u);
  EXPECT_DOUBLE_EQ(c[10].points[0].dx, -10);
  EXPECT_DOUBLE_EQ(c[10].points[0].dy, 240.5);
  EXPECT_DOUBLE_EQ(c[10].points[0].seconds, 0.3);
  EXPECT_EQ(c[11].text, "Hello there");
  EXPECT_EQ(c[20].count, 12);
  // Both settings parse to the same kind, so the quoted flag is the only trace of how the value
  // was written: 300 bare, "Ana Maria" in quotes.
  EXPECT_FALSE(c[23].value.quoted);
  EXPECT_TRUE(c[24].value.quoted);
  EXPECT_EQ(c[26].intValue, 300);
  EXPECT_EQ(c[27].name, "outfitType");
  EXPECT_EQ(c[27].text, "PantsAndShirt");
  // The screenshot line has no newline after it, so this also shows that an unterminated last line
  // is still parsed.
  EXPECT_EQ(c.back().path, "shots/home.png");
}

TEST(ScriptParse, NeedsGameOnlyForCommandsThatTouchIt) {
  // The first four commands deal with settings, the clock and the log and must report that they
  // need no game; the scene check and the tap must report that they do.
  ParsedScript s = ParseScript("setting K int 1\nclock +1\nexpect setting K 1\nexpect log x\nexpect scene A\ntap X\n");
  ASSERT_TRUE(s.ok());
  std::vector<bool> needs;
  for (auto& c : s.commands) needs.push_back(c.NeedsGame());
  EXPECT_EQ(needs, (std::vector<bool>{false, false, false, false, true, true}));
}

// One malformed script, the 1-based line its error must name, and a fragment of the message. A
// fragment is enough, so the wording around it can change without touching the table.
struct BadLine {
  const char* script;
  int line;
  const char* reason;  // a part of the message
};

// Carries no state of its own; it exists so that the one test body below runs once for each
// BadLine in the Malformed list.
class ScriptParseErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseErrors, ReportLineAndReason) {
  const BadLine& b = GetParam();
  ParsedScript s = ParseScript(b.script);
  ASSERT_FALSE(s.ok()) << b.script;
  EXPECT_EQ(s.error->line, b.line) << b.script;
  EXPECT_NE(s.error->message.find(b.reason), std::string::npos) << "message: " << s.error->message;
}

// The numbers after the path are read in threes, DX DY SECONDS, so nine of them make three points:
// (0, -300) in 0.4 s, (40, -300) in 0.1 s and (-40, -300) in 0.2 s.
TEST(ScriptParser, ADragPassesThroughEveryPointGivenInOrder) {
  ParsedScript s = ParseScript("drag Canvas/Tool 0 -300 0.4 40 -300 0.1 -40 -300 0.2\n");
  ASSERT_TRUE(s.ok()) << s.error->message;
  const auto& points = s.commands.at(0).points;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points[0].dy, -300);
  EXPECT_DOUBLE_EQ(points[0].seconds, 0.4);
  EXPECT_DOUBLE_EQ(points[1].dx, 40);
  EXPECT_DOUBLE_EQ(points[2].dx, -40);
  EXPECT_DOUBLE_EQ(points[2].seconds, 0.2);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, ScriptParseErrors,
    ::testing::Values(
        BadLine{"wait 1\njump Canvas\n", 2, "unknown command 'jump'"}, BadLine{"wait\n", 1, "wait SECONDS"},
        BadLine{"wait soon\n", 1, "not a number of seconds"}, BadLine{"wait -1\n", 1, "cannot be negative"},
        BadLine{"wait 1e3\n", 1, "not a number"}, BadLine{"wait nan\n", 1, "not a number"},
        BadLine{"frames 2.5\n", 1, "not a number of frames"},
        // Times and distances whose frames or pixels would not fit a count.
        BadLine{"wait 100000000000000000000\n", 1, "seconds is too long (at most 1000000000)"},
        BadLine{"hold X 1000000000.5\n", 1, "seconds is too long"},
        BadLine{"drag X 1 2 0.5 3 4 99999999999\n", 1, "seconds is too long"},
        BadLine{"drag X 0 -1000000.5 1\n", 1, "pixels is too far"},
        BadLine{"clock +1000000000000000000000\n", 1, "hours is too far"}, BadLine{"tap\n", 1, "tap PATH"},
        BadLine{"tap a b\n", 1, "tap PATH"}, BadLine{"hold X\n", 1, "hold PATH SECONDS"},
        BadLine{"drag X 1 y 0.5\n", 1, "not a number of pixels"},
        BadLine{"drag X 1 2 0.5 3 4\n", 1, "drag PATH DX DY SECONDS [DX DY SECONDS ...]"},
        BadLine{"drag X 1 2 0.5 3 4 -1\n", 1, "cannot be negative"},
        BadLine{"type \"unterminated\n", 1, "unterminated quote"},
        BadLine{"type \"bad \\n escape\"\n", 1, "unknown escape \\n"},
        BadLine{"type \"glued\"word\n", 1, "followed by a space"},
        BadLine{"type half\"quoted\n", 1, "quote inside a word"}, BadLine{"key home\n", 1, "key back"},
        BadLine{"restart now\n", 1, "restart"}, BadLine{"expect quit now\n", 1, "expect quit"},
        BadLine{"setting K int\n", 1, "setting KEY int N"},
        BadLine{"setting K int 2147483648\n", 1, "not a 32-bit integer"},
        BadLine{"setting K float 1\n", 1, "setting KEY int N"}, BadLine{"setting K delete now\n", 1, "setting KEY"},
        BadLine{"clock tomorrow\n", 1, "YYYY-MM-DD HH:MM:SS"},
        BadLine{"clock \"2023-02-29 10:00:00\"\n", 1, "is not a date"},
        BadLine{"clock +many\n", 1, "not a number of hours"},
        BadLine{"ads maybe\n", 1, "ads fill | ads fail | ads none"}, BadLine{"expect\n", 1, "expect what?"},
        BadLine{"expect colour X red\n", 1, "unknown expectation 'colour'"},
        BadLine{"expect text X\n", 1, "expect text PATH"},
        BadLine{"expect children X many\n", 1, "not a number of children"},
        BadLine{"expect coins lots\n", 1, "not a number of coins"},
        BadLine{"expect probe itemsUsed\n", 1, "expect probe NAME VALUE"},
        BadLine{"expect active\n", 1, "expect active PATH"}, BadLine{"screenshot\n", 1, "screenshot FILE"},
        BadLine{"\"tap\" X\n", 1, "cannot be quoted"},
        BadLine{"wait 1\nexpect active Canvas/#2147483648\n", 2, "child index #2147483648 is too large"},
        BadLine{"tap List/#99999999999999999999/Icon\n", 1, "too large"},
        BadLine{"\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFwait 1\n", 2, "unknown command"}));

TEST(ScriptParse, ANulByteIsAReadableError) {
  using namespace std::string_literals;
  // The s suffix makes a std::string that knows its full length; a plain literal would be cut at
  // the NUL and the test would never reach it. Columns count from 1, so the byte after "wa" is at
  // column 3.
  ParsedScript s = ParseScript("wait 1\nwa\0it 1\n"s);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error->line, 2);
  EXPECT_NE(s.error->message.find("a NUL byte at column 3"), std::string::npos) << s.error->message;
}

TEST(ScriptParse, ByteOrderMarkAndLargestChildIndex) {
  // 2147483647 is the largest child index accepted; the Malformed list refuses the next number up.
  ParsedScript s = ParseScript("\xEF\xBB\xBFwait 1\nexpect active Canvas/#2147483647\n");
  ASSERT_TRUE(s.ok()) << s.error->message;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, Kind::Wait);
  // The byte order mark is left out of the stored source as well, so messages that quote the
  // command show only what was written.
  EXPECT_EQ(s.commands[0].source, "wait 1");
}

TEST(ScriptParse, RefusesALineLongerThanTheLimit) {
  // The text alone fills the limit, and the word type, the space and the two quotes push the line
  // seven bytes past it.
  std::string longLine = "type \"" + std::string(kMaxScriptLineBytes, 'a') + "\"\n";
  ParsedScript s = ParseScript("wait 1\n" + longLine);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error->line, 2);
  EXPECT_NE(s.error->message.find("longer than"), std::string::npos);
}

// The reader that runs scripts from a file gives the same commands and the
// same errors as the parser of a whole text.
TEST(ScriptReader, ReadsAsTheWholeTextParserDoes) {
  using namespace std::string_literals;
  // These cover an empty script, blank lines only, a byte order mark with CRLF ends, a last line
  // without a newline, an error in the middle, a NUL byte and an overlong line. The NUL case needs
  // the s suffix to keep the text after the byte.
  const std::string scripts[] = {
      "",
      "\n\n",
      "\xEF\xBB\xBFwait 1\r\ntap Canvas/#2\r\n# end\r\n",
      "frames 3\nexpect coins 300",
      "wait 1\nwait forever\nwait 2\n",
      "wait 1\nexpect text X \"a\0b\"\n"s,
      "wait 1\n" + std::string(kMaxScriptLineBytes + 10, 'x'),
  };
  for (const std::string& text : scripts) {
    SCOPED_TRACE(text.substr(0, 40));
    ParsedScript whole = ParseScript(text);
    std::istringstream in(text);
    ScriptReader reader(in);
    std::vector<ScriptCommand> read;
    ScriptCommand cmd;
    while (reader.Next(&cmd)) read.push_back(cmd);
    // Asking again must give false both after a normal end and after an error, so a caller can't
    // run past a bad line by calling Next once more.
    EXPECT_FALSE(reader.Next(&cmd)) << "a finished reader stays finished";
    // This holds for malformed scripts too: the commands handed out before the reader stopped must
    // match those ParseScript kept. Stopping here on a mismatch also keeps the loop below within
    // both lists.
    ASSERT_EQ(read.size(), whole.commands.size());
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].kind, whole.commands[i].kind);
      EXPECT_EQ(read[i].line, whole.commands[i].line);
      EXPECT_EQ(read[i].source, whole.commands[i].source);
    }
    // Both sides must agree on whether there is an error before either one is read, since
    // whole.error is dereferenced below on the strength of reader.error() alone.
    ASSERT_EQ(reader.error().has_value(), !whole.ok());
    if (reader.error()) {
      EXPECT_EQ(reader.error()->line, whole.error->line);
      EXPECT_EQ(reader.error()->message, whole.error->message);
    }
  }
}

}  // namespace
}  // namespace app
