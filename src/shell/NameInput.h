// Keeps the name pop-up's OK button disabled while the name field is empty.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class Button;
class InputField;
}  // namespace eng

namespace game {

class NameInput : public eng::Component {
 public:
  // Authored.
  eng::Ref<eng::Button> ok;         ///< the OK button
  eng::Ref<eng::InputField> input;  ///< the field the player types into

  /// Brings OK in line with the field when the pop-up first shows.
  void Start() override;
  /// Bound to the field's value-changed notification: OK is interactable
  /// exactly when the field's text is not empty.
  void ValueChanged();
};

}  // namespace game
