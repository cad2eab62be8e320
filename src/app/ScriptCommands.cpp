/*
 * Turns the words of a script line into a filled ScriptCommand and later carries that command out,
 * through a table with one entry per verb. An entry pairs two functions that meet only in the
 * command: parse checks the word count and sets the kind and fields, and run reads those same
 * fields, so a change to one usually needs a change to the other. Both answer with a string, empty
 * for success and otherwise the reason to show. The word list includes the verb itself, so
 * operands start at index 1, or at 2 for the "expect" verbs. Most run functions act through the
 * Harness, while settings and log lines are reached through the static SettingsStore and Log.
 */
#include "app/ScriptCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "app/Harness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;
using Words = std::vector<ScriptToken>;

// --- Reading words ------------------------------------------------------------------

/// Whole-token decimal number (no hex, no inf/nan), finite.
bool ParseNumber(const ScriptToken& t, double* out) {
  // Quotes mark a word as text, so "5" in quotes is refused where a bare 5 is read.
  if (t.quoted || t.text.empty()) return false;
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  // from_chars takes no leading plus, so it is stepped over here. A minus may still follow: +-2
  // reads as -2, and a lone + leaves nothing to read and fails.
  if (*first == '+') ++first;
  double v = 0;
  // The fixed format stops at an exponent, so 1e3 ends at the "e" and the test for p != last
  // refuses it. from_chars does accept "inf" and "nan", which is why isfinite is needed.
  auto [p, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
  if (ec != std::errc() || p != last || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Whole-token decimal integer. Unlike ParseNumber it takes no leading plus, and 3.0 is refused
// because reading stops at the point. A value beyond 64 bits fails too, and `*out` is written only
// on success.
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

// Reads through 64 bits so that the range can be tested before narrowing: 2147483648 parses, then
// is refused here instead of wrapping to a negative number.
bool ParseInt32(const ScriptToken& t, int32_t* out) {
  int64_t v = 0;
  if (!ParseInteger(t, &v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// The result is never empty, so a caller that returns it always reports a failure.
std::string Usage(const char* form) { return std::string("expected: ") + form; }

// Reads a duration from 0 to kMaxScriptSeconds and returns the reason when it does not fit. `*out`
// is already written when a range test fails, so it means something only if the result is empty.
std::string Seconds(const ScriptToken& t, double* out) {
  if (!ParseNumber(t, out)) return "'" + t.text + "' is not a number of seconds";
  if (*out < 0) return "seconds cannot be negative";
  if (*out > kMaxScriptSeconds) return "'" + t.text + "' seconds is too long (at most 1000000000)";
  return {};
}

// Like Seconds, but the sign is kept because a drag may go either way, so the limit is on the
// magnitude: -300 passes and -1000001 does not.
std::string Pixels(const ScriptToken& t, double* out) {
  if (!ParseNumber(t, out)) return "'" + t.text + "' is not a number of pixels";
  if (std::fabs(*out) > kMaxDragPixels) return "'" + t.text + "' pixels is too far (at most 1000000 either way)";
  return {};
}

/// A command of its words alone ("restart", "expect quit").
template <Kind K>
std::string Bare(const Words& w, ScriptCommand& c, size_t n, const char* usage) {
  // `n` counts the verb's own words: 1 for "restart", 2 for "expect quit". Anything after them is
  // an error.
  if (w.size() != n) return Usage(usage);
  c.kind = K;
  return {};
}

/// A command of its words and one more, kept in `field` ("tap PATH").
template <Kind K, std::string ScriptCommand::*Field>
std::string OneWord(const Words& w, ScriptCommand& c, size_t at, const char* usage) {
  // `at` is both the length of the verb and the index of the operand: 1 for "tap PATH", 2 for
  // "expect scene NAME". Only the text is kept, so quoting makes no difference here and an empty
  // quoted word is accepted.
  if (w.size() != at + 1) return Usage(usage);
  c.kind = K;
  c.*Field = w[at].text;
  return {};
}

// --- Running --------------------------------------------------------------------------

std::string Quoted(const std::string& s) { return eng::SettingsStore::QuoteString(s); }

/// A stored value as the report shows it: int 3, string "x", or absent.
std::string DescribeSetting(const std::string& key) {
  // Callers put "found " before this text, so the type is spelled out: int 3 and string "3" would
  // otherwise look alike in a failure.
  if (!eng::SettingsStore::HasKey(key)) return "no setting " + key;
  for (const auto& e : eng::SettingsStore::All())
    if (e.key == key)
      return e.kind == eng::SettingsStore::Entry::Int ? fmt::format("int {}", e.intValue)
                                                      : "string " + Quoted(e.stringValue);
  // Reached only if the listing lacks a key that HasKey reported.
  return "no setting " + key;
}

// Passes a harness result on as the run result, which relies on the error being empty when the
// action succeeded.
std::string Ran(const Outcome& o) { return o.error; }

// Runs "expect active", "expect inactive" and "expect missing", told apart by the command's kind.
// The state is worked out first so that a failure can say what was found.
std::string ObjectState(Harness& h, const ScriptCommand& c) {
  eng::GameObject* g = h.Find(c.path);
  std::string state = !g ? "missing" : g->activeInHierarchy() ? "active" : "inactive";
  // The object's own flag is on, so the cause lies higher up, and the message points there.
  if (g && !g->activeInHierarchy() && g->activeSelf()) state = "inactive (a parent is inactive)";
  // An inactive object must still exist: for a path that finds nothing, "expect inactive" fails
  // with "it is missing" and only "expect missing" holds.
  bool held = c.kind == Kind::ExpectActive     ? g && g->activeInHierarchy()
              : c.kind == Kind::ExpectInactive ? g && !g->activeInHierarchy()
                                               : g == nullptr;
  return held ? std::string() : "it is " + state;
}

// Runs both interactable checks. A missing object, or one without an interactable state, fails
// either of them, so "expect not-interactable" cannot pass on a mistyped path.
std::string Interactable(Harness& h, const ScriptCommand& c) {
  if (!h.Find(c.path)) return "it is missing";
  auto on = h.ReadInteractable(c.path);
  if (!on) return "it is neither a button nor an input field";
  bool want = c.kind == Kind::ExpectInteractable;
  // On a mismatch the message gives the state that was read, which is the opposite of the one
  // wanted.
  return *on == want ? std::string() : (*on ? "it is interactable" : "it is not interactable");
}

// --- The commands -------------------------------------------------------------------

const std::vector<ScriptVerb> kVerbs = {
    {"wait", "wait SECONDS", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 2) return Usage("wait SECONDS");
       c.kind = Kind::Wait;
       // The reason from Seconds, or its empty string, is the result of the whole parse.
       return Seconds(w[1], &c.seconds);
     },
     [](Harness& h, const ScriptCommand& c) {
       h.Wait(c.seconds);
       return std::string();
     }},
    {"frames", "frames N", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 2) return Usage("frames N");
       c.kind = Kind::Frames;
       // Zero frames is accepted; a negative count parses as an integer and so needs its own test.
       if (!ParseInteger(w[1], &c.count) || c.count < 0) return "'" + w[1].text + "' is not a number of frames";
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       h.Frames(c.count);
       return std::string();
     }},
    {"tap", "tap PATH", true,
     [](const Words& w, ScriptCommand& c) { return OneWord<Kind::Tap, &ScriptCommand::path>(w, c, 1, "tap PATH"); },
     [](Harness& h, const ScriptCommand& c) { return Ran(h.Tap(c.path)); }},
    {"hold", "hold PATH SECONDS", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 3) return Usage("hold PATH SECONDS");
       c.kind = Kind::Hold;
       c.path = w[1].text;
       return Seconds(w[2], &c.seconds);
     },
     [](Harness& h, const ScriptCommand& c) { return Ran(h.Hold(c.path, c.seconds)); }},
    {"drag", "drag PATH DX DY SECONDS [DX DY SECONDS ...]", true,
     [](const Words& w, ScriptCommand& c) {
       // One point, or several.
       const size_t n = w.size();
       // Two words for the verb and path, then groups of three: 5 words make one point, 8 make
       // two, and 6 are refused. The test for n < 5 comes first because 2 words would pass the
       // remainder test with no point at all, and n - 2 would wrap for a single word.
       if (n < 5 || (n - 2) % 3 != 0) return Usage("drag PATH DX DY SECONDS [DX DY SECONDS ...]");
       c.kind = Kind::Drag;
       c.path = w[1].text;
       // With 8 words, `i` takes the values 2 and 5, the start of each DX DY SECONDS group.
       for (size_t i = 2; i + 2 < n; i += 3) {
         ScriptCommand::DragPoint point;
         if (std::string why = Pixels(w[i], &point.dx); !why.empty()) return why;
         if (std::string why = Pixels(w[i + 1], &point.dy); !why.empty()) return why;
         if (std::string why = Seconds(w[i + 2], &point.seconds); !why.empty()) return why;
         // Points are appended, so the command must arrive with an empty list, or earlier points
         // would stay in front.
         c.points.push_back(point);
       }
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       // This DragPoint is the harness's own type, not ScriptCommand::DragPoint, hence the copy
       // field by field.
       std::vector<DragPoint> points;
       for (const auto& p : c.points) points.push_back({p.dx, p.dy, p.seconds});
       return Ran(h.Drag(c.path, points));
     }},
    {"type", "type \"TEXT\"", true,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::Type, &ScriptCommand::text>(w, c, 1, "type \"TEXT\"");
     },
     [](Harness& h, const ScriptCommand& c) { return Ran(h.TypeText(c.text)); }},
    {"key", "key back | key backspace", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 2 || (w[1].text != "back" && w[1].text != "backspace")) return Usage("key back | key backspace");
       c.kind = w[1].text == "back" ? Kind::KeyBack : Kind::KeyBackspace;
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       // Backspace can fail and passes its reason on; the back key has no result to pass on and
       // counts as held.
       if (c.kind == Kind::KeyBackspace) return Ran(h.PressBackspace());
       h.PressBack();
       return std::string();
     }},
    {"restart", "restart", true,
     [](const Words& w, ScriptCommand& c) { return Bare<Kind::Restart>(w, c, 1, "restart"); },
     [](Harness& h, const ScriptCommand&) { return Ran(h.Restart()); }},
    {"load", "load SCENE", true,
     [](const Words& w, ScriptCommand& c) { return OneWord<Kind::Load, &ScriptCommand::name>(w, c, 1, "load SCENE"); },
     [](Harness& h, const ScriptCommand& c) { return Ran(h.LoadScene(c.name)); }},
    {"setting", "setting KEY int N | setting KEY string \"TEXT\" | setting KEY delete", false,
     [](const Words& w, ScriptCommand& c) {
       const char* form = "setting KEY int N | setting KEY string \"TEXT\" | setting KEY delete";
       const size_t n = w.size();
       // Guards the reads of w[1] and w[2] below.
       if (n < 3) return Usage(form);
       c.name = w[1].text;
       const std::string& kind = w[2].text;
       // The word count is part of each form's test, so "setting KEY int" without a number falls
       // through to the usage at the end.
       if (kind == "int" && n == 4) {
         c.kind = Kind::SettingInt;
         if (!ParseInt32(w[3], &c.intValue)) return "'" + w[3].text + "' is not a 32-bit integer";
         return std::string();
       }
       // The value's quotes are not checked: an unquoted 5 after "string" is stored as the text 5.
       if (kind == "string" && n == 4) {
         c.kind = Kind::SettingString;
         c.text = w[3].text;
         return std::string();
       }
       if (kind == "delete" && n == 3) {
         c.kind = Kind::SettingDelete;
         return std::string();
       }
       return Usage(form);
     },
     [](Harness& h, const ScriptCommand& c) {
       // This command may run before the game starts, so the store has to be opened before it is
       // touched.
       Outcome open = h.EnsureStore();
       if (!open) return open.error;
       if (c.kind == Kind::SettingInt) eng::SettingsStore::SetInt(c.name, c.intValue);
       if (c.kind == Kind::SettingString) eng::SettingsStore::SetString(c.name, c.text);
       if (c.kind == Kind::SettingDelete) eng::SettingsStore::DeleteKey(c.name);
       // Saved after every change, so that it does not depend on a later command or on the game to
       // save it.
       eng::SettingsStore::Save();
       return std::string();
     }},
    {"clock", "clock \"YYYY-MM-DD HH:MM:SS\" | clock +HOURS", false,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 2) return Usage("clock \"YYYY-MM-DD HH:MM:SS\" | clock +HOURS");
       const std::string& a = w[1].text;
       // Only an unquoted word with a leading plus is a step in hours; a quoted one goes to the
       // date parser. The test for empty comes before a[0] is read.
       if (!w[1].quoted && !a.empty() && a[0] == '+') {
         c.kind = Kind::ClockAdvance;
         double hours = 0;
         if (!ParseNumber(w[1], &hours)) return "'" + a + "' is not a number of hours";
         // The magnitude is tested because the step can be negative: ParseNumber reads +-2 as -2,
         // which moves the clock back.
         if (std::fabs(hours) > kMaxClockHours) return "'" + a + "' hours is too far (at most 1000000 either way)";
         // +1.5 becomes 5400 seconds and +-2 becomes -7200. The limit on hours applies instead of
         // kMaxScriptSeconds, so this may reach 3.6e9.
         c.seconds = hours * 3600.0;
         return std::string();
       }
       auto when = eng::DateTime::Parse(a);
       if (!when) return "'" + a + "' is not a date and time of the form \"YYYY-MM-DD HH:MM:SS\" or +HOURS";
       c.kind = Kind::ClockSet;
       c.clock = *when;
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       if (c.kind == Kind::ClockSet)
         h.SetClock(c.clock);
       else
         h.AdvanceClock(c.seconds);
       return std::string();
     }},
    {"ads", "ads fill | ads fail | ads none", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 2 || (w[1].text != "fill" && w[1].text != "fail" && w[1].text != "none"))
         return Usage("ads fill | ads fail | ads none");
       // The word is kept as written, since run hands it on unchanged as the argument of the "ads"
       // probe command.
       c.kind = Kind::Ads;
       c.text = w[1].text;
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) { return Ran(h.RunProbeCommand("ads", {c.text}, true)); }},
    {"expect scene", "expect scene NAME", true,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectScene, &ScriptCommand::name>(w, c, 2, "expect scene NAME");
     },
     [](Harness& h, const ScriptCommand& c) {
       std::string active = h.ActiveScene();
       return active == c.name ? std::string() : "the scene is " + Quoted(active);
     }},
    {"expect active", "expect active PATH", true,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectActive, &ScriptCommand::path>(w, c, 2, "expect active PATH");
     },
     ObjectState},
    {"expect inactive", "expect inactive PATH", true,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectInactive, &ScriptCommand::path>(w, c, 2, "expect inactive PATH");
     },
     ObjectState},
    {"expect missing", "expect missing PATH", true,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectMissing, &ScriptCommand::path>(w, c, 2, "expect missing PATH");
     },
     ObjectState},
    {"expect text", "expect text PATH \"TEXT\"", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 4) return Usage("expect text PATH \"TEXT\"");
       c.kind = Kind::ExpectText;
       c.path = w[2].text;
       c.text = w[3].text;
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       // Looked up first so that a wrong path is reported as missing, not as an object without
       // text.
       if (!h.Find(c.path)) return std::string("it is missing");
       auto text = h.ReadText(c.path);
       if (!text) return std::string("it shows no text");
       // The whole text must match exactly, case and spaces included; a part of it is not enough.
       return *text == c.text ? std::string() : "found " + Quoted(*text);
     }},
    {"expect children", "expect children PATH N", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 4) return Usage("expect children PATH N");
       c.kind = Kind::ExpectChildren;
       c.path = w[2].text;
       // Zero is allowed and asks for an object with no children.
       if (!ParseInteger(w[3], &c.count) || c.count < 0) return "'" + w[3].text + "' is not a number of children";
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       eng::GameObject* g = h.Find(c.path);
       if (!g) return std::string("it is missing");
       return g->childCount() == c.count ? std::string() : fmt::format("it has {} children", g->childCount());
     }},
    {"expect interactable", "expect interactable PATH", true,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectInteractable, &ScriptCommand::path>(w, c, 2, "expect interactable PATH");
     },
     Interactable},
    {"expect not-interactable", "expect not-interactable PATH", true,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectNotInteractable, &ScriptCommand::path>(w, c, 2, "expect not-interactable PATH");
     },
     Interactable},
    {"expect setting", "expect setting KEY VALUE", false,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 4) return Usage("expect setting KEY VALUE");
       c.kind = Kind::ExpectSetting;
       c.name = w[2].text;
       // The whole token is kept, not just its text, because run needs to know whether the value
       // was quoted.
       c.value = w[3];
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       Outcome open = h.EnsureStore();
       if (!open) return open.error;
       const std::string& key = c.name;
       if (!eng::SettingsStore::HasKey(key)) return "no setting " + key;
       bool isInt = false;
       int32_t iv = 0;
       std::string sv;
       for (const auto& e : eng::SettingsStore::All())
         if (e.key == key) {
           isInt = e.kind == eng::SettingsStore::Entry::Int;
           iv = e.intValue;
           sv = e.stringValue;
         }
       // The stored type picks the rule. An int matches only an unquoted word spelled as to_string
       // writes it, so for 3 both "3" in quotes and 03 fail. A string compares by text alone, so
       // an unquoted 3 matches the stored string "3".
       bool held = isInt ? (!c.value.quoted && c.value.text == std::to_string(iv)) : sv == c.value.text;
       return held ? std::string() : "found " + DescribeSetting(key);
     }},
    {"expect no-setting", "expect no-setting KEY", false,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectNoSetting, &ScriptCommand::name>(w, c, 2, "expect no-setting KEY");
     },
     [](Harness& h, const ScriptCommand& c) {
       Outcome open = h.EnsureStore();
       if (!open) return open.error;
       return eng::SettingsStore::HasKey(c.name) ? "found " + DescribeSetting(c.name) : std::string();
     }},
    {"expect coins", "expect coins N", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 3) return Usage("expect coins N");
       c.kind = Kind::ExpectCoins;
       // Going through a number drops leading zeros, so 007 is later compared as "7".
       if (!ParseInt32(w[2], &c.intValue)) return "'" + w[2].text + "' is not a number of coins";
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       std::string value;
       // The balance comes back as text, so the expected number is turned into text for the
       // comparison.
       Outcome read = h.ReadProbe("coins", &value);
       if (!read) return read.error;
       return value == std::to_string(c.intValue) ? std::string() : "the balance is " + value;
     }},
    {"expect probe", "expect probe NAME VALUE", true,
     [](const Words& w, ScriptCommand& c) {
       if (w.size() != 4) return Usage("expect probe NAME VALUE");
       c.kind = Kind::ExpectProbe;
       c.name = w[2].text;
       c.text = w[3].text;
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) {
       std::string value;
       Outcome read = h.ReadProbe(c.name, &value);
       if (!read) return read.error;
       // Readings are compared as text, with no numeric conversion: 1.0 does not match a reading
       // of 1.
       return value == c.text ? std::string() : "\"" + c.name + "\" reads " + Quoted(value);
     }},
    {"expect log", "expect log \"SUBSTRING\"", false,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectLog, &ScriptCommand::text>(w, c, 2, "expect log \"SUBSTRING\"");
     },
     [](Harness&, const ScriptCommand& c) {
       // The captured lines are fetched only after a failed search, to show how many there are and
       // how the log ends.
       if (eng::Log::Contains(c.text)) return std::string();
       const auto& lines = eng::Log::Captured();
       return lines.empty()
                  ? std::string("the log is empty")
                  : fmt::format("no line has it ({} lines; the last is {})", lines.size(), Quoted(lines.back().text));
     }},
    {"expect no-log", "expect no-log \"SUBSTRING\"", false,
     [](const Words& w, ScriptCommand& c) {
       return OneWord<Kind::ExpectNoLog, &ScriptCommand::text>(w, c, 2, "expect no-log \"SUBSTRING\"");
     },
     [](Harness&, const ScriptCommand& c) {
       // Searches line by line, and the first match is quoted in the reason.
       for (const auto& l : eng::Log::Captured())
         if (l.text.find(c.text) != std::string::npos) return "a line has it: " + Quoted(l.text);
       return std::string();
     }},
    {"expect quit", "expect quit", false,
     [](const Words& w, ScriptCommand& c) { return Bare<Kind::ExpectQuit>(w, c, 2, "expect quit"); },
     [](Harness& h, const ScriptCommand&) {
       // A quit is looked at first; the other two answers only explain why the check failed.
       return h.quit() ? std::string() : h.running() ? "the game is running" : "the game has not started";
     }},
    {"screenshot", "screenshot FILE", true,
     [](const Words& w, ScriptCommand& c) {
       // An empty file name is refused while parsing, which OneWord would let through.
       if (w.size() != 2 || w[1].text.empty()) return Usage("screenshot FILE");
       c.kind = Kind::Screenshot;
       c.path = w[1].text;
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) { return Ran(h.Screenshot(c.path)); }},
    {"texture", "texture NAME FILE", true,
     [](const Words& w, ScriptCommand& c) {
       // Both operands must be non-empty, so a blank name or file is caught before the game is
       // asked for anything.
       if (w.size() != 3 || w[1].text.empty() || w[2].text.empty()) return Usage("texture NAME FILE");
       c.kind = Kind::Texture;
       c.name = w[1].text;
       c.path = w[2].text;
       return std::string();
     },
     [](Harness& h, const ScriptCommand& c) { return Ran(h.WriteTexture(c.name, c.path)); }},
};

}  // namespace

// The table is const and lives as long as the program, so pointers to its entries, such as
// ScriptCommand::verb, stay valid. It is filled during static initialization, so static
// initializers in other source files must not rely on it.
const std::vector<ScriptVerb>& ScriptVerbs() { return kVerbs; }

// Builds the help text from the same usage strings as the table, so a new entry appears here
// without further work.
std::string ScriptUsage() {
  std::string out;
  for (const ScriptVerb& v : kVerbs) {
    std::string_view usage = v.usage;
    // Splits the forms at " | " and skips its three characters. For "key back | key backspace" the
    // bar is found at 8, "key back" is written, and 11 characters are dropped to leave "key
    // backspace".
    for (size_t bar; (bar = usage.find(" | ")) != std::string_view::npos; usage.remove_prefix(bar + 3))
      out.append(usage.substr(0, bar)).append("\n");
    // The last form, or the only one, has no separator after it and is written here.
    out.append(usage).append("\n");
  }
  return out;
}

}  // namespace app
