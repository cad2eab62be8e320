// Play-testing scripts: the text form and its parser.
//
// A script is one command per line. Words are separated by spaces; a word
// with spaces goes in double quotes, with \" and \\ as its only escapes.
// "#" starts a comment at the start of a line or after a space (inside a
// word, as in "List/#2", it is part of the word). The commands are the table
// of ScriptCommands.h; the README ("Scripts") lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"

namespace app {

struct ScriptVerb;

/// One word of a script line.
struct ScriptToken {
  std::string text;
  bool quoted = false;
};

/// One parsed command. Which fields mean something depends on `kind`.
struct ScriptCommand {
  enum class Kind {
    Wait,    ///< seconds
    Frames,  ///< count
    Tap,     ///< path
    Hold,    ///< path, seconds
    Drag,    ///< path, points
    Type,    ///< text
    KeyBack,
    KeyBackspace,
    Restart,
    Load,           ///< name (scene)
    SettingInt,     ///< name (key), intValue
    SettingString,  ///< name (key), text
    SettingDelete,  ///< name (key)
    ClockSet,       ///< clock
    ClockAdvance,   ///< seconds (hours * 3600)
    Ads,            ///< text: "fill", "fail" or "none"
    ExpectScene,    ///< name
    ExpectActive,   ///< path
    ExpectInactive,
    ExpectMissing,
    ExpectText,      ///< path, text
    ExpectChildren,  ///< path, count
    ExpectInteractable,
    ExpectNotInteractable,
    ExpectSetting,    ///< name (key), value
    ExpectNoSetting,  ///< name (key)
    ExpectCoins,      ///< intValue
    ExpectProbe,      ///< name (probe), text (its expected reading)
    ExpectLog,        ///< text
    ExpectNoLog,      ///< text (no line of the log has it)
    ExpectQuit,       ///< the game quit by itself (the back key where it exits)
    Screenshot,       ///< path (file)
    Texture,          ///< name (the game's texture), path (file)
  };

  Kind kind = Kind::Frames;
  int line = 0;        ///< 1-based line number in the script
  std::string source;  ///< the line as written, without comment and outer spaces
  std::string path;
  std::string name;
  std::string text;
  ScriptToken value;  ///< the expected value of ExpectSetting
  double seconds = 0;
  /// Drag: every point the pointer passes through after the press, as an
  /// offset from the press point in screen pixels, reached over `seconds`.
  struct DragPoint {
    double dx = 0, dy = 0, seconds = 0;
  };
  std::vector<DragPoint> points;
  int64_t count = 0;
  int32_t intValue = 0;
  eng::DateTime clock;

  /// The command's entry in the table of commands (ScriptCommands.h).
  const ScriptVerb* verb = nullptr;

  /// True for the commands that need the game running (everything but the
  /// store, clock and expectations on the store or the log).
  bool NeedsGame() const;
};

/// Why a script could not be read: the line (1-based) and the reason.
struct ScriptError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  ///< set when the script is malformed
  bool ok() const { return !error.has_value(); }
};

/// Splits one line into words (comment removed). Returns false with a reason
/// for an unterminated quote, an unknown escape or a quote glued to a word.
bool TokenizeScriptLine(std::string_view line, std::vector<ScriptToken>* out, std::string* error);

/// The longest line a script may have, in bytes (newline excluded). A
/// longer line is malformed: no command needs more, and it keeps a script
/// that is not text from taking the memory of a whole file.
constexpr size_t kMaxScriptLineBytes = 64 * 1024;

/// The longest time one command may take (wait, hold, a drag's point), in
/// seconds: about 31 years of game time. A longer one is malformed, so the
/// frames it asks for always fit a 64-bit count at any frame rate.
constexpr double kMaxScriptSeconds = 1e9;

/// The farthest `clock +HOURS` may move the clock, either way, in hours.
constexpr double kMaxClockHours = 1e6;

/// The farthest a drag may move from its press point, in screen pixels.
constexpr double kMaxDragPixels = 1e6;

/// Parses a whole script. Stops at the first malformed line. A byte-order
/// mark at the start is skipped; a NUL byte or a line longer than
/// kMaxScriptLineBytes makes the script malformed.
ParsedScript ParseScript(std::string_view text);

/// Reads a script one command at a time from a stream, with the rules of
/// ParseScript, so that a script of any length takes the memory of one
/// line. The stream must outlive the reader.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  /// The next command into `*out`; false at the end of the script or at a
  /// malformed line (then error() is set and every later call is false).
  bool Next(ScriptCommand* out);
  const std::optional<ScriptError>& error() const { return error_; }

 private:
  std::istream& in_;
  int line_ = 0;
  bool done_ = false;
  std::optional<ScriptError> error_;
  std::string text_;
  std::vector<ScriptToken> words_;
};

/// A script word written back so that TokenizeScriptLine reads it again
/// (quoted when it has spaces, quotes, backslashes, "#" or is empty).
std::string QuoteScriptWord(std::string_view word);

}  // namespace app
