// Selectable: the interactable flag and the colour tint of a target graphic
// (normal, pressed, disabled). Button: a selectable with an onClick event
// raised by a click (press and release on it) while interactable.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace eng {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Interactable and no CanvasGroup above says otherwise, and enabled.
  bool IsInteractable() const;
  /// The graphic tinted by state; defaults to a Graphic on the same object.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapReferences(const ObjectRemap& map) override;

 protected:
  void ApplyTint();
  bool interactable_ = true;
  bool pressed_ = false;

 private:
  /// The canvas groups above, kept while the hierarchy stays as it was
  /// (tinting every button every frame walked the hierarchy each time).
  mutable std::vector<class CanvasGroup*> groups_;
  mutable uint64_t groupsVersion_ = 0;
};

struct ButtonDef {
  bool interactable = true;
  ColorBlock colors;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  explicit Button(const ButtonDef& def);
  Button(const Button&) = default;

  /// Raised on a click while interactable (authored then run-time actions).
  Event onClick;
  void OnPointerClick(PointerEventData& e) override;
  /// Raises onClick as a tap would (if interactable and active).
  void Press();
};

}  // namespace eng
