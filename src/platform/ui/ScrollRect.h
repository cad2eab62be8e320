// A scroll view: a content rectangle moved inside a clipping viewport by
// drags and by a mouse wheel (clamped at the ends), with a normalised position (0..1 per axis,
// y = 1 the top, x = 0 the left). Other components may hand it their drag
// events (OnBeginDrag / OnDrag / OnEndDrag) so that dragging on an item
// still scrolls the list. A flick keeps the list moving after the finger
// lets go, slowing down (inertia), until it stops or reaches an end; the
// speed is measured in game time, so the glide is the same at any frame
// rate and exact under the test harness.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/EventHandlers.h"

namespace eng {

enum class MovementType { Unrestricted, Clamped };

struct ScrollRectDef {
  RectTransform* content = nullptr;
  /// Null: the ScrollRect's own rectangle is the viewport. A RectMask2D is
  /// added to the viewport when it has none.
  RectTransform* viewport = nullptr;
  bool horizontal = false;
  bool vertical = true;
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ScrollRect() = default;
  explicit ScrollRect(const ScrollRectDef& def);
  ScrollRect(const ScrollRect&) = default;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  /// How far one notch of a mouse wheel moves the content, in the content's
  /// parent units. A list that scrolls only sideways takes the wheel's turn
  /// as a sideways move (down moves toward the right end).
  float scrollSensitivity = 120;
  /// Keep moving after a flick.
  bool inertia = true;
  /// The share of its speed a gliding list keeps after one second.
  float decelerationRate = 0.135f;
  /// Below this speed (content parent units a second) a glide stops.
  static constexpr float kStopSpeed = 1.0f;
  /// Raised with the normalised position whenever the content moves.
  EventT<Vec2> onValueChanged;

  /// (x, y) in [0, 1]; y = 1 shows the top of the content, x = 0 its left.
  /// An axis whose content fits in the viewport reads 0 (x) or 1 (y).
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  /// Ends a drag in progress and stops a glide.
  void StopMovement();
  bool dragging() const { return dragging_; }
  /// The content's speed (content parent units a second): the finger's
  /// while dragging, the glide's after it.
  Vec2 velocity() const { return velocity_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(Vec2 notches) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const ObjectRemap& map) override;

 private:
  RectTransform* ViewRect() const;
  /// Content and view bounds in the viewport's local space.
  void Bounds(Rect& contentBounds, Rect& viewBounds) const;
  void SetContentPosition(Vec2 anchored, bool clamp);
  Vec2 PointerInViewport(Vec2 screenBottomLeft) const;
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 velocity_{};
  Vec2 lastPosition_{};  // the content's position at the last LateUpdate of a drag
};

}  // namespace eng
