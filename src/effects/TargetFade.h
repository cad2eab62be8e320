// What the fade-in and fade-out targets share: the authored step, the
// target's own image and the unit of work. Each unit of work moves the
// image's alpha by fadeAmount / 1000 towards its end (full alpha for a fade
// in, none for a fade out) while the alpha has not reached it; the next unit
// after that finishes the target for good (its collider is switched off).
#pragma once

#include "effects/TargetConditionBase.h"
#include "platform/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class TargetFade : public TargetConditionBase {
 public:
  /// Authored: thousandths of full alpha per unit of work.
  float fadeAmount = 0;
  /// Done for good.
  bool targetDone() const { return run_.done; }

  /// Takes the own image; without one, a setup error.
  void Start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override {}
  /// Nothing: the alpha reached so far stays.
  void TargetEffects_Stop() override {}

 protected:
  /// The way the alpha goes.
  enum class Towards { FullAlpha, NoAlpha };
  explicit TargetFade(Towards towards) : towards_(towards) {}
  TargetFade(const TargetFade&) = default;

 private:
  Towards towards_;
  struct Run {
    /// The target's own image (taken at start).
    eng::Ref<eng::Image> image;
    bool done = false;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
