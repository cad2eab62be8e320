// The ad settings of the build (assets/config/ads.json): the MAX SDK key and
// interstitial units, the AdMob interstitial unit, the privacy policy address
// and the simulated network's behaviour.
//
// The key and the unit identifiers are secrets: they are checked for their
// form when read, kept in memory only (never in the settings store), and
// never written to the log, not even in an error about them.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/ads/SimulatedAdNetwork.h"

namespace game {

/// A settings file that cannot be used: the message names the file and the
/// field (never the value).
class AdsSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AdsSettings {
  std::string maxSdkKey;              ///< 86 letters and digits
  std::string maxInterstitialUnitA;   ///< 16 lowercase hex digits; the first unit in use
  std::string maxInterstitialUnitB;   ///< 16 lowercase hex digits
  std::string adMobInterstitialUnit;  ///< "ca-app-pub-<16 digits>/<10 digits>"
  std::string privacyPolicyLink;      ///< an https address
  eng::SimulatedAdSettings network;

  /// Reads and checks the file; throws AdsSettingsError.
  static AdsSettings Load(const std::string& path);
  /// Reads and checks JSON text; `fileName` names it in errors.
  static AdsSettings Parse(const std::string& text, const std::string& fileName);
};

}  // namespace game
