/*
 * Reduces the interactable flag, the press state and the canvas groups above to one of three
 * tints, and raises the click event under the same test. State changes tint at once; LateUpdate
 * repeats it, so a change in a group above shows without any notice being sent.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_ || !enabled()) return false;
  // Only the list of groups is cached per hierarchy version; their flags are read afresh on each
  // call.
  if (groupsVersion_ != GameObject::HierarchyVersion()) {
    CanvasGroup::GroupsAbove(gameObject(), groups_);
    groupsVersion_ = GameObject::HierarchyVersion();
  }
  return CanvasGroup::Interactable(groups_);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  // Set directly, as ApplyTint picks disabledColor whenever enabled() is false.
  if (auto* g = targetGraphic.Get()) g->SetTintColor(colors.normalColor);
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  // Tries again for a graphic that was added after Awake.
  if (!targetGraphic && gameObject()) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!IsInteractable())
    g->SetTintColor(colors.disabledColor);
  else if (pressed_)
    g->SetTintColor(colors.pressedColor);
  else
    g->SetTintColor(colors.normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::RemapReferences(const ObjectRemap& map) { targetGraphic = map.Map(targetGraphic); }

Button::Button(const ButtonDef& def) {
  interactable_ = def.interactable;
  colors = def.colors;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng
