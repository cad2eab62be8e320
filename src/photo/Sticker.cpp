/*
 * Reduces pointer events to an object name and a world point, and drives the sticker with those.
 * BeginDragOn keeps the name of what was pressed, DragTo picks moving or turning and scaling by
 * it, and EndDrag clears it. The fade-out is a coroutine held in coro, stopped before the frame is
 * shown again or another fade starts. Start has to read the frame's authored size before a handle
 * drag, which resizes the frame from it.
 */
#include "photo/Sticker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace game {

namespace {
constexpr float kHandleAngle = 37.0f;  // degrees above the frame's x axis
constexpr float kMinScale = 0.9f;
constexpr float kMaxScale = 1.75f;
constexpr float kRadToDeg = 57.2957795f;

eng::Vec3 PointerInWorld(const eng::PointerEventData& e) {
  const eng::Camera* cam = eng::Camera::main();
  if (cam) return cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  return {e.position.x, e.position.y, 0};
}
}  // namespace

// A distance of 0.5 gives 1.0; 0.3 gives 0.6, raised to 0.9; 1.0 gives 2.0, cut to 1.75.
float Sticker::ScaleForDistance(float distance) { return std::clamp(2.0f * distance, kMinScale, kMaxScale); }

void Sticker::Start() {
  if (eng::GameObject* rect = gameObject()->Find("Rect"))
    if (auto* rt = rect->rectTransform()) rectSizeDelta = rt->sizeDelta;
  // The delete button removes this sticker (each copy binds its own).
  if (eng::GameObject* del = gameObject()->Find("Delete"))
    if (auto* button = del->GetComponent<eng::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener(this, [](Sticker& s) { s.DeleteSticker(); });
    }
}

// --- Pointer events -------------------------------------------------------------

void Sticker::OnBeginDrag(eng::PointerEventData& e) {
  // The object the finger went down on: a drag that starts on the handle
  // turns the sticker even when the finger has left the small handle by the
  // time the drag is recognised.
  eng::GameObject* under = e.pointerPressRaycast.Get();
  // With neither raycast holding an object the name is empty, and DragTo then leaves the sticker
  // where it is.
  if (!under) under = e.pointerCurrentRaycast.Get();
  BeginDragOn(under ? under->name() : std::string());
}

void Sticker::OnDrag(eng::PointerEventData& e) { DragTo(PointerInWorld(e)); }

void Sticker::OnEndDrag(eng::PointerEventData&) { EndDrag(); }

void Sticker::OnPointerClick(eng::PointerEventData&) {
  showRectAndButtons();
  StopFade();
  coro = StartCoroutine(hideRectAndButtons());
}

void Sticker::BeginDragOn(const std::string& objectName) {
  startedDraggingOn = objectName;
  StopFade();
  showRectAndButtons();
}

void Sticker::DragTo(eng::Vec3 q) {
  if (!alreadyStopped) {
    showRectAndButtons();
    StopFade();
    alreadyStopped = true;
  }
  eng::Transform* t = transform();
  if (startedDraggingOn == "Sticker(Clone)" || startedDraggingOn == "Sticker") {
    // The centre jumps under the finger and stays inside the limit markers.
    posToSet = {q.x, q.y, 10};
    // TR caps x and y from above and BL from below; an absent marker leaves its two sides open.
    if (eng::GameObject* tr = dragLimitTR.Get()) {
      const eng::Vec3 p = tr->transform()->position();
      if (posToSet.y > p.y) posToSet.y = p.y;
      if (posToSet.x > p.x) posToSet.x = p.x;
    }
    if (eng::GameObject* bl = dragLimitBL.Get()) {
      const eng::Vec3 p = bl->transform()->position();
      if (posToSet.x < p.x) posToSet.x = p.x;
      if (posToSet.y < p.y) posToSet.y = p.y;
    }
    t->SetPosition(posToSet);
  } else if (startedDraggingOn == "RotationAndResize") {
    posToSet = q;
    const eng::Vec3 at = t->position();
    deltaX = q.x - at.x;
    deltaY = q.y - at.y;
    // With the pointer at (0.4, 0.3) from the centre, atan2 gives 36.87 degrees, so the turn is
    // -0.13; the distance of 0.5 gives scale 1.
    t->SetRotation(eng::Quat::Euler(0, 0, std::atan2(deltaY, deltaX) * kRadToDeg - kHandleAngle));
    deltaTouch = ScaleForDistance(std::sqrt(deltaX * deltaX + deltaY * deltaY));
    t->SetLocalScale({deltaTouch, deltaTouch, 1});
    if (eng::GameObject* rect = gameObject()->Find("Rect")) {
      // Reads back the scale just set, which the clamp keeps at 0.9 or more, so this never divides
      // by zero. At 1.5 the frame gets local scale 0.667 and 1.5 times its authored size; starting
      // from rectSizeDelta keeps repeated events from compounding.
      const float k = 1.0f / t->localScale().x;
      rect->transform()->SetLocalScale({k, k, k});
      if (auto* rt = rect->rectTransform())
        rt->sizeDelta = {rectSizeDelta.x * deltaTouch, rectSizeDelta.y * deltaTouch};
    }
    // Must follow the sticker's own turn, which carries its children round with it.
    for (const char* upright : {"RotationAndResize", "Delete"})
      if (eng::GameObject* g = gameObject()->Find(upright)) g->transform()->SetRotation(eng::Quat::Identity());
  }
}

void Sticker::EndDrag() {
  startedDraggingOn.clear();
  StopFade();
  coro = StartCoroutine(hideRectAndButtons());
  alreadyStopped = false;
}

void Sticker::DeleteSticker() { eng::GameObject::Destroy(gameObject()); }

// --- Frame and handles ----------------------------------------------------------

void Sticker::StopFade() {
  StopCoroutine(coro);
  coro = {};
}

// Reaches children and grandchildren but not the sticker's own graphic. Writing white replaces any
// tint they had.
void Sticker::SetFrameAlpha(float a) {
  eng::GameObject* self = gameObject();
  for (int i = 0; i < self->childCount(); ++i) {
    eng::GameObject* child = self->GetChild(i);
    if (auto* g = child->GetComponent<eng::Graphic>()) g->SetColor({1, 1, 1, a});
    for (int j = 0; j < child->childCount(); ++j)
      if (auto* g = child->GetChild(j)->GetComponent<eng::Graphic>()) g->SetColor({1, 1, 1, a});
  }
}

void Sticker::showRectAndButtons() {
  StopFade();
  SetFrameAlpha(1);
}

// Each new alpha is applied after its wait, so the frame stays fully visible for the first 0.05 s.
eng::Routine Sticker::hideRectAndButtons() {
  float a = 1;
  while (a > 0) {
    a -= 0.05f;
    co_await eng::Wait(0.05f);
    SetFrameAlpha(a);
  }
}

}  // namespace game
