// One look the player kept in "My looks": the outfit's type, its garments
// and shoes, the fourteen makeup entries, the hairstyle and the skin tone.
// Items are named by their list asset and their picture ("Dresses/dress_03"),
// so a look still reads after the lists change order; an empty name is an
// empty place.
//
// Its stored form is one text of "field=value" lines under its own key of
// the settings store ("SavedLook_<id>"); its picture is "looks/look-<id>.png"
// in the data folder. The id orders the looks: a higher id is newer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/Outfit.h"

namespace game {

struct SavedLook {
  int id = 0;
  OutfitType type = OutfitType::Dress;
  std::string dress, shoes, skirt, pants, shirt, hair;
  /// categoryData_1 ... categoryData_14 at [0] ... [13].
  std::array<std::string, kMakeUpCategories> makeup{};
  int tone = 1;
  /// When it was kept, in the clock's text form ("2025-06-02 10:00:00").
  std::string saved;

  /// The store key of look `id` ("SavedLook_7").
  static std::string KeyOf(int id);
  /// The id a store key stands for; nullopt for any other key.
  static std::optional<int> IdOfKey(std::string_view key);
  /// The picture's name in the looks folder ("look-7.png").
  static std::string PictureFileOf(int id);
  /// The id a picture name stands for; nullopt for any other name.
  static std::optional<int> IdOfPictureFile(std::string_view file);

  /// The stored text (without the id, which is the key's).
  std::string Encode() const;
  /// Reads a stored text back; nullopt (with the reason in `error`) when it
  /// is not one: no valid type, a tone outside 1 ... 6, an unknown field or
  /// a line without "=". Item names are taken as they are: whether the
  /// catalog still has them is for the one who wears the look.
  static std::optional<SavedLook> Decode(int id, std::string_view text, std::string* error = nullptr);

  bool operator==(const SavedLook&) const = default;
};

}  // namespace game
