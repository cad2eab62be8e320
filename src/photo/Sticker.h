// A sticker placed on the chosen photo. Dragged by its body it follows the
// pointer within the photo's limit markers; dragged by its handle
// "RotationAndResize" it turns and grows or shrinks; "Delete" removes it.
// Its frame "Rect" and its two handles (children 0, 1 and 2) show on every
// touch and fade out over about a second after it.
//
// The handle's arithmetic: with (dx, dy) the pointer minus the sticker's
// centre in world units, the sticker turns to atan2(dy, dx) - 37 degrees
// (the handle sits 37 degrees above the frame's x axis, so dragging it
// along that line keeps the sticker upright) and its scale becomes
// 2 * |(dx, dy)| clamped to 0.9 ... 1.75 (the handle is half a world unit
// from the centre at scale 1). The frame is counter-scaled and resized so
// it grows with the sticker while its border keeps its thickness; the
// handles stay upright.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
class GameObject;
}

namespace game {

class Sticker : public eng::Component,
                public eng::IBeginDragHandler,
                public eng::IDragHandler,
                public eng::IEndDragHandler,
                public eng::IPointerClickHandler {
 public:
  Sticker() = default;
  Sticker(const Sticker&) = default;

  /// The limit markers "BL" and "TR" of the picture slot the sticker sits
  /// on (set when it is placed).
  eng::Ref<eng::GameObject> dragLimitBL;
  eng::Ref<eng::GameObject> dragLimitTR;
  /// Working value: the position or pointer point of the current drag event
  /// (world units).
  eng::Vec3 posToSet{};
  /// Pointer minus the sticker's position during a handle drag (world units).
  float deltaY = 0, deltaX = 0;
  /// The sticker's scale, 0.9 ... 1.75, set by a handle drag.
  float deltaTouch = 1;
  float newWidth = 0, newHeight = 0;  ///< not used
  /// Name of the object the current drag began on; empty between drags.
  std::string startedDraggingOn;
  /// The frame's authored size, read when the sticker starts.
  eng::Vec2 rectSizeDelta{};
  /// The current drag has shown the frame and handles already.
  bool alreadyStopped = false;
  /// The fade-out under way (may be empty).
  eng::RoutineHandle coro;

  void Start() override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
  void OnPointerClick(eng::PointerEventData& e) override;

  /// Destroys the sticker (the "Delete" button).
  void DeleteSticker();
  /// Frame and handles at full opacity; stops the fade under way.
  void showRectAndButtons();
  /// Fades frame and handles out: 20 steps of 0.05 alpha, 0.05 s apart.
  eng::Routine hideRectAndButtons();

  /// The same steps as the pointer events, for a drag begun on the object
  /// named `objectName` and moved to the world point `world`.
  void BeginDragOn(const std::string& objectName);
  void DragTo(eng::Vec3 world);
  void EndDrag();

  /// The scale a handle `distance` world units from the centre gives.
  static float ScaleForDistance(float distance);

 private:
  void SetFrameAlpha(float a);
  void StopFade();
};

}  // namespace game
