// Layer holders: under every model, one holder object per garment, hair or
// makeup category, with one child per item position. An item is shown by
// activating the child at its indexOfMesh with the item's picture.
#pragma once

#include <memory>

namespace eng {
class GameObject;
class Sprite;
}  // namespace eng

namespace game {

/// Activates child `index` of `holder` and, when `sprite` is set, gives it
/// that picture laid out where it sits in the model's 1080 x 1920 frame.
/// False (with a warning) when the child is missing.
bool ShowLayer(eng::GameObject* holder, int index, const std::shared_ptr<eng::Sprite>& sprite);

/// Deactivates every child of `holder` (null: nothing).
void HideLayers(eng::GameObject* holder);

}  // namespace game
