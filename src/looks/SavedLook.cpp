/*
 * Turns a look into its stored text and back, and its id into a store key or picture name and
 * back. The two name readers share one strict number parser, so they accept only names their
 * writers could have made for a positive id. Decode starts from a default look, fills it line by
 * line and gives up at the first bad line, so the caller gets a checked look or none.
 */
#include "looks/SavedLook.h"

#include <charconv>

#include "base/StoredKeys.h"

namespace game {

namespace {

constexpr std::string_view kKeyPrefix = stored::kSavedLook.name;
constexpr std::string_view kPicturePrefix = "look-";
constexpr std::string_view kPictureSuffix = ".png";
constexpr int kMaxTone = 6;

/// A positive decimal number of at most 9 digits without a sign or leading
/// zero (so every id has one spelling).
std::optional<int> PositiveNumber(std::string_view digits) {
  // Nine digits reach 999999999 at most, so the sum below cannot overflow a 32-bit int. Refusing a
  // leading zero also refuses 0 itself, the id of a default look.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string SavedLook::KeyOf(int id) { return std::string(kKeyPrefix) + std::to_string(id); }

std::optional<int> SavedLook::IdOfKey(std::string_view key) {
  if (key.substr(0, kKeyPrefix.size()) != kKeyPrefix) return std::nullopt;
  return PositiveNumber(key.substr(kKeyPrefix.size()));
}

std::string SavedLook::PictureFileOf(int id) {
  return std::string(kPicturePrefix) + std::to_string(id) + std::string(kPictureSuffix);
}

std::optional<int> SavedLook::IdOfPictureFile(std::string_view file) {
  // The fixed parts take 5 + 4 characters, so "look-.png" (9) is refused and "look-7.png" (10)
  // goes on. The check also keeps the size subtractions below from wrapping under zero.
  if (file.size() <= kPicturePrefix.size() + kPictureSuffix.size()) return std::nullopt;
  if (file.substr(0, kPicturePrefix.size()) != kPicturePrefix) return std::nullopt;
  if (file.substr(file.size() - kPictureSuffix.size()) != kPictureSuffix) return std::nullopt;
  return PositiveNumber(
      file.substr(kPicturePrefix.size(), file.size() - kPicturePrefix.size() - kPictureSuffix.size()));
}

std::string SavedLook::Encode() const {
  std::string out = "type=" + std::to_string(static_cast<int>(type)) + "\ntone=" + std::to_string(tone) + "\n";
  auto line = [&out](const std::string& field, const std::string& value) {
    // An empty place gets no line, and Decode leaves it empty. Values are not escaped, so none may
    // hold a line break; an "=" is harmless, since Decode splits at the first one.
    if (!value.empty()) out += field + "=" + value + "\n";
  };
  line("saved", saved);
  line("dress", dress);
  line("shoes", shoes);
  line("skirt", skirt);
  line("pants", pants);
  line("shirt", shirt);
  line("hair", hair);
  for (int n = 1; n <= kMakeUpCategories; ++n) line("makeup" + std::to_string(n), makeup[static_cast<size_t>(n - 1)]);
  return out;
}

std::optional<SavedLook> SavedLook::Decode(int id, std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<SavedLook> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  SavedLook look;
  look.id = id;
  bool hasType = false, hasTone = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Without a further line break `end` is npos and substr takes the rest, so the last line may
    // lack its break.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("a line without \"=\"");
    const std::string_view field = line.substr(0, eq);
    const std::string value(line.substr(eq + 1));
    if (field == "type" || field == "tone") {
      int number = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      // The whole value must be used up: "3x" parses as 3 but stops before the x and is refused.
      if (ec != std::errc() || ptr != value.data() + value.size()) return fail(std::string(field) + " is not a number");
      if (field == "type") {
        if (number < 0 || number > 2) return fail("no outfit type " + value);
        look.type = static_cast<OutfitType>(number);
        hasType = true;
      } else {
        if (number < 1 || number > kMaxTone) return fail("no skin tone " + value);
        look.tone = number;
        hasTone = true;
      }
    } else if (field == "saved") {
      look.saved = value;
    } else if (field == "dress") {
      look.dress = value;
    } else if (field == "shoes") {
      look.shoes = value;
    } else if (field == "skirt") {
      look.skirt = value;
    } else if (field == "pants") {
      look.pants = value;
    } else if (field == "shirt") {
      look.shirt = value;
    } else if (field == "hair") {
      look.hair = value;
    } else if (field.substr(0, 6) == "makeup") {
      auto n = PositiveNumber(field.substr(6));
      // "makeup14" lands at [13]; "makeup0", "makeup01" and "makeup15" are refused, so the index
      // stays inside the array.
      if (!n || *n > kMakeUpCategories) return fail("no makeup category " + std::string(field.substr(6)));
      look.makeup[static_cast<size_t>(*n - 1)] = value;
    } else {
      return fail("an unknown field " + std::string(field));
    }
  }
  if (!hasType || !hasTone) return fail(hasType ? "no skin tone" : "no outfit type");
  return look;
}

}  // namespace game
