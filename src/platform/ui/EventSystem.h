// The per-engine UI event system, run in the engine's UI phase: turns the
// frame's pointer events into press, release, click and drag events on UI
// handlers, routes keyboard events to the selected object, and answers the
// hit-test queries of tools (the script driver).
//
// Hit testing walks the root canvases top-most first (reverse draw order)
// and, inside a canvas, the graphics in reverse hierarchy order. Skipped:
// inactive objects, disabled graphics, raycastTarget off, objects below a
// CanvasGroup with blocksRaycasts off, points outside an ancestor RectMask2D.
//
// Positions given to the queries and read from input events are screen
// pixels with the origin top-left.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/EventHandlers.h"

namespace eng {

class Graphic;

class EventSystem {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Ui;
  explicit EventSystem(Engine& engine);
  ~EventSystem();
  /// The event system of the current engine (made on first use).
  static EventSystem& Current();
  static EventSystem* CurrentOrNull();

  /// Pixels the pointer must move from the press before a drag begins.
  float dragThreshold = 10;
  /// Off: pointer events are ignored (keyboard too).
  bool enabled = true;

  // --- Queries ------------------------------------------------------------
  /// The object of the top-most graphic at a screen point, or null.
  GameObject* RaycastTopMost(Vec2 screenTopLeft) const;
  /// Every hit graphic's object at the point, top-most first.
  std::vector<GameObject*> RaycastAll(Vec2 screenTopLeft) const;
  /// The screen rectangle of an object's RectTransform in pixels, origin
  /// top-left (x, y = its top-left corner; the bounds of a rotated rect).
  /// Nullopt when the object has no RectTransform.
  static std::optional<Rect> ScreenRectOf(const GameObject* g);
  /// Whether a tap at `screenTopLeft` would reach `g` (its own graphic or a
  /// descendant's is top-most there).
  bool WouldReceiveTap(const GameObject* g, Vec2 screenTopLeft) const;
  /// Whether the current gesture's press hit a UI graphic.
  bool IsPointerOverGameObject() const;
  /// True while a press is held (a gesture is in progress).
  bool gestureActive() const { return pressed_; }

  // --- Selection and keyboard --------------------------------------------
  GameObject* currentSelected() const { return selected_.Get(); }
  /// Selects an object (null clears), sending deselect / select.
  void SetSelected(GameObject* g);
  /// Whether the selected object wants text input (the window starts or
  /// stops SDL text input from this).
  bool wantsTextInput() const;

  /// Processes the current frame's events (the UI hook calls this).
  void Process();

 private:
  void PointerDown(Vec2 topLeft);
  void PointerMove(Vec2 topLeft);
  void PointerUp(Vec2 topLeft);
  Engine& engine_;
  int hookId_ = 0;
  bool pressed_ = false;
  bool pressHitUi_ = false;
  Vec2 lastTopLeft_{};
  PointerEventData data_;
  Ref<Component> pressHandler_, clickHandler_, dragHandler_;
  Ref<GameObject> selected_;
};

}  // namespace eng
