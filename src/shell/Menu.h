// An animated panel or pop-up, opened and closed through its animator's
// bool "IsOpen".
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
  Menu(const Menu& o) : eng::Component(o) {}

  void Awake() override;
  /// Reads and writes the animator's bool "IsOpen".
  bool IsOpen() const;
  void SetIsOpen(bool open);
  /// Deactivates the panel's own object.
  void ResetObject();
  /// Deactivates the active object of that name found globally, if any.
  void DisableObject(const std::string& gameObjectName);

 private:
  eng::Ref<eng::Animator> _animtor;
};

}  // namespace game
