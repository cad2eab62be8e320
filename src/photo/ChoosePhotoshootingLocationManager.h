// The location chooser before the photo shoot: steps through the authored
// location backgrounds with their prices, charges the shown location's price
// on confirm, keeps its background in GlobalVariables::shootingLocation() and
// loads "PhotoShootingScene".
//
// Stepping keeps `index` as the remainder of a truncating division, so it
// goes negative when the player steps back from the first location; the
// shown entry is always |index| (from the first location, Prev shows 1, 2,
// 3, then 0 again).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace game {

class ChoosePhotoshootingLocationManager : public eng::Component {
 public:
  // Authored. `locations` and `prices` have the same length, at least one.
  std::vector<std::shared_ptr<eng::Sprite>> locations;
  std::vector<int32_t> prices;
  eng::Ref<eng::Image> imageToChange;  ///< "Canvas/ChooseLocation/Preview"
  eng::Ref<eng::Text> priceText;       ///< "Canvas/ChooseLocation/PriceText"
  /// Our addition: the shown location's name, from `names` (may be unset).
  std::vector<std::string> names;
  eng::Ref<eng::Text> nameText;

  // State.
  eng::Ref<eng::GameObject> canvas;  ///< "Canvas", found at start
  int32_t index = 0;

  /// "FREE" for 0, else "Cost: <price> coins.".
  static std::string PriceText(int32_t price);

  void Start() override;
  void NextBG();
  void PrevBG();
  /// Buys the shown location and leaves for the photo shoot; with too few
  /// coins, the no-coins dialog with its video offer.
  void ChooseLocation();

 private:
  /// Shows entry |index|.
  void ShowCurrent();
  size_t Current() const;
};

}  // namespace game
