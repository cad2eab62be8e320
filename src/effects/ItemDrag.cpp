/*
 * Turns pointer drags into list scrolling, item movement and work on targets. A drag starts as a
 * scroll; once the pointer is far enough across, Drag sets startedDraging and calls BeginDrag a
 * second time, which moves the item out under the canvas. Trigger events then connect the item to
 * a target, whose work runs at once or in a routine per physics step, and the target's done event
 * leads through TargetDone to ItemDone. The flags, the current target and the routine handles all
 * live in run_, so the order in which they are set and cleared matters.
 */
#include "effects/ItemDrag.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectsSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/ScrollRect.h"

namespace game {

namespace {

using eng::Vec3;

/// Screen pixels (origin bottom-left) to world, through the main camera or,
/// without one, the default view the canvases use (half-height 5 at the
/// origin).
Vec3 ScreenToWorld(Vec3 screen) {
  if (auto* cam = eng::Camera::main()) return cam->ScreenToWorldPoint(screen);
  const auto view = eng::CameraView::Of(nullptr);
  const float h = static_cast<float>(eng::Screen::height());
  const float w = static_cast<float>(eng::Screen::width());
  // At a half-height of 5 and a screen 1000 pixels high, one pixel is 2 * 5 / 1000 = 0.01 units. A
  // height of 0 gives 0 and so the view's center, instead of a division by zero.
  const float unitsPerPixel = h > 0 ? 2.0f * view.orthographicSize / h : 0.0f;
  return {view.center.x + (screen.x - w * 0.5f) * unitsPerPixel, view.center.y + (screen.y - h * 0.5f) * unitsPerPixel,
          screen.z};
}

/// The pointer now, in screen pixels with the origin bottom-left.
Vec3 PointerNow() {
  const eng::Vec2 p = eng::Screen::FlipY(eng::Input::PointerPosition());
  return {p.x, p.y, 0};
}

float SquaredDistance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return Vec3::Dot(d, d);
}

}  // namespace

void ItemDrag::RemapReferences(const eng::ObjectRemap& map) {
  for (auto& t : targets)
    if (auto mapped = map.Map(t)) t = mapped;
}

// --- Start and the drag -------------------------------------------------------

void ItemDrag::Start() {
  eng::Transform* t = transform();
  // Kept relative to the slot, not the world, so it stays valid when the list scrolls.
  run_.startPos = t->localPosition();
  run_.startParent = gameObject()->parent();
  run_.startScale = t->localScale();
  if (auto* rect = gameObject()->rectTransform()) run_.startDeltaSize = rect->sizeDelta;
  run_.startRot = t->rotation();
  run_.targetsDone = 0;
  // Comes last, so that the start place is already recorded when the limit is missing and Start
  // returns early.
  eng::GameObject* limit = eng::GameObject::FindGlobalIncludingInactive("Canvas/TopLimit");
  if (!limit) {
    EffectsSetupError(this, "There is no 'TopLimit' game object on the scene!");
    return;
  }
  run_.topLimit = limit->transform()->position();
}

eng::ScrollRect* ItemDrag::ListScrollView() const {
  eng::GameObject* g = gameObject();
  // Stops early with null when there are fewer than four ancestors, for instance while the item
  // hangs directly under a root canvas.
  for (int k = 0; k < 4 && g; ++k) g = g->parent();
  return g ? g->GetComponent<eng::ScrollRect>() : nullptr;
}

void ItemDrag::OnBeginDrag(eng::PointerEventData& e) { BeginDrag(&e); }
void ItemDrag::OnDrag(eng::PointerEventData& e) { Drag(&e); }
void ItemDrag::OnEndDrag(eng::PointerEventData& e) { EndDrag(&e); }

void ItemDrag::OnApplicationPause(bool paused) {
  if (paused) EndDrag(nullptr);
}

void ItemDrag::BeginDrag(eng::PointerEventData* e) {
  // Runs twice for one drag: first from the drag event, with startedDraging still false, then from
  // Drag once the item is pulled out. Only the second call takes this branch, and beginDragInvoked
  // keeps it from being taken again.
  if (run_.startedDraging && !run_.beginDragInvoked) {
    // Pulled out of the list.
    onBeginDrag.Invoke();
    // Leaves beginDragInvoked false, so Update does not move the item; EndDrag still raises
    // onEndDrag, as it looks at startedDraging alone.
    if (!isDraggable) return;
    eng::Transform* t = transform();
    if (scaleWhenGrabbed) t->SetLocalScale(scaleVector);
    if (resizeWhenGrabbed)
      if (auto* rect = gameObject()->rectTransform()) rect->SetSize(resizeVector);
    if (rotateWenGrabbed) t->SetRotation(eng::Quat::Euler(rotationVector));
    // Outside the list, the list's mask no longer hides the item.
    if (eng::GameObject* canvas = eng::GameObject::FindGlobal("Canvas")) gameObject()->SetParent(canvas, true);
    StopCoroutine(run_.glide);  // caught again on its way back
    run_.beginDragInvoked = true;
  } else if (!run_.startedDraging) {
    // A new drag from the list measures its pull-out as the first one did:
    // a rub leaves the last rub point here, and from there a drag straight
    // up out of a mid-screen list would never come out again.
    run_.currentPointerPos = {};
  }
  run_.lastFramePointerPos = e ? Vec3{e->position.x, e->position.y, 0} : PointerNow();
}

void ItemDrag::Drag(eng::PointerEventData* e) {
  if (!run_.startedDraging) {
    // The drag scrolls the list until the pointer has gone far enough.
    eng::ScrollRect* scroll = e ? ListScrollView() : nullptr;
    // The scroll view gets its begin event on the first move and plain drag events after that,
    // until the item is pulled out.
    if (!run_.begidDragScrollInvoked) {
      if (scroll) scroll->OnBeginDrag(*e);
      run_.begidDragScrollInvoked = true;
    } else if (scroll) {
      scroll->OnDrag(*e);
    }
    const float pointerX = e ? e->position.x : PointerNow().x;
    // BeginDrag has set currentPointerPos to zero, so this measures from the left screen edge and
    // not from where the finger went down: on a screen 1000 pixels wide, the item comes out once x
    // exceeds 225.
    if (std::fabs(run_.currentPointerPos.x - pointerX) > 0.225f * static_cast<float>(eng::Screen::width())) {
      run_.startedDraging = true;
      // The finger has the item now: the list stays where it is, no glide.
      if (scroll) {
        // Must happen before BeginDrag, which changes the item's parent; the list could then no
        // longer be found through the ancestors.
        scroll->OnEndDrag(*e);
        scroll->StopMovement();
      }
      BeginDrag(e);
    }
    return;
  }
  if (!isDraggable) return;
  const eng::Vec2 pointer = e ? e->position : PointerNow().xy();
  // The offset is added in pixels before the conversion: with the pointer at y 300 and
  // offsetVector.y 2, the item heads for the world point under y 400.
  const Vec3 p = ScreenToWorld({pointer.x + 50 * offsetVector.x, pointer.y + 50 * offsetVector.y, 0});
  run_.tempVector = {p.x, p.y, 90};
  // Only the top is limited; the item may leave the screen at the sides and the bottom.
  if (run_.tempVector.y > run_.topLimit.y) run_.tempVector.y = run_.topLimit.y;
  run_.targetMovePosition = run_.tempVector;
  // With lepring, only the goal is stored here and Update does the moving.
  if (!lepring) transform()->SetPosition(run_.targetMovePosition);
}

void ItemDrag::Update() {
  if (!lepring || !run_.startedDraging || !run_.beginDragInvoked || !isDraggable) return;
  eng::Transform* t = transform();
  const Vec3 now = t->position();
  // A negative speed would make the blend negative and push the item away from the pointer; as 0
  // it just stays.
  const float rate = std::max(0.0f, draggingSpeed);
  // The exponential makes the easing independent of the frame rate: at speed 40, one frame of 0.02
  // s closes 55 % of the gap, and two frames of 0.01 s, at 33 % each, close the same 55 %.
  const float blend = 1.0f - std::exp(-rate * eng::Time::deltaTime());
  Vec3 next = now + (run_.targetMovePosition - now) * blend;
  // Close enough to be on the point (a hundredth of a canvas unit's worth).
  if (SquaredDistance(next, run_.targetMovePosition) < 1e-6f) next = run_.targetMovePosition;
  t->SetPosition(next);
}

void ItemDrag::EndDrag(eng::PointerEventData* e) {
  // An application pause may already have ended this drag. The flags cleared below keep a later
  // end event from raising onEndDrag a second time.
  if (run_.startedDraging) {
    onEndDrag.Invoke();
    if (backToStartPosition)
      BackToStartPosition();
    else if (eng::GameObject* parent = run_.startParent.Get())
      gameObject()->SetParent(parent, true);
    run_.startedDraging = false;
    run_.beginDragInvoked = false;
  }
  run_.begidDragScrollInvoked = false;
  if (e)
    if (eng::ScrollRect* scroll = ListScrollView()) scroll->OnEndDrag(*e);
}

// --- Targets ---------------------------------------------------------------------

void ItemDrag::OnTriggerEnter2D(eng::Collider2D& other) {
  onTriggerEnter.Invoke();
  auto it = std::find_if(targets.begin(), targets.end(),
                         [&](const eng::Ref<eng::Collider2D>& t) { return t.Get() == &other; });
  if (it == targets.end()) return;
  // Not reset on disconnecting, so GetCurrentTargetIndex goes on naming the last target entered.
  run_.currentTargetIndex = static_cast<int32_t>(it - targets.begin());
  run_.currentTarget = other.GetComponent<TargetConditionBase>();
  TargetConditionBase* target = run_.currentTarget.Get();
  if (!target) {
    EffectsSetupError(&other, "You are missing a TargetCondition component");
    return;
  }
  // The listener carries its own target, because currentTarget may have moved on to another area
  // by the time this one is done.
  eng::Ref<TargetConditionBase> raising(target);
  int id = target->event_TargetDone.AddListener(this, [raising](ItemDrag& item) {
    item.run_.doneTarget = raising;
    item.TargetDone();
  });
  run_.listening.push_back({raising, id});

  // The listener has to be in place by now: a target that is done at the first touch raises its
  // event inside this very call.
  switch (target->effectTriggerEnum) {
    case EEffectTriggerEnum::OnTriggerEnter: target->TargetCondition(); break;
    case EEffectTriggerEnum::OnTriggerStay:
      run_.onTargetPlace = true;
      // One working routine at a time: entering a second target ends the work on the first.
      StopCoroutine(run_.lastRoutine);
      run_.lastRoutine = StartCoroutine(CTriggerStay(run_.currentTarget));
      break;
    case EEffectTriggerEnum::OnRub:
      run_.onTargetPlace = true;
      StopCoroutine(run_.lastRoutine);
      run_.lastRoutine = StartCoroutine(CRub(run_.currentTarget));
      break;
  }
}

void ItemDrag::OnTriggerExit2D(eng::Collider2D& other) {
  if (run_.currentTargetIndex < 0 || run_.currentTargetIndex >= static_cast<int32_t>(targets.size())) return;
  // Leaving an area that is no longer the current one changes nothing: after entering target 0 and
  // then target 1, leaving target 0 does not interrupt the work on target 1.
  if (targets[static_cast<size_t>(run_.currentTargetIndex)].Get() != &other) return;
  TargetConditionBase* target = run_.currentTarget.Get();
  // Already null when the target was done before the item left it, so TargetEffects_Stop is not
  // called for a finished target.
  if (!target) return;
  target->TargetEffects_Stop();
  DisconnectFromTarget();
}

eng::Routine ItemDrag::CTriggerStay(eng::Ref<TargetConditionBase> target) {
  // The work may itself finish the target; DisconnectFromTarget then clears this flag and the loop
  // ends.
  while (run_.onTargetPlace) {
    if (TargetConditionBase* t = target.Get()) t->TargetCondition();
    co_await eng::NextPhysicsStep;
  }
  co_await eng::NextFrame;
}

eng::Routine ItemDrag::CRub(eng::Ref<TargetConditionBase> target) {
  while (run_.onTargetPlace) {
    run_.currentPointerPos = PointerNow();
    // The distance is squared, so 0.5 means about 0.7 pixels: a move of one pixel counts, a
    // resting pointer does not. Each step is compared with the one before, so slower movement does
    // not add up.
    if (SquaredDistance(run_.lastFramePointerPos, run_.currentPointerPos) > 0.5f)
      if (TargetConditionBase* t = target.Get()) t->TargetCondition();
    run_.lastFramePointerPos = run_.currentPointerPos;
    co_await eng::NextPhysicsStep;
  }
}

void ItemDrag::TargetDone() {
  // A direct call to TargetDone, without a target's event, falls back on the current target.
  // Clearing doneTarget afterwards keeps such a call from counting an earlier target again.
  eng::Ref<TargetConditionBase> raising = run_.doneTarget ? run_.doneTarget : run_.currentTarget;
  run_.doneTarget = nullptr;
  if (TargetConditionBase* t = raising.Get(); t && t->countTarget) ++run_.targetsDone;
  DisconnectFromTarget();
  if (targetsToBeDone == run_.targetsDone) ItemDone();
}

void ItemDrag::DecreseTargetsToBeDone() {
  --targetsToBeDone;
  // With 3 needed and 2 done, one call lowers the need to 2 and finishes the item on the spot.
  if (targetsToBeDone == run_.targetsDone) ItemDone();
}

void ItemDrag::DisconnectFromTarget() {
  TargetConditionBase* target = run_.currentTarget.Get();
  if (!target) return;
  run_.onTargetPlace = false;
  StopCoroutine(run_.lastRoutine);
  // Entering target A, then B, then A again registers two listeners on A. The loop drops each one
  // that belongs to the current target and leaves those on other targets alone.
  for (auto it = run_.listening.begin(); it != run_.listening.end();) {
    if (it->target.Get() == target) {
      target->event_TargetDone.RemoveListener(it->id);
      it = run_.listening.erase(it);
    } else {
      ++it;
    }
  }
  run_.currentTarget = nullptr;
}

// --- Finishing ----------------------------------------------------------------------

void ItemDrag::BackToStartPosition() {
  eng::Transform* t = transform();
  if (scaleWhenGrabbed) t->SetLocalScale(run_.startScale);
  if (resizeWhenGrabbed)
    if (auto* rect = gameObject()->rectTransform()) rect->SetSize(run_.startDeltaSize);
  if (rotateWenGrabbed) t->SetRotation(run_.startRot);
  // An item finished while still held can get here twice, from ItemDone and again from EndDrag;
  // the new glide replaces the old one, so that two never move the item together.
  StopCoroutine(run_.glide);
  run_.glide = StartCoroutine(LerpToTargetPos(run_.startPos));
}

eng::Routine ItemDrag::LerpToTargetPos(eng::Vec3 localTargetPos) {
  // The item glides over the canvas and goes back into its place in the
  // list when it lands: inside the list, the list's mask would hide it
  // at once and it would only slide in at the list's edge. The glide is
  // reckoned in the place's own units, so the place may scroll meanwhile.
  eng::Transform* t = transform();
  // With a fixed step of 0.02 s the factor is 0.4, so a gap of 10 shrinks to 6, then 3.6. The
  // upper bound keeps steps longer than 0.05 s from overshooting the place.
  const float factor = std::clamp(eng::Time::fixedDeltaTime() * 30.0f / 1.5f, 0.0f, 1.0f);
  // Looked up anew at each use, since the slot may disappear during the glide; the item's own
  // local position then serves instead.
  auto home = [this]() -> eng::Transform* {
    eng::GameObject* parent = run_.startParent.Get();
    return parent ? parent->transform() : nullptr;
  };
  auto localNow = [&]() {
    eng::Transform* place = home();
    return place ? place->InverseTransformPoint(t->position()) : t->localPosition();
  };
  co_await eng::NextPhysicsStep;
  // Closing a fraction of the gap never quite arrives, so the glide stops below 0.2 units, after 8
  // steps from a distance of 10 at factor 0.4; the last line of the routine sets the exact place.
  while (std::sqrt(SquaredDistance(localNow(), localTargetPos)) >= 0.2f) {
    co_await eng::NextPhysicsStep;
    const Vec3 local = localNow();
    const Vec3 next = local + (localTargetPos - local) * factor;
    if (eng::Transform* place = home())
      t->SetPosition(place->TransformPoint(next));
    else
      t->SetLocalPosition(next);
  }
  // The parent comes first, because the target position is local to the slot.
  if (eng::GameObject* parent = run_.startParent.Get()) gameObject()->SetParent(parent, true);
  t->SetLocalPosition(localTargetPos);
}

void ItemDrag::ItemDone() {
  if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
  if (auto* body = GetComponent<eng::Rigidbody2D>()) body->SetSimulated(false);
  // Stops Drag and Update from moving the item, which would otherwise work against the glide while
  // the finger is still down.
  isDraggable = false;
  if (backToStartPosition) BackToStartPosition();
  // Runs beside the glide without waiting for it, so itemDone may be raised before the item has
  // landed.
  StartCoroutine(CItemDone());
}

eng::Routine ItemDrag::CItemDone() {
  co_await eng::Wait(1.0f);
  itemDone.Invoke();
}

}  // namespace game
