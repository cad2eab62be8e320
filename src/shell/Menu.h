// An animated panel or pop-up, opened and closed through its animator's
// bool "IsOpen". While it closes it takes no more answers: its buttons do
// nothing from the moment it is told to close until it opens again.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class Animator;
}

namespace game {

class Menu : public eng::Component {
 public:
  Menu() = default;
  Menu(const Menu&) = default;

  void Awake() override;
  /// Shown again (after a close deactivated it): its buttons answer.
  void OnEnable() override;
  /// Reads and writes the animator's bool "IsOpen"; closing also stops its
  /// buttons from answering (one answer per dialog), opening lets them again.
  bool IsOpen() const;
  void SetIsOpen(bool open);
  /// Deactivates the panel's own object.
  void ResetObject();
  /// Deactivates the active object of that name found globally, if any.
  void DisableObject(const std::string& gameObjectName);

 private:
  /// Lets the buttons below answer taps, or not (a CanvasGroup on the panel).
  void SetAnswering(bool on);
  struct Run {
    /// The own animator, taken at Awake.
    eng::Ref<eng::Animator> _animtor;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
