// A one-line text input: focus by tapping it, type with the keyboard
// (SDL text input while focused), backspace, a character limit, a caret,
// and value-changed / end-edit events. Shows its text in textComponent and
// the placeholder while empty.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace eng {

struct InputFieldDef {
  int characterLimit = 0;  ///< 0 = unlimited; counted in characters (UTF-8)
  std::string text;
};

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IKeyboardHandler {
 public:
  InputField() = default;
  explicit InputField(const InputFieldDef& def);
  InputField(const InputField&) = default;

  const std::string& text() const { return text_; }
  /// Sets the text (clipped to the limit) and raises onValueChanged when it
  /// changed.
  void SetText(std::string t);
  /// Sets the text without raising onValueChanged.
  void SetTextWithoutNotify(std::string t);
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  EventT<std::string> onValueChanged;
  /// Raised when editing ends (Enter, or focus lost).
  EventT<std::string> onEndEdit;

  bool isFocused() const { return focused_; }
  /// Focuses the field (selects it in the event system).
  void ActivateInputField();
  void DeactivateInputField();
  /// Caret position in bytes of text().
  size_t caretPosition() const { return caret_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  bool WantsTextInput() const override { return focused_; }
  void OnTextInput(const std::string& utf8) override;
  void OnKeyDown(Key key) override;
  void LateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const ObjectRemap& map) override;

 private:
  void Refresh();
  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
};

/// The caret of a focused input field: drawn by the field's text as a thin
/// bar (a child graphic made on first focus).
class InputCaret : public Graphic {
 public:
  InputCaret() { raycastTarget = false; }
  InputCaret(const InputCaret&) = default;
  Ref<InputField> field;
  void Draw(DrawContext& dc) override;
};

}  // namespace eng
