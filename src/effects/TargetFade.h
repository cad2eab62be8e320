// What the fade-in and fade-out targets share.
#pragma once

namespace eng {
class Image;
}

namespace game {

class TargetConditionBase;

/// Adds `delta` to the image's alpha (red, green and blue unchanged; the
/// alpha may pass 0 or 1).
void AddAlpha(eng::Image& image, float delta);
/// Marks the target done, switches its 2D collider off and raises
/// event_TargetDone.
void FinishFade(TargetConditionBase& target, bool& targetDone);

}  // namespace game
