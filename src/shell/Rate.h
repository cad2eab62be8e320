// The rate pop-up ("PopUps/PopUpRate" in the home scene): five stars that
// open the app's store page, and a decline button. Either answer stores
// "alreadyRated" = 1, which stops the automatic offer (MenuManager::RateCheck).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/SharedState.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace eng {
class GameObject;
}

namespace game {

/// Where the app's store page is: assets/config/store.json, read by the scene
/// builder.
struct StoreSettings {
  /// "https://" and a host, no path (a final "/" is dropped).
  std::string storeAddress;
  /// Reverse-domain form: two or more dot-separated parts, each a letter
  /// followed by letters, digits or "_".
  std::string packageIdentifier;

  /// Reads and checks the file; nullopt, with an error naming the file and
  /// the bad field, when it is missing, not JSON or not valid.
  static std::optional<StoreSettings> Load(const std::string& path);
  static bool IsValidStoreAddress(const std::string& address);
  static bool IsValidPackageIdentifier(const std::string& id);
  /// storeAddress + "/store/apps/details?id=" + packageIdentifier.
  std::string AppPageURL() const;
};

class Rate : public eng::Component {
 public:
  // Authored (from StoreSettings).
  std::string storeAddress;
  std::string packageIdentifier;

  /// The app's store page, built when the pop-up starts (empty when the
  /// authored settings are not valid: an error is logged and no star opens
  /// anything).
  const std::string& rateURL() const { return run_.rateURL; }
  /// A star was tapped since the pop-up was last shown; later taps do
  /// nothing until it is shown again.
  bool rateClicked() const { return run_.rateClicked; }
  /// What the rate check keeps across scene loads (one per engine:
  /// SharedState).
  struct Shared {
    int32_t alreadyRated = 0;
    int32_t appStartedNumber = 0;
  };
  /// 1 once the player has answered; loaded by the rate check.
  static int32_t& alreadyRated() { return SharedPart<Shared>().alreadyRated; }
  /// Home-scene visits counted by the rate check.
  static int32_t& appStartedNumber() { return SharedPart<Shared>().appStartedNumber; }

  Rate() = default;
  Rate(const Rate&) = default;

  void Start() override;
  /// Shown again (the home scene's rate button): the stars answer afresh,
  /// all unlit.
  void OnEnable() override;

  /// A tap on star `number` (1 to 5): stores the answer, lights stars 1 to
  /// `number`, opens rateURL and closes the pop-up 0.5 s later. Any other
  /// number opens nothing but still counts as an answer.
  void RateClicked(int32_t number);
  /// The player declines: stores the answer and closes the pop-up.
  void NoThanks();
  /// Plays the animation state "Open" on the pop-up's animator.
  void ShowRateMenu();
  /// The animated hide of `menu` by the "Canvas"'s MenuManager.
  void HideRateMenu(eng::GameObject* menu);

 private:
  eng::Routine ActivateStars(int32_t number);
  void LightStars(int32_t number);
  void OpenRateURL();
  static void StoreAnswered();
  struct Run {
    std::string rateURL;
    bool rateClicked = false;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
