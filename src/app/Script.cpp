/*
 * Turns the text of a play script into commands, one per line. A line is cut into words, the words
 * are matched against the verb table, and the verb's own parser fills in the command. ParseScript
 * does this for a whole text and ScriptReader for a stream, one command per call; both go through
 * ParseLine, so they accept the same lines, and both stop at the first bad line and give its
 * number.
 */
#include "app/Script.h"

#include <charconv>
#include <limits>

#include "app/ScriptCommands.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// The carriage return counts as space, so scripts with Windows line ends read the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// The command whose words start the line ("expect text" before "expect").
const ScriptVerb* FindVerb(const std::vector<ScriptToken>& w) {
  // The first match in table order wins, so a verb that begins with another verb's words must
  // stand before it.
  for (const ScriptVerb& v : ScriptVerbs()) {
    std::string_view words = v.words;
    size_t k = 0;
    bool match = true;
    while (match && !words.empty()) {
      const size_t space = words.find(' ');
      const std::string_view word = words.substr(0, space);
      // A quoted word never matches, which keeps quoted text from being read as part of a command.
      // For "expect text", k = 0 is compared with "expect" and k = 1 with "text"; a line with too
      // few words fails on k < w.size().
      match = k < w.size() && !w[k].quoted && w[k].text == word;
      ++k;
      words = space == std::string_view::npos ? std::string_view{} : words.substr(space + 1);
    }
    if (match) return &v;
  }
  return nullptr;
}

/// Parses the words of one command line into `cmd`; returns the reason on failure.
std::string ParseWords(const std::vector<ScriptToken>& w, ScriptCommand& cmd) {
  // w must not be empty; ParseLine returns before this for blank and comment lines.
  if (w[0].quoted) return "a command cannot be quoted";
  if (const ScriptVerb* verb = FindVerb(w)) {
    cmd.verb = verb;
    return verb->parse(w, cmd);
  }
  // No verb matched. Only a line that starts with "expect" goes on to the more exact messages
  // below.
  if (w[0].text != "expect") return "unknown command '" + w[0].text + "'";
  if (w.size() < 2)
    return "expect what? (scene, active, inactive, missing, text, children, interactable, "
           "not-interactable, setting, no-setting, coins, probe, log, no-log, quit)";
  return "unknown expectation '" + w[1].text + "'";
}

}  // namespace

// A command without a verb counts as needing the game.
bool ScriptCommand::NeedsGame() const { return !verb || verb->needsGame; }

// Cuts a line into words. A # starts a comment only where a word could start, so Panel/#2 stays
// one word. On failure, out still holds the words read before the error.
bool TokenizeScriptLine(std::string_view line, std::vector<ScriptToken>* out, std::string* error) {
  out->clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    while (i < n && IsSpace(line[i])) ++i;
    if (i >= n || line[i] == '#') break;  // a comment starts a word
    ScriptToken t;
    if (line[i] == '"') {
      // The flag also tells an empty quoted text from no word at all.
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash at the very end leaves closed false, so the line is reported as an
          // unterminated quote.
          if (i >= n) break;
          char e = line[i++];
          if (e != '"' && e != '\\') {
            *error = std::string("unknown escape \\") + e + " (only \\\" and \\\\ are allowed)";
            return false;
          }
          t.text += e;
        } else {
          t.text += c;
        }
      }
      if (!closed) {
        *error = "unterminated quote";
        return false;
      }
      if (i < n && !IsSpace(line[i])) {
        *error = "a quoted text must be followed by a space";
        return false;
      }
    } else {
      while (i < n && !IsSpace(line[i])) {
        if (line[i] == '"') {
          *error = "a quote inside a word (put the whole word in quotes)";
          return false;
        }
        t.text += line[i++];
      }
    }
    out->push_back(std::move(t));
  }
  return true;
}

namespace {

/// A path segment "#k" names the child at index k: k must be a child index
/// the engine can hold (a 32-bit int).
std::string CheckChildIndices(std::string_view path) {
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // A lone # or a name such as #x is not an index and is left as a plain name.
    if (seg.size() < 2 || seg[0] != '#') continue;
    std::string_view digits = seg.substr(1);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    int index = 0;
    // from_chars reports a number that does not fit instead of wrapping: #2147483647 passes,
    // #2147483648 is refused.
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || p != digits.data() + digits.size())
      return "the child index " + std::string(seg) + " is too large (at most #" +
             std::to_string(std::numeric_limits<int>::max()) + ")";
  }
  return {};
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Parses one line (without its newline). Returns false with `*reason` set
/// when it is malformed; `*isCommand` tells whether it held a command.
bool ParseLine(std::string_view line, int lineNo, std::vector<ScriptToken>& words, ScriptCommand* cmd, bool* isCommand,
               std::string* reason) {
  *isCommand = false;
  // Removed before the length check, so the mark does not count towards the limit. Left in, it
  // would become part of the first word.
  if (lineNo == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  if (line.size() > kMaxScriptLineBytes) {
    *reason = "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes (is this a script?)";
    return false;
  }
  if (size_t nul = line.find('\0'); nul != std::string_view::npos) {
    *reason = "a NUL byte at column " + std::to_string(nul + 1) + " (a script is text; is this a script?)";
    return false;
  }
  if (!TokenizeScriptLine(line, &words, reason)) return false;
  // A blank or comment line is valid but holds no command, so isCommand stays false and cmd is
  // untouched.
  if (words.empty()) return true;
  *cmd = ScriptCommand{};
  cmd->line = lineNo;
  // The source as written, without the comment and the outer spaces.
  size_t b = 0, e = line.size();
  while (b < e && IsSpace(line[b])) ++b;
  {
    // Finds the comment by the same rules as TokenizeScriptLine, and the two must agree, or source
    // would differ from what was parsed.
    bool inQuote = false;
    for (size_t k = b; k < e; ++k) {
      char c = line[k];
      if (inQuote && c == '\\') {
        // Skips the escaped character, so \" does not end the quote.
        ++k;
        continue;
      }
      if (c == '"') inQuote = !inQuote;
      if (!inQuote && c == '#' && (k == 0 || IsSpace(line[k - 1]))) {
        e = k;
        break;
      }
    }
  }
  while (e > b && IsSpace(line[e - 1])) --e;
  cmd->source = std::string(line.substr(b, e - b));
  *reason = ParseWords(words, *cmd);
  // A screenshot's path is a file name, where a # has no special meaning.
  if (reason->empty() && cmd->kind != Kind::Screenshot) *reason = CheckChildIndices(cmd->path);
  if (!reason->empty()) return false;
  *isCommand = true;
  return true;
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
  ParsedScript result;
  int lineNo = 0;
  size_t pos = 0;
  std::vector<ScriptToken> words;
  // Runs even for an empty text or after a final newline; that last line is empty and adds no
  // command.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    std::string reason;
    ScriptCommand cmd;
    bool isCommand = false;
    if (!ParseLine(line, lineNo, words, &cmd, &isCommand, &reason)) {
      // The commands before the bad line stay in the result, next to the error.
      result.error = ScriptError{lineNo, reason};
      return result;
    }
    if (isCommand) result.commands.push_back(std::move(cmd));
    if (end == text.size()) break;
  }
  return result;
}

// Returns as soon as one command is complete, without reading the lines after it. False means
// either the end or a bad line; error_ is set only for the latter.
bool ScriptReader::Next(ScriptCommand* out) {
  while (!done_) {
    // Reads at most one byte past the limit, so a line without an end
    // never fills memory.
    text_.clear();
    bool newline = false;
    std::streambuf* buf = in_.rdbuf();
    while (true) {
      int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
      if (c == std::char_traits<char>::eof()) break;
      if (c == '\n') {
        newline = true;
        break;
      }
      // The rest of a long line is read but dropped. Room for the mark and one byte more is kept,
      // so a too long first line still exceeds the limit once its mark is removed.
      if (text_.size() <= kMaxScriptLineBytes + kByteOrderMark.size()) text_.push_back(static_cast<char>(c));
    }
    // A last line without a newline is still parsed; done_ ends the loop on the next call.
    if (!newline) done_ = true;
    if (!newline && text_.empty()) return false;
    ++line_;
    std::string reason;
    bool isCommand = false;
    if (!ParseLine(text_, line_, words_, out, &isCommand, &reason)) {
      error_ = ScriptError{line_, reason};
      done_ = true;
      return false;
    }
    if (isCommand) return true;
  }
  return false;
}

// The counterpart of TokenizeScriptLine: what it returns reads back as the same single word. Plain
// words stay as they are, a b gains quotes, and an empty word becomes a pair of quotes, since it
// would otherwise vanish.
std::string QuoteScriptWord(std::string_view word) {
  bool plain = !word.empty();
  for (char c : word)
    if (IsSpace(c) || c == '"' || c == '\\' || c == '#') plain = false;
  if (plain) return std::string(word);
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace app
