// The surviving root "SimulatedAd" that the simulated network shows as its
// full-screen ad: a canvas drawn above every other, a backdrop that catches
// every touch, an "Advertisement" card (a tap on it is an ad click), a
// countdown and the close button "SimulatedAd/Close", which works at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;
class Text;

class SimulatedAdScreen : public Component {
 public:
  /// Above every scene canvas (and above the banner).
  static constexpr int kSortingOrder = 30000;
  static constexpr int kBannerSortingOrder = 29000;

  /// Builds the screen as a surviving root object, inactive.
  static GameObject* Build();
  /// Builds the banner strip root "SimulatedBanner" ("SimulatedBanner/Strip").
  static GameObject* BuildBanner();

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  /// Shows the seconds left of the shown ad.
  void Refresh();

  Ref<Text> countdown;
  Ref<Text> kind;
};

}  // namespace eng
