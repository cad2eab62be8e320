// Pieces several scene builders share: navigation buttons and titles.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "scenes/CanvasBuilder.h"
#include "scenes/ModelBuilder.h"
#include "scenes/UiKit.h"

namespace eng {
class ScrollRect;
}
namespace game {
class Rotator;
}

namespace scenes {

/// Calls `action` on the scene's MenuManager when the button is clicked,
/// with the click sound.
std::function<void()> OnMenu(game::MenuManager* menu, std::function<void(game::MenuManager&)> action);
/// A click reaction that leaves for `scene` with the coming transition.
std::function<void()> GoTo(game::MenuManager* menu, const std::string& scene);

/// What a scene shows of the ads.
struct SceneAdsDef {
  /// A banner at the bottom (otherwise banners are hidden).
  bool bottomBanner = false;
  /// An interstitial when the player arrives.
  bool interstitial = false;
};
/// The scene's ads ("<root>/Ads"): SceneAds(sc, {.bottomBanner = true}).
void SceneAds(const SceneCanvas& sc, const SceneAdsDef& def);

/// The model in the look the player is building: built in the authored
/// starting look, with a game::CurrentLookLoader that puts the current look
/// on when the scene starts. Unset `steps` follow the framing: the upper
/// garment, makeup and hair for the upper body, everything for the full body.
ModelHolders CurrentLookModel(eng::GameObject* parent, const ModelOptions& options,
                              std::optional<game::LookSteps> steps = std::nullopt);

/// "TurnArea": an invisible touch area over the model, placed right above her
/// among her parent's children at `place` (in her parent, y down), whose
/// Rotator turns her about her vertical axis while the player drags sideways
/// and lets her spring back on release.
game::Rotator* TurnByDrag(const ModelHolders& model, const Place& place);

/// Which way a scroll arrow moves its list.
enum class ArrowDirection { Up, Down, Left, Right };

/// A round arrow of `size` that scrolls `scroll` while held; a click moves
/// it by a quarter.
eng::GameObject* ScrollArrow(eng::GameObject* parent, const std::string& name, ArrowDirection direction,
                             eng::ScrollRect* scroll, eng::Vec2 center, float size = 110);

/// Where a burst of sparkles goes and what it shows.
struct SparklesDef {
  /// From the parent's top-left, y down.
  eng::Vec2 center;
  /// The sparkles start anywhere within this many units of the centre.
  eng::Vec2 halfExtents;
  /// A cooked picture.
  std::string sprite = "star_on";
  int count = 14;
};

/// A burst of sparkles (a ParticleSystem on the new object "name"), played
/// by the controllers.
eng::GameObject* Sparkles(eng::GameObject* parent, const std::string& name, const SparklesDef& def);

/// Where the salons' big effect goes.
struct FullParticleDef {
  /// From the parent's top-left, y down.
  eng::Vec2 center;
  /// The sparkles start anywhere within this many units of the centre.
  eng::Vec2 halfExtents;
};

/// "FullParticle": the salons' big effect, two bursts of sparkles over
/// `halfExtents` around `center` and a short pulse (the animator state
/// "Particle").
eng::GameObject* FullParticle(eng::GameObject* root, const FullParticleDef& def);

/// "<root>/Title": the scene's title ribbon at the top.
eng::GameObject* SceneTitle(const SceneCanvas& sc, const std::string& title);
/// "<root>/HomeButton" (top left): back to "HomeScene", keeping the look.
eng::GameObject* HomeButton(const SceneCanvas& sc);
/// "<root>/HireButton" (bottom left, above the banner strip): the
/// stylist's own icon with "Stylist" under it ("HireButton/Label").
eng::GameObject* HireStylistButton(const SceneCanvas& sc, std::function<void()> onClick);
/// "<root>/NextButton" (bottom right, above the banner strip).
eng::GameObject* NextButton(const SceneCanvas& sc, const std::string& scene);

}  // namespace scenes
