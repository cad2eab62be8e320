/*
 * Keeps a UTF-8 string and a byte caret, edited by text input and keys while the field is focused.
 * Focus normally goes through the EventSystem, which calls back OnSelect and OnDeselect; without
 * one the field calls them itself. Refresh copies the state to the text and placeholder
 * components, and InputCaret reads the caret position at draw time. The caret must stay on a code
 * point boundary, which is why moves and deletions use the boundary helpers.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"

namespace eng {

namespace {

// Counts the bytes that start a code point; UTF-8 continuation bytes have the top bits 10 and are
// passed over.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Byte index of the start of the code point before `pos`.
size_t PrevBoundary(const std::string& s, size_t pos) {
  if (pos == 0) return 0;
  size_t i = pos - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

size_t NextBoundary(const std::string& s, size_t pos) {
  if (pos >= s.size()) return s.size();
  size_t i = pos + 1;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// The first `limit` code points of s (0 = all).
std::string Clip(std::string s, int limit) {
  if (limit <= 0) return s;
  size_t n = 0;
  // Stops at the start of the first code point over the limit, so none is split: "aéb" with limit
  // 2 is cut at byte 3, leaving "aé".
  for (size_t i = 0; i < s.size(); i = NextBoundary(s, i))
    if (++n > static_cast<size_t>(limit)) return s.substr(0, i);
  return s;
}

}  // namespace

InputField::InputField(const InputFieldDef& def) : characterLimit(def.characterLimit) {
  text_ = Clip(def.text, characterLimit);
  caret_ = text_.size();
}

void InputField::SetTextWithoutNotify(std::string t) {
  text_ = Clip(std::move(t), characterLimit);
  caret_ = text_.size();
  Refresh();
}

void InputField::SetText(std::string t) {
  std::string before = text_;
  SetTextWithoutNotify(std::move(t));
  // Compared after clipping, so a longer text that is cut back to the old one raises nothing.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  if (EventSystem* es = EventSystem::CurrentOrNull())
    es->SetSelected(gameObject());
  else
    OnSelect();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EventSystem* es = EventSystem::CurrentOrNull();
  // Clears the selection only if this field holds it; otherwise another object would lose its
  // focus.
  if (es && es->currentSelected() == gameObject())
    es->SetSelected(nullptr);
  else
    OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!focused_) ActivateInputField();
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = text_.size();
  // The caret: a child graphic made once.
  GameObject* caretObj = gameObject()->Find("Caret");
  // Looked up by name, so later focuses reuse the same child.
  if (!caretObj) {
    caretObj = GameObject::CreateUI("Caret", gameObject());
    caretObj->rectTransform()->Stretch();
    caretObj->AddComponent<InputCaret>()->field = this;
  }
  Refresh();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  std::string add;
  // Filtering single bytes works because UTF-8 never uses these values inside a multi-byte
  // character.
  for (char c : utf8)
    if (c != '\n' && c != '\r' && c != '\t') add += c;
  if (add.empty()) return;
  if (characterLimit > 0) {
    size_t room = CodePoints(text_) >= static_cast<size_t>(characterLimit)
                      ? 0
                      : static_cast<size_t>(characterLimit) - CodePoints(text_);
    add = Clip(add, static_cast<int>(room));
    // Clip reads a limit of 0 as unlimited, so a full field has to drop the input here.
    if (room == 0) add.clear();
  }
  if (add.empty()) return;
  text_.insert(caret_, add);
  // The caret moves by bytes, not characters, to land just after the inserted text.
  caret_ += add.size();
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::OnKeyDown(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace:
      if (caret_ > 0) {
        size_t p = PrevBoundary(text_, caret_);
        text_.erase(p, caret_ - p);
        caret_ = p;
        Refresh();
        onValueChanged.Invoke(text_);
      }
      break;
    case Key::Delete:
      if (caret_ < text_.size()) {
        // Removes the whole code point after the caret, which itself stays put.
        text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
        Refresh();
        onValueChanged.Invoke(text_);
      }
      break;
    case Key::Left: caret_ = PrevBoundary(text_, caret_); break;
    case Key::Right: caret_ = NextBoundary(text_, caret_); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = text_.size(); break;
    // Enter ends the edit by giving up focus; onEndEdit is then raised from OnDeselect.
    case Key::Enter: DeactivateInputField(); break;
    default: break;
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Repeated each frame, so changes made directly to the linked text or placeholder are
  // overwritten.
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field switched off while focused still ends its edit, so onEndEdit is raised.
  if (focused_) DeactivateInputField();
}

void InputField::RemapReferences(const ObjectRemap& map) {
  Selectable::RemapReferences(map);
  textComponent = map.Map(textComponent);
  placeholder = map.Map(placeholder);
}

void InputField::Refresh() {
  if (auto* t = textComponent.Get()) t->SetText(text_);
  // Focus alone hides the placeholder, even before anything is typed.
  if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputCaret::Draw(DrawContext& dc) {
  InputField* f = field.Get();
  if (!f || !f->isFocused()) return;
  if (static_cast<int64_t>(Time::Nanos() / 500000000) % 2 == 1) return;  // blink twice a second
  Text* t = f->textComponent.Get();
  RectTransform* rt = t ? t->rectTransform() : nullptr;
  if (!rt) return;
  Rect r = rt->rect();
  float full = t->WidthOfPrefix(t->text().size());
  // The min keeps the prefix within the shown text, should the component hold a shorter string
  // than the field.
  float pre = t->WidthOfPrefix(std::min(f->caretPosition(), t->text().size()));
  // Alignment values run row by row, three to a row: the remainder gives left, centre or right,
  // and the quotient below gives top, middle or bottom.
  int h = static_cast<int>(t->alignment) % 3;
  // Start of the text line. Centred text 80 wide in a width of 200 starts 60 in; a prefix of 30
  // then puts the caret at 90.
  float x0 = h == 0 ? r.x : h == 1 ? r.x + (r.width - full) * 0.5f : r.x + r.width - full;
  float x = x0 + pre;
  float lh = t->fontSize * 1.2f;
  int v = static_cast<int>(t->alignment) / 3;
  float y = v == 0 ? r.y + r.height - lh : v == 1 ? r.y + (r.height - lh) * 0.5f : r.y;
  // At least 2 units wide; a font size of 50 gives 3.
  float w = std::max(2.0f, t->fontSize * 0.06f);
  Mat4 m = rt->LocalToWorldMatrix();
  Color c = t->color();
  dc.FillQuad({m.MultiplyPoint({x, y, 0}), m.MultiplyPoint({x, y + lh, 0}), m.MultiplyPoint({x + w, y + lh, 0}),
               m.MultiplyPoint({x + w, y, 0})},
              c);
}

}  // namespace eng
