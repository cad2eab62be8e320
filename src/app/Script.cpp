#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Whole-token decimal number (no hex, no inf/nan), finite.
bool ParseNumber(const ScriptToken& t, double* out) {
  if (t.quoted || t.text.empty()) return false;
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  if (*first == '+') ++first;
  double v = 0;
  auto [p, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
  if (ec != std::errc() || p != last || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ParseInteger(const ScriptToken& t, int64_t* out) {
  if (t.quoted || t.text.empty()) return false;
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  int64_t v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || p != last) return false;
  *out = v;
  return true;
}

bool ParseInt32(const ScriptToken& t, int32_t* out) {
  int64_t v = 0;
  if (!ParseInteger(t, &v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  *out = static_cast<int32_t>(v);
  return true;
}

/// Parses the words of one command line into `cmd`; returns the reason on failure.
std::string ParseWords(const std::vector<ScriptToken>& w, ScriptCommand& cmd) {
  const std::string& verb = w[0].text;
  const size_t n = w.size();
  auto usage = [&](const char* form) { return std::string("expected: ") + form; };
  auto seconds = [&](const ScriptToken& t, double* out) -> std::string {
    if (!ParseNumber(t, out)) return "'" + t.text + "' is not a number of seconds";
    if (*out < 0) return "seconds cannot be negative";
    if (*out > kMaxScriptSeconds) return "'" + t.text + "' seconds is too long (at most 1000000000)";
    return {};
  };
  auto pixels = [&](const ScriptToken& t, double* out) -> std::string {
    if (!ParseNumber(t, out)) return "'" + t.text + "' is not a number of pixels";
    if (std::fabs(*out) > kMaxDragPixels) return "'" + t.text + "' pixels is too far (at most 1000000 either way)";
    return {};
  };
  if (w[0].quoted) return "a command cannot be quoted";

  if (verb == "wait") {
    if (n != 2) return usage("wait SECONDS");
    cmd.kind = Kind::Wait;
    return seconds(w[1], &cmd.seconds);
  }
  if (verb == "frames") {
    if (n != 2) return usage("frames N");
    cmd.kind = Kind::Frames;
    if (!ParseInteger(w[1], &cmd.count) || cmd.count < 0) return "'" + w[1].text + "' is not a number of frames";
    return {};
  }
  if (verb == "tap") {
    if (n != 2) return usage("tap PATH");
    cmd.kind = Kind::Tap;
    cmd.path = w[1].text;
    return {};
  }
  if (verb == "hold") {
    if (n != 3) return usage("hold PATH SECONDS");
    cmd.kind = Kind::Hold;
    cmd.path = w[1].text;
    return seconds(w[2], &cmd.seconds);
  }
  if (verb == "drag") {
    // drag PATH DX DY SECONDS [DX DY SECONDS ...]: one point, or several.
    if (n < 5 || (n - 2) % 3 != 0) return usage("drag PATH DX DY SECONDS [DX DY SECONDS ...]");
    cmd.kind = Kind::Drag;
    cmd.path = w[1].text;
    for (size_t i = 2; i + 2 < n; i += 3) {
      ScriptCommand::DragPoint point;
      if (std::string why = pixels(w[i], &point.dx); !why.empty()) return why;
      if (std::string why = pixels(w[i + 1], &point.dy); !why.empty()) return why;
      if (std::string why = seconds(w[i + 2], &point.seconds); !why.empty()) return why;
      cmd.points.push_back(point);
    }
    cmd.dx = cmd.points[0].dx;
    cmd.dy = cmd.points[0].dy;
    cmd.seconds = cmd.points[0].seconds;
    return {};
  }
  if (verb == "type") {
    if (n != 2) return usage("type \"TEXT\"");
    cmd.kind = Kind::Type;
    cmd.text = w[1].text;
    return {};
  }
  if (verb == "key") {
    if (n != 2 || (w[1].text != "back" && w[1].text != "backspace")) return usage("key back | key backspace");
    cmd.kind = w[1].text == "back" ? Kind::KeyBack : Kind::KeyBackspace;
    return {};
  }
  if (verb == "restart") {
    if (n != 1) return usage("restart");
    cmd.kind = Kind::Restart;
    return {};
  }
  if (verb == "load") {
    if (n != 2) return usage("load SCENE");
    cmd.kind = Kind::Load;
    cmd.name = w[1].text;
    return {};
  }
  if (verb == "setting") {
    const char* form = "setting KEY int N | setting KEY string \"TEXT\" | setting KEY delete";
    if (n < 3) return usage(form);
    cmd.name = w[1].text;
    const std::string& kind = w[2].text;
    if (kind == "int" && n == 4) {
      cmd.kind = Kind::SettingInt;
      if (!ParseInt32(w[3], &cmd.intValue)) return "'" + w[3].text + "' is not a 32-bit integer";
      return {};
    }
    if (kind == "string" && n == 4) {
      cmd.kind = Kind::SettingString;
      cmd.text = w[3].text;
      return {};
    }
    if (kind == "delete" && n == 3) {
      cmd.kind = Kind::SettingDelete;
      return {};
    }
    return usage(form);
  }
  if (verb == "clock") {
    if (n != 2) return usage("clock \"YYYY-MM-DD HH:MM:SS\" | clock +HOURS");
    const std::string& a = w[1].text;
    if (!w[1].quoted && !a.empty() && a[0] == '+') {
      cmd.kind = Kind::ClockAdvance;
      double hours = 0;
      if (!ParseNumber(w[1], &hours)) return "'" + a + "' is not a number of hours";
      if (std::fabs(hours) > kMaxClockHours) return "'" + a + "' hours is too far (at most 1000000 either way)";
      cmd.seconds = hours * 3600.0;
      return {};
    }
    auto when = eng::DateTime::Parse(a);
    if (!when) return "'" + a + "' is not a date and time of the form \"YYYY-MM-DD HH:MM:SS\" or +HOURS";
    cmd.kind = Kind::ClockSet;
    cmd.clock = *when;
    return {};
  }
  if (verb == "ads") {
    if (n != 2 || (w[1].text != "fill" && w[1].text != "fail" && w[1].text != "none"))
      return usage("ads fill | ads fail | ads none");
    cmd.kind = Kind::Ads;
    cmd.text = w[1].text;
    return {};
  }
  if (verb == "screenshot") {
    if (n != 2 || w[1].text.empty()) return usage("screenshot FILE");
    cmd.kind = Kind::Screenshot;
    cmd.path = w[1].text;
    return {};
  }
  if (verb == "texture") {
    if (n != 3 || w[1].text.empty() || w[2].text.empty()) return usage("texture NAME FILE");
    cmd.kind = Kind::Texture;
    cmd.name = w[1].text;
    cmd.path = w[2].text;
    return {};
  }
  if (verb == "expect") {
    if (n < 2) return "expect what? (scene, active, inactive, missing, text, children, interactable, "
                      "not-interactable, setting, no-setting, coins, probe, log, no-log, quit)";
    const std::string& what = w[1].text;
    struct PathOnly {
      const char* word;
      Kind kind;
    };
    static const PathOnly pathOnly[] = {
        {"active", Kind::ExpectActive},
        {"inactive", Kind::ExpectInactive},
        {"missing", Kind::ExpectMissing},
        {"interactable", Kind::ExpectInteractable},
        {"not-interactable", Kind::ExpectNotInteractable},
    };
    for (const auto& p : pathOnly)
      if (what == p.word) {
        if (n != 3) return usage((std::string("expect ") + p.word + " PATH").c_str());
        cmd.kind = p.kind;
        cmd.path = w[2].text;
        return {};
      }
    if (what == "scene") {
      if (n != 3) return usage("expect scene NAME");
      cmd.kind = Kind::ExpectScene;
      cmd.name = w[2].text;
      return {};
    }
    if (what == "text") {
      if (n != 4) return usage("expect text PATH \"TEXT\"");
      cmd.kind = Kind::ExpectText;
      cmd.path = w[2].text;
      cmd.text = w[3].text;
      return {};
    }
    if (what == "children") {
      if (n != 4) return usage("expect children PATH N");
      cmd.kind = Kind::ExpectChildren;
      cmd.path = w[2].text;
      if (!ParseInteger(w[3], &cmd.count) || cmd.count < 0) return "'" + w[3].text + "' is not a number of children";
      return {};
    }
    if (what == "setting") {
      if (n != 4) return usage("expect setting KEY VALUE");
      cmd.kind = Kind::ExpectSetting;
      cmd.name = w[2].text;
      cmd.value = w[3];
      return {};
    }
    if (what == "no-setting") {
      if (n != 3) return usage("expect no-setting KEY");
      cmd.kind = Kind::ExpectNoSetting;
      cmd.name = w[2].text;
      return {};
    }
    if (what == "coins") {
      if (n != 3) return usage("expect coins N");
      cmd.kind = Kind::ExpectCoins;
      if (!ParseInt32(w[2], &cmd.intValue)) return "'" + w[2].text + "' is not a number of coins";
      return {};
    }
    if (what == "probe") {
      if (n != 4) return usage("expect probe NAME VALUE");
      cmd.kind = Kind::ExpectProbe;
      cmd.name = w[2].text;
      cmd.text = w[3].text;
      return {};
    }
    if (what == "log") {
      if (n != 3) return usage("expect log \"SUBSTRING\"");
      cmd.kind = Kind::ExpectLog;
      cmd.text = w[2].text;
      return {};
    }
    if (what == "no-log") {
      if (n != 3) return usage("expect no-log \"SUBSTRING\"");
      cmd.kind = Kind::ExpectNoLog;
      cmd.text = w[2].text;
      return {};
    }
    if (what == "quit") {
      if (n != 2) return usage("expect quit");
      cmd.kind = Kind::ExpectQuit;
      return {};
    }
    return "unknown expectation '" + what + "'";
  }
  return "unknown command '" + verb + "'";
}

}  // namespace

bool ScriptCommand::NeedsGame() const {
  switch (kind) {
    case Kind::SettingInt:
    case Kind::SettingString:
    case Kind::SettingDelete:
    case Kind::ClockSet:
    case Kind::ClockAdvance:
    case Kind::ExpectSetting:
    case Kind::ExpectNoSetting:
    case Kind::ExpectLog:
    case Kind::ExpectNoLog:
    case Kind::ExpectQuit:
      return false;
    default:
      return true;
  }
}

bool TokenizeScriptLine(std::string_view line, std::vector<ScriptToken>* out, std::string* error) {
  out->clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    while (i < n && IsSpace(line[i])) ++i;
    if (i >= n || line[i] == '#') break;  // a comment starts a word
    ScriptToken t;
    if (line[i] == '"') {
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
    if (seg.size() < 2 || seg[0] != '#') continue;
    std::string_view digits = seg.substr(1);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    int index = 0;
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
bool ParseLine(std::string_view line, int lineNo, std::vector<ScriptToken>& words, ScriptCommand* cmd,
               bool* isCommand, std::string* reason) {
  *isCommand = false;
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
  if (words.empty()) return true;
  *cmd = ScriptCommand{};
  cmd->line = lineNo;
  // The source as written, without the comment and the outer spaces.
  size_t b = 0, e = line.size();
  while (b < e && IsSpace(line[b])) ++b;
  {
    bool inQuote = false;
    for (size_t k = b; k < e; ++k) {
      char c = line[k];
      if (inQuote && c == '\\') {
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
      result.error = ScriptError{lineNo, reason};
      return result;
    }
    if (isCommand) result.commands.push_back(std::move(cmd));
    if (end == text.size()) break;
  }
  return result;
}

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
      if (text_.size() <= kMaxScriptLineBytes + kByteOrderMark.size()) text_.push_back(static_cast<char>(c));
    }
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
