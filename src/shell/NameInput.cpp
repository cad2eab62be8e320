/*
 * Sets whether OK can be pressed from the field's text, at start and on each ValueChanged call.
 */
#include "shell/NameInput.h"

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace game {

void NameInput::Start() { ValueChanged(); }

void NameInput::ValueChanged() {
  auto* button = ok.Get();
  auto* field = input.Get();
  if (!button) return;
  // A missing field counts as empty.
  button->SetInteractable(field && !field->text().empty());
}

}  // namespace game
