// Pointer, drag, selection and keyboard handler interfaces. A component that
// implements one receives that event when the pointer hits its object or a
// descendant that has no nearer handler of the same kind (bubbling up the
// parent chain). Only enabled components of active objects receive events.
#pragma once

#include <string>

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;

/// One pointer gesture as the handlers see it.
struct PointerEventData {
  /// Current position in screen pixels, origin bottom-left (as Camera's
  /// ScreenToWorldPoint takes it).
  Vec2 position;
  /// Where the press happened (origin bottom-left).
  Vec2 pressPosition;
  /// Movement since the previous event of the gesture (y up).
  Vec2 delta;
  /// The object the press hit (top-most graphic), and what is under the
  /// pointer now (may be null).
  Ref<GameObject> pointerPressRaycast;
  Ref<GameObject> pointerCurrentRaycast;
  /// Handlers chosen for this gesture (null when none).
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  /// Cleared when a drag starts on another object than the pressed one.
  bool eligibleForClick = false;
  /// Set by a handler to stop further use (informative only).
  bool used = false;
};

/// A mouse wheel turned over the object: `notches` as in InputEvent::scroll.
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(Vec2 notches) = 0;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  /// Sent to the object that got the press, wherever the release happens.
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  /// Press and release on the same handler, without a drag taking over.
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  /// At press time, to the drag handler that may get the drag.
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  /// Once the pointer moved past the drag threshold.
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  /// Became the selected object (a press on it).
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  /// Stopped being the selected object (a press elsewhere, or cleared).
  virtual void OnDeselect() = 0;
};
/// Keyboard for the selected object (input fields).
struct IKeyboardHandler {
  virtual ~IKeyboardHandler() = default;
  /// Whether the platform should open text input (the on-screen keyboard).
  virtual bool WantsTextInput() const { return true; }
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKeyDown(Key key) = 0;
};

}  // namespace eng
