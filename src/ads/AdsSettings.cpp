/*
 * Turns the JSON text of the ad settings into a checked AdsSettings. Load reads the whole file and
 * hands it to Parse, which takes the fields one after another through Reader and throws at the
 * first that is missing or malformed, so a caller gets a complete struct or an exception. The
 * predicates at the top judge form alone, not whether a key or unit exists. Error messages are
 * built from the file name, the field's path and the expected form, which keeps the values out of
 * them.
 */
#include "ads/AdsSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

namespace {
using nlohmann::json;

// Goes through unsigned char because the ctype functions are undefined for negative values, which
// a plain char above 127 can be. An empty string passes, so callers check the length as well.
bool AllOf(const std::string& s, int (*pred)(int)) {
  return std::all_of(s.begin(), s.end(), [pred](unsigned char c) { return pred(c) != 0; });
}
int IsLowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }
int IsDigit(int c) { return std::isdigit(c); }

bool IsSdkKey(const std::string& s) {
  return s.size() == 86 && AllOf(s, [](int c) { return std::isalnum(c); });
}
bool IsMaxUnit(const std::string& s) { return s.size() == 16 && AllOf(s, IsLowerHex); }
bool IsAdMobUnit(const std::string& s) {
  const std::string prefix = "ca-app-pub-";
  // The exact length, 11 + 16 + 1 + 10 = 38, is checked first, so the substr calls and the index
  // below stay inside the string.
  if (s.size() != prefix.size() + 16 + 1 + 10 || s.compare(0, prefix.size(), prefix) != 0) return false;
  std::string publisher = s.substr(prefix.size(), 16);
  // Skips the slash at index 27; the unit's digits start at 28.
  std::string unit = s.substr(prefix.size() + 17);
  return s[prefix.size() + 16] == '/' && AllOf(publisher, IsDigit) && AllOf(unit, IsDigit);
}
bool IsHttpsAddress(const std::string& s) {
  const std::string prefix = "https://";
  // A text shorter than the prefix compares unequal, and the bare prefix is refused too.
  if (s.compare(0, prefix.size(), prefix) != 0 || s.size() == prefix.size()) return false;
  if (s[prefix.size()] == '/') return false;  // no host
  // Refuses spaces, control characters and DEL anywhere; bytes above 0x7f pass.
  return std::none_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// Holds references, so it must not outlive the parsed root or the file name.
struct Reader {
  const json& root;
  const std::string& file;

  // Being noreturn, it lets the callers go on as if their check had passed.
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw AdsSettingsError(file + ": field \"" + field + "\" " + what);
  }
  // `name` is the key looked up in `obj`, while `path` is what an error shows, such as
  // "simulatedNetwork.fill" for "fill".
  const json& Field(const json& obj, const std::string& name, const std::string& path) const {
    auto it = obj.find(name);
    if (it == obj.end()) Fail(path, "is missing");
    return *it;
  }
  std::string String(const std::string& name, bool (*valid)(const std::string&), const char* form) const {
    const json& v = Field(root, name, name);
    // The type is tested first: get on another type would throw the JSON library's own error
    // instead of AdsSettingsError.
    if (!v.is_string() || !valid(v.get<std::string>())) Fail(name, std::string("must be ") + form);
    return v.get<std::string>();
  }
  double Number(const json& obj, const std::string& name, const std::string& path, double lo, double hi) const {
    const json& v = Field(obj, name, path);
    // Both bounds are allowed values, and whole numbers count as numbers.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
      Fail(path, "must be a number from " + Text(lo) + " to " + Text(hi));
    return v.get<double>();
  }
  // A stream prints 0.1 as "0.1", where std::to_string would give "0.100000".
  static std::string Text(double d) {
    std::ostringstream o;
    o << d;
    return o.str();
  }
};
}  // namespace

AdsSettings AdsSettings::Parse(const std::string& text, const std::string& fileName) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error&) {
    // The parser's message may quote the text around the error: keep it out.
    throw AdsSettingsError(fileName + ": not valid JSON");
  }
  // Valid JSON may also be an array or a bare value, which has no fields to look up.
  if (!root.is_object()) throw AdsSettingsError(fileName + ": must hold one JSON object");
  Reader r{root, fileName};

  AdsSettings s;
  s.maxSdkKey = r.String("maxSdkKey", IsSdkKey, "86 letters and digits");
  s.maxInterstitialUnitA = r.String("maxInterstitialUnitA", IsMaxUnit, "16 lowercase hexadecimal digits");
  s.maxInterstitialUnitB = r.String("maxInterstitialUnitB", IsMaxUnit, "16 lowercase hexadecimal digits");
  s.adMobInterstitialUnit =
      r.String("adMobInterstitialUnit", IsAdMobUnit, "an AdMob unit \"ca-app-pub-<16 digits>/<10 digits>\"");
  s.privacyPolicyLink = r.String("privacyPolicyLink", IsHttpsAddress, "an https:// address");

  const json& net = r.Field(root, "simulatedNetwork", "simulatedNetwork");
  if (!net.is_object()) r.Fail("simulatedNetwork", "must be an object");
  s.network.fill = static_cast<float>(r.Number(net, "fill", "simulatedNetwork.fill", 0, 1));
  s.network.loadDelaySeconds =
      static_cast<float>(r.Number(net, "loadDelaySeconds", "simulatedNetwork.loadDelaySeconds", 0, 3600));
  s.network.adSeconds = static_cast<float>(r.Number(net, "adSeconds", "simulatedNetwork.adSeconds", 0.1, 600));
  const json& failure = r.Field(net, "failure", "simulatedNetwork.failure");
  if (!failure.is_object()) r.Fail("simulatedNetwork.failure", "must be an object");
  const json& code = r.Field(failure, "code", "simulatedNetwork.failure.code");
  // A fraction is refused, and so is 3.0, which JSON parsing stores as floating point.
  if (!code.is_number_integer()) r.Fail("simulatedNetwork.failure.code", "must be a whole number");
  s.network.failureCode = code.get<int>();
  const json& message = r.Field(failure, "message", "simulatedNetwork.failure.message");
  if (!message.is_string()) r.Fail("simulatedNetwork.failure.message", "must be text");
  s.network.failureMessage = message.get<std::string>();
  return s;
}

AdsSettings AdsSettings::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AdsSettingsError(path + ": cannot be read");
  std::ostringstream text;
  // An empty file gives empty text, which Parse reports as not valid JSON.
  text << in.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace game
