// The salons' "Save look" button ("<root>/SaveLookButton", top right under
// the coin counter, with its label), the "Look saved!" note
// ("<root>/LookSavedNote") and the hidden picture set the saver draws the
// look's picture from: a backdrop and a full-figure copy of the model on a
// layer of their own ("Canvas/LookPicture").
#pragma once

#include "scenes/CanvasBuilder.h"

namespace game {
class LookSaver;
}

namespace scenes {

/// Layer of the look picture set: only the saver's capture draws it.
inline constexpr int kLookPictureLayer = 6;

game::LookSaver* SaveLookButton(const SceneCanvas& sc);

}  // namespace scenes
