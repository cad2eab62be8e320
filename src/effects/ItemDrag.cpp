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
  const float unitsPerPixel = h > 0 ? 2.0f * view.orthographicSize / h : 0.0f;
  return {view.center.x + (screen.x - w * 0.5f) * unitsPerPixel,
          view.center.y + (screen.y - h * 0.5f) * unitsPerPixel, screen.z};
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

ItemDrag::ItemDrag(const ItemDrag& other)
    : eng::Component(other),
      isDraggable(other.isDraggable),
      targetsToBeDone(other.targetsToBeDone),
      targets(other.targets),
      lepring(other.lepring),
      draggingSpeed(other.draggingSpeed),
      backToStartPosition(other.backToStartPosition),
      scaleWhenGrabbed(other.scaleWhenGrabbed),
      scaleVector(other.scaleVector),
      resizeWhenGrabbed(other.resizeWhenGrabbed),
      resizeVector(other.resizeVector),
      rotateWenGrabbed(other.rotateWenGrabbed),
      rotationVector(other.rotationVector),
      offsetVector(other.offsetVector),
      waitBeforeItemDone(other.waitBeforeItemDone),
      itemDone(other.itemDone),
      onBeginDrag(other.onBeginDrag),
      onEndDrag(other.onEndDrag),
      onTriggerEnter(other.onTriggerEnter) {}

void ItemDrag::RemapReferences(const eng::ObjectRemap& map) {
  for (auto& t : targets)
    if (auto mapped = map.Map(t)) t = mapped;
}

// --- Start and the drag -------------------------------------------------------

void ItemDrag::Start() {
  eng::Transform* t = transform();
  startPos = t->localPosition();
  startParent = gameObject()->parent();
  startScale = t->localScale();
  if (auto* rect = gameObject()->rectTransform()) startDeltaSize = rect->sizeDelta;
  startRot = t->rotation();
  targetsDone = 0;
  eng::GameObject* limit = eng::GameObject::FindGlobalIncludingInactive("Canvas/TopLimit");
  if (!limit) {
    EffectsSetupError(this, "There is no 'TopLimit' game object on the scene!");
    return;
  }
  topLimit = limit->transform()->position();
}

eng::ScrollRect* ItemDrag::ListScrollView() const {
  eng::GameObject* g = gameObject();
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
  if (startedDraging && !beginDragInvoked) {
    // Pulled out of the list.
    onBeginDrag.Invoke();
    if (!isDraggable) return;
    eng::Transform* t = transform();
    if (scaleWhenGrabbed) t->SetLocalScale(scaleVector);
    if (resizeWhenGrabbed)
      if (auto* rect = gameObject()->rectTransform()) rect->SetSize(resizeVector);
    if (rotateWenGrabbed) t->SetRotation(eng::Quat::Euler(rotationVector));
    if (eng::GameObject* canvas = eng::GameObject::FindGlobal("Canvas")) gameObject()->SetParent(canvas, true);
    StopCoroutine(glide_);  // caught again on its way back
    beginDragInvoked = true;
  } else if (!startedDraging) {
    // A new drag from the list measures its pull-out as the first one did:
    // a rub leaves the last rub point here, and from there a drag straight
    // up out of a mid-screen list would never come out again.
    currentPointerPos = {};
  }
  lastFramePointerPos = e ? Vec3{e->position.x, e->position.y, 0} : PointerNow();
}

void ItemDrag::Drag(eng::PointerEventData* e) {
  if (!startedDraging) {
    // The drag scrolls the list until the pointer has gone far enough.
    eng::ScrollRect* scroll = e ? ListScrollView() : nullptr;
    if (!begidDragScrollInvoked) {
      if (scroll) scroll->OnBeginDrag(*e);
      begidDragScrollInvoked = true;
    } else if (scroll) {
      scroll->OnDrag(*e);
    }
    const float pointerX = e ? e->position.x : PointerNow().x;
    if (std::fabs(currentPointerPos.x - pointerX) > 0.225f * static_cast<float>(eng::Screen::width())) {
      startedDraging = true;
      // The finger has the item now: the list stays where it is, no glide.
      if (scroll) {
        scroll->OnEndDrag(*e);
        scroll->StopMovement();
      }
      BeginDrag(e);
    }
    return;
  }
  if (!isDraggable) return;
  const eng::Vec2 pointer = e ? e->position : PointerNow().xy();
  const Vec3 p = ScreenToWorld({pointer.x + 50 * offsetVector.x, pointer.y + 50 * offsetVector.y, 0});
  tempVector = {p.x, p.y, 90};
  if (tempVector.y > topLimit.y) tempVector.y = topLimit.y;
  targetMovePosition = tempVector;
  if (!lepring) transform()->SetPosition(targetMovePosition);
}

void ItemDrag::Update() {
  if (!lepring || !startedDraging || !beginDragInvoked || !isDraggable) return;
  eng::Transform* t = transform();
  const Vec3 now = t->position();
  const float rate = std::max(0.0f, draggingSpeed);
  const float blend = 1.0f - std::exp(-rate * eng::Time::deltaTime());
  Vec3 next = now + (targetMovePosition - now) * blend;
  // Close enough to be on the point (a hundredth of a canvas unit's worth).
  if (SquaredDistance(next, targetMovePosition) < 1e-6f) next = targetMovePosition;
  t->SetPosition(next);
}

void ItemDrag::EndDrag(eng::PointerEventData* e) {
  if (startedDraging) {
    onEndDrag.Invoke();
    if (backToStartPosition) BackToStartPosition();
    else if (eng::GameObject* parent = startParent.Get()) gameObject()->SetParent(parent, true);
    startedDraging = false;
    beginDragInvoked = false;
  }
  begidDragScrollInvoked = false;
  if (e)
    if (eng::ScrollRect* scroll = ListScrollView()) scroll->OnEndDrag(*e);
}

// --- Targets ---------------------------------------------------------------------

void ItemDrag::OnTriggerEnter2D(eng::Collider2D& other) {
  onTriggerEnter.Invoke();
  auto it = std::find_if(targets.begin(), targets.end(), [&](const eng::Ref<eng::Collider2D>& t) {
    return t.Get() == &other;
  });
  if (it == targets.end()) return;
  currentTargetIndex = static_cast<int32_t>(it - targets.begin());
  currentTarget = other.GetComponent<TargetConditionBase>();
  TargetConditionBase* target = currentTarget.Get();
  if (!target) {
    EffectsSetupError(&other, "You are missing a TargetCondition component");
    return;
  }
  eng::Ref<TargetConditionBase> raising(target);
  int id = target->event_TargetDone.AddListener(this, [raising](ItemDrag& item) {
    item.doneTarget_ = raising;
    item.TargetDone();
  });
  listening_.push_back({raising, id});

  switch (target->effectTriggerEnum) {
    case EEffectTriggerEnum::OnTriggerEnter:
      target->TargetCondition();
      break;
    case EEffectTriggerEnum::OnTriggerStay:
      onTargetPlace = true;
      StopCoroutine(lastRoutine);
      lastRoutine = StartCoroutine(CTriggerStay(currentTarget));
      break;
    case EEffectTriggerEnum::OnRub:
      onTargetPlace = true;
      StopCoroutine(lastRoutine);
      lastRoutine = StartCoroutine(CRub(currentTarget));
      break;
  }
}

void ItemDrag::OnTriggerExit2D(eng::Collider2D& other) {
  if (currentTargetIndex < 0 || currentTargetIndex >= static_cast<int32_t>(targets.size())) return;
  if (targets[static_cast<size_t>(currentTargetIndex)].Get() != &other) return;
  TargetConditionBase* target = currentTarget.Get();
  if (!target) return;
  target->TargetEffects_Stop();
  DisconnectFromTarget();
}

eng::Routine ItemDrag::CTriggerStay(eng::Ref<TargetConditionBase> target) {
  while (onTargetPlace) {
    if (TargetConditionBase* t = target.Get()) t->TargetCondition();
    co_await eng::NextPhysicsStep;
  }
  co_await eng::NextFrame;
}

eng::Routine ItemDrag::CRub(eng::Ref<TargetConditionBase> target) {
  while (onTargetPlace) {
    currentPointerPos = PointerNow();
    if (SquaredDistance(lastFramePointerPos, currentPointerPos) > 0.5f)
      if (TargetConditionBase* t = target.Get()) t->TargetCondition();
    lastFramePointerPos = currentPointerPos;
    co_await eng::NextPhysicsStep;
  }
}

void ItemDrag::TargetDone() {
  eng::Ref<TargetConditionBase> raising = doneTarget_ ? doneTarget_ : currentTarget;
  doneTarget_ = nullptr;
  if (TargetConditionBase* t = raising.Get(); t && t->countTarget) ++targetsDone;
  DisconnectFromTarget();
  if (targetsToBeDone == targetsDone) ItemDone();
}

void ItemDrag::DecreseTargetsToBeDone() {
  --targetsToBeDone;
  if (targetsToBeDone == targetsDone) ItemDone();
}

void ItemDrag::DisconnectFromTarget() {
  TargetConditionBase* target = currentTarget.Get();
  if (!target) return;
  onTargetPlace = false;
  StopCoroutine(lastRoutine);
  for (auto it = listening_.begin(); it != listening_.end();) {
    if (it->target.Get() == target) {
      target->event_TargetDone.RemoveListener(it->id);
      it = listening_.erase(it);
    } else {
      ++it;
    }
  }
  currentTarget = nullptr;
}

// --- Finishing ----------------------------------------------------------------------

void ItemDrag::BackToStartPosition() {
  eng::Transform* t = transform();
  if (scaleWhenGrabbed) t->SetLocalScale(startScale);
  if (resizeWhenGrabbed)
    if (auto* rect = gameObject()->rectTransform()) rect->SetSize(startDeltaSize);
  if (rotateWenGrabbed) t->SetRotation(startRot);
  StopCoroutine(glide_);
  glide_ = StartCoroutine(LerpToTargetPos(startPos));
}

eng::Routine ItemDrag::LerpToTargetPos(eng::Vec3 localTargetPos) {
  // The item glides over the canvas and goes back into its place in the
  // list when it lands: inside the list, the list's mask would hide it
  // at once and it would only slide in at the list's edge. The glide is
  // reckoned in the place's own units, so the place may scroll meanwhile.
  eng::Transform* t = transform();
  const float factor = std::clamp(eng::Time::fixedDeltaTime() * 30.0f / 1.5f, 0.0f, 1.0f);
  auto home = [this]() -> eng::Transform* {
    eng::GameObject* parent = startParent.Get();
    return parent ? parent->transform() : nullptr;
  };
  auto localNow = [&]() {
    eng::Transform* place = home();
    return place ? place->InverseTransformPoint(t->position()) : t->localPosition();
  };
  co_await eng::NextPhysicsStep;
  while (std::sqrt(SquaredDistance(localNow(), localTargetPos)) >= 0.2f) {
    co_await eng::NextPhysicsStep;
    const Vec3 local = localNow();
    const Vec3 next = local + (localTargetPos - local) * factor;
    if (eng::Transform* place = home()) t->SetPosition(place->TransformPoint(next));
    else t->SetLocalPosition(next);
  }
  if (eng::GameObject* parent = startParent.Get()) gameObject()->SetParent(parent, true);
  t->SetLocalPosition(localTargetPos);
}

void ItemDrag::ItemDone() {
  if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
  if (auto* body = GetComponent<eng::Rigidbody2D>()) body->SetSimulated(false);
  isDraggable = false;
  if (backToStartPosition) BackToStartPosition();
  StartCoroutine(CItemDone());
}

eng::Routine ItemDrag::CItemDone() {
  co_await eng::Wait(1.0f);
  itemDone.Invoke();
}

}  // namespace game
