// A draggable tool item of the effects kit. It sits in a scrolling list;
// the player pulls it out of the list, drags it over the screen and works
// target areas with it (each a 2D trigger collider with a target
// condition). The item counts its done targets; when it has done
// targetsToBeDone it is finished, goes back to its place if so set, and 1 s
// later raises itemDone.
//
// The item needs a 2D collider and a Rigidbody2D on its object (so that the
// physics reports the targets it enters and leaves), a raycast-target
// graphic (so that it receives drags), "Canvas/TopLimit" in the scene, and
// the list's scroll view as its fourth ancestor (item -> slot -> content ->
// viewport -> scroll view; it may be absent).
//
// Sections: settings; state; drag events; triggers and targets; finishing.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/TargetConditionBase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
class Collider2D;
class GameObject;
class ScrollRect;
}  // namespace eng

namespace game {

class ItemDrag : public eng::Component,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
 public:
  ItemDrag() = default;
  /// Copies the settings and the events; the copy starts afresh.
  ItemDrag(const ItemDrag&) = default;

  // --- Settings (authored) -----------------------------------------------
  /// The item follows the pointer; cleared when the item is finished.
  bool isDraggable = true;
  /// Number of counted targets that finish the item.
  int32_t targetsToBeDone = 0;
  /// The target areas this item works, each with a target condition.
  std::vector<eng::Ref<eng::Collider2D>> targets;
  /// The item eases toward the pointer instead of jumping to it: each frame
  /// it closes the fraction 1 - exp(-draggingSpeed * frame time) of the gap
  /// (draggingSpeed 40: within 2 % of the pointer 0.1 s after it stopped).
  bool lepring = false;
  float draggingSpeed = 40;
  /// At drag end and when finished, the item goes back to its place.
  bool backToStartPosition = false;
  /// While dragged: local scale scaleVector, UI size resizeVector, world
  /// rotation the Euler angles rotationVector (degrees).
  bool scaleWhenGrabbed = false;
  eng::Vec3 scaleVector{1, 1, 1};
  bool resizeWhenGrabbed = false;
  eng::Vec2 resizeVector{};
  bool rotateWenGrabbed = false;
  eng::Vec3 rotationVector{};
  /// Offset of the item from the pointer, in units of 50 screen pixels.
  eng::Vec2 offsetVector{};
  /// Declared, not read: the wait before itemDone is always 1 s.
  float waitBeforeItemDone = 1;
  /// Raised 1 s after the item is finished.
  eng::Event itemDone;
  /// Raised when the item is pulled out of the list.
  eng::Event onBeginDrag;
  /// Raised when a drag of the pulled-out item ends.
  eng::Event onEndDrag;
  /// Raised whenever the item enters any 2D trigger.
  eng::Event onTriggerEnter;

  // --- State (read only: what a drag gathers) ------------------------------
  /// The place the item goes back to (local position in its list slot).
  const eng::Vec3& startPos() const { return run_.startPos; }
  /// Where an easing (lepring) drag heads.
  const eng::Vec3& targetMovePosition() const { return run_.targetMovePosition; }
  /// On a stay or rub target, with its working routine running.
  bool onTargetPlace() const { return run_.onTargetPlace; }
  /// World position of "Canvas/TopLimit" at the start.
  const eng::Vec3& topLimit() const { return run_.topLimit; }
  /// Counted targets done so far.
  int32_t targetsDone() const { return run_.targetsDone; }
  /// The item has come out of the list and follows the pointer.
  bool startedDraging() const { return run_.startedDraging; }

  // --- Lifecycle and drag events -------------------------------------------
  /// Records the start place; finds "Canvas/TopLimit" (a setup error
  /// without it).
  void Start() override;
  /// With lepring, eases the dragged item toward targetMovePosition.
  void Update() override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
  /// Going to the background ends a drag (nothing is handed to the list).
  void OnApplicationPause(bool paused) override;
  void RemapReferences(const eng::ObjectRemap& map) override;

  // --- Triggers and targets ------------------------------------------------
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  /// The connected target is done: counts it when it counts, disconnects,
  /// and finishes the item once targetsToBeDone are done.
  void TargetDone();
  int32_t GetCurrentTargetIndex() const { return run_.currentTargetIndex; }
  /// One counted target fewer is needed; finishes the item when the count
  /// now equals targetsDone.
  void DecreseTargetsToBeDone();
  void DisconnectFromTarget();

  // --- Finishing -------------------------------------------------------------
  /// Back to the list: the start parent, scale, size and rotation, then a
  /// glide to startPos.
  void BackToStartPosition();
  /// Switches the item's collider and body off, stops it following the
  /// pointer, goes back when so set, and raises itemDone 1 s later.
  void ItemDone();

  eng::Routine CTriggerStay(eng::Ref<TargetConditionBase> target);
  eng::Routine CRub(eng::Ref<TargetConditionBase> target);
  eng::Routine CItemDone();
  eng::Routine LerpToTargetPos(eng::Vec3 localTargetPos);

 private:
  void BeginDrag(eng::PointerEventData* e);
  void Drag(eng::PointerEventData* e);
  void EndDrag(eng::PointerEventData* e);
  /// The scroll view of the list: the ScrollRect of the fourth ancestor.
  eng::ScrollRect* ListScrollView() const;
  /// The ids of TargetDone on the targets it was added to.
  struct Listening {
    eng::Ref<TargetConditionBase> target;
    int id;
  };
  struct Run {
    eng::Ref<eng::GameObject> startParent;
    eng::Vec3 startPos{};
    eng::Vec3 startScale{1, 1, 1};
    eng::Vec2 startDeltaSize{};
    eng::Quat startRot{};
    eng::Vec3 tempVector{};
    eng::Vec3 targetMovePosition{};
    /// On a stay or rub target, with its working routine running.
    bool onTargetPlace = false;
    /// Pointer screen positions (origin bottom-left): at drag begin and the
    /// last rub step; at the current rub step ((0, 0, 0) before the first).
    eng::Vec3 lastFramePointerPos{};
    eng::Vec3 currentPointerPos{};
    /// World position of "Canvas/TopLimit" at the start.
    eng::Vec3 topLimit{};
    /// Declared, not used.
    float pointerDistance = 0;
    eng::Ref<TargetConditionBase> currentTarget;
    int32_t currentTargetIndex = 0;
    int32_t targetsDone = 0;
    eng::RoutineHandle lastRoutine;
    bool startedDraging = false;
    bool beginDragInvoked = false;
    bool begidDragScrollInvoked = false;
    std::vector<Listening> listening;
    /// The target whose event_TargetDone is being answered.
    eng::Ref<TargetConditionBase> doneTarget;
    eng::RoutineHandle glide;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
