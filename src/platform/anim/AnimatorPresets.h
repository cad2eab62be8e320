// Ready-made controllers for the panels every scene has, so scene builders
// author them in a line. Each keeps the panel's authored look in its default
// state "Idle" and animates relative to it (scale factors, alpha factors,
// offsets), so one controller serves panels of any layout.
//
//   auto* popUp = GameObject::CreateUI("PopUpDialog", popUps);
//   PopUpOpenClose(*popUp->AddComponent<Animator>());   // "IsOpen" true/false
//   popUp->AddComponent<Menu>();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Math.h"

namespace eng {

/// A pop-up or menu panel opened and closed through the bool "IsOpen".
struct PopUpAnimDef {
  /// The part that grows in ("" is the panel itself).
  std::string scalePath = "AnimationHolder";
  /// Scale factor the open starts from and the close ends at.
  float fromScale = 0.8f;
  /// Objects that fade in and out (alpha factor 0 to 1): their CanvasGroup
  /// (the whole panel) when they have one, else their graphic.
  std::vector<std::string> fadePaths = {""};
  float openSeconds = 0.25f;
  /// Shorter than the 0.2 s the menus wait before hiding a closed pop-up.
  float closeSeconds = 0.15f;
};
/// States "Idle" (default), "Open" and "Close"; bool "IsOpen": true opens
/// (from Idle or Close), false closes (from Open). Each clip holds its end.
std::shared_ptr<const AnimatorController> PopUpOpenCloseController(const PopUpAnimDef& def = {});
/// Gives `animator` the pop-up controller; returns it.
Animator& PopUpOpenClose(Animator& animator, const PopUpAnimDef& def = {});

/// The full-screen transition curtain of a scene change.
struct CurtainAnimDef {
  /// The part that moves and fades ("" is the curtain object itself).
  std::string path = "";
  float coverSeconds = 0.6f;
  float uncoverSeconds = 0.6f;
  /// Offset in canvas units the curtain comes in from and leaves to
  /// ({0, 0}: it only fades).
  Vec2 offset{0, 0};
  bool fade = true;
  /// Whether "TransitionReverse" switches the curtain object off at its end.
  bool deactivateWhenUncovered = true;
};
/// States "Idle" (default), "Transition" (covers the screen and holds) and
/// "TransitionReverse" (uncovers); driven by Play.
std::shared_ptr<const AnimatorController> CurtainController(const CurtainAnimDef& def = {});

/// A list panel that swaps its contents behind a slide: trigger "show"
/// slides it out by `offset`, then back in (the caller refills it while out).
struct ListShowAnimDef {
  std::string path = "";
  Vec2 offset{0, -700};
  float outSeconds = 0.4f;
  float inSeconds = 0.4f;
};
/// States "Idle" (default) and "Show"; trigger "show" from any state (again
/// while showing restarts it).
std::shared_ptr<const AnimatorController> ListShowController(const ListShowAnimDef& def = {});

/// The loading panel's arrival.
struct LoadingAnimDef {
  std::string path = "";
  float seconds = 0.3f;
  Vec2 offset{0, 0};
  bool fade = true;
};
/// States "Idle" (default) and "Arriving" (fades and slides in, then holds);
/// driven by Play.
std::shared_ptr<const AnimatorController> LoadingPanelController(const LoadingAnimDef& def = {});

}  // namespace eng
