// The "Canvas" every scene has: the scene's own UI root, the coin counter,
// the message, yes/no and not-enough-coins pop-ups, the loading panel and
// the transition curtain, with one MenuManager on it.
#pragma once

#include <string>

#include "platform/core/GameObject.h"

namespace game {
class MenuManager;
}

namespace scenes {

struct CanvasOptions {
  /// The scene's name: its UI root is "Canvas/<sceneName>".
  std::string sceneName;
  /// Cooked background picture of the scene ("" for none).
  std::string background;
  /// Shows the coin counter at "Canvas/TopBar/CoinCounter".
  bool coinCounter = true;
  /// Name of the scene's UI root when it is not the scene's name.
  std::string rootName;
};

struct SceneCanvas {
  eng::GameObject* canvas = nullptr;
  eng::GameObject* root = nullptr;    ///< "Canvas/<sceneName>" (or its rootName)
  eng::GameObject* topBar = nullptr;  ///< "Canvas/TopBar"
  eng::GameObject* popUps = nullptr;  ///< "Canvas/PopUps"
  game::MenuManager* menu = nullptr;
};

SceneCanvas BuildCanvas(const CanvasOptions& options);

/// Layer of the screen furniture that covers a scene while it changes (the
/// transition curtain, the loading panel): cameras that take photos leave
/// it out of their culling mask.
inline constexpr int kOverlayLayer = 5;
/// Puts `g` and everything below it on `layer`.
void SetLayerInTree(eng::GameObject* g, int layer);

/// A pop-up under "PopUps" with the standard inner layout
/// "<name>/AnimationHolder/Body" (a rounded panel with "Header/Text"),
/// animated through "IsOpen"; it starts hidden. Returns the Body.
eng::GameObject* BuildPopUpShell(eng::GameObject* popUps, const std::string& name, eng::Vec2 bodySize,
                                 const std::string& title);

/// The authored reaction of a pop-up's own buttons: close it, with a click.
void CloseOnClick(eng::GameObject* button, eng::GameObject* popUp);

}  // namespace scenes
