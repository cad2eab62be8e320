/*
 * Turns the frame's input events into pointer, drag, click, scroll, selection and keyboard calls
 * on UI components. Process runs as a hook in the engine's UI phase, updates the canvases and then
 * handles the events in order. One gesture at a time lives in data_, from PointerDown to
 * PointerUp, with pressed_ marking it as open. Event positions have a top-left origin and are
 * flipped to bottom-left for the handlers.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInternal.h"

namespace eng {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // The hook captures this, so the destructor has to remove it before the object goes away.
  hookId_ = engine_.AddHook(EnginePhase::UI, [this] { Process(); });
}

EventSystem::~EventSystem() { engine_.RemoveHook(hookId_); }

EventSystem& EventSystem::Current() { return Engine::Get().Service<EventSystem>(); }
EventSystem* EventSystem::CurrentOrNull() {
  Engine* e = Engine::Current();
  return e ? &e->Service<EventSystem>() : nullptr;
}

// --- Hit testing ------------------------------------------------------------------

namespace {

bool InsideRect(const RectTransform* rt, Vec3 world) {
  // Compared in the rectangle's local space, so rotation and scale need no special handling.
  Vec3 l = rt->InverseTransformPoint(world);
  return rt->rect().Contains({l.x, l.y});
}

// Collects hit graphics below `g` in draw order.
void CollectHits(GameObject* g, Vec3 world, bool isRoot, std::vector<GameObject*>& out) {
  if (!g->activeSelf()) return;
  // RaycastAll visits this canvas separately; going on here would report its objects twice and at
  // the wrong depth.
  if (!isRoot)
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c->drawsAsRoot()) return;
  if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->blocksRaycasts) return;
  auto* rt = dynamic_cast<RectTransform*>(g->transform());
  bool masked = false;
  if (auto* m = g->GetComponent<RectMask2D>(); m && m->enabled() && rt) {
    const Vec3 l = rt->InverseTransformPoint(world);
    masked = !m->ClipRect(*rt).Contains({l.x, l.y});
  }
  if (rt && !masked)
    for (auto& comp : g->components()) {
      auto* gr = dynamic_cast<Graphic*>(comp.get());
      if (!gr || !gr->enabled() || !gr->raycastTarget) continue;
      if (InsideRect(rt, world) && gr->IsRaycastLocationValid(world)) {
        out.push_back(g);
        // One hit graphic is enough; going on could list the same object again.
        break;
      }
    }
  if (masked) return;  // children are clipped too
  auto children = g->children();
  for (auto& ch : children) CollectHits(ch.get(), world, false, out);
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 topLeft) const {
  std::vector<GameObject*> result;
  Vec2 bl = Screen::FlipY(topLeft);
  auto canvases = ui::DrawOrderCanvases();
  // Canvases and the hits within each are both read backwards, turning draw order into top-most
  // first, which RaycastTopMost relies on.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    // Worked out per canvas, since each may follow a different camera.
    Vec3 world = ui::ScreenToWorld(ui::CameraFor(c->gameObject()), bl);
    std::vector<GameObject*> hits;
    CollectHits(c->gameObject(), world, true, hits);
    result.insert(result.end(), hits.rbegin(), hits.rend());
  }
  return result;
}

GameObject* EventSystem::RaycastTopMost(Vec2 topLeft) const {
  auto all = RaycastAll(topLeft);
  return all.empty() ? nullptr : all.front();
}

std::optional<Rect> EventSystem::ScreenRectOf(const GameObject* g) {
  if (!g) return std::nullopt;
  auto* rt = dynamic_cast<RectTransform*>(g->transform());
  if (!rt) return std::nullopt;
  const Camera* cam = ui::CameraFor(g);
  float h = static_cast<float>(Screen::height());
  // Inverted extremes, so the first corner replaces both. A rotated rectangle yields its enclosing
  // upright box.
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (auto& w : rt->GetWorldCorners()) {
    Vec2 s = ui::WorldToScreen(cam, w);
    // Back to a top-left origin, so mn.y is the upper edge.
    s.y = h - s.y;
    mn = {std::min(mn.x, s.x), std::min(mn.y, s.y)};
    mx = {std::max(mx.x, s.x), std::max(mx.y, s.y)};
  }
  return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Climbs from the top-most hit, so a hit on a descendant counts for `g`, while an unrelated object
// covering it makes this false.
bool EventSystem::WouldReceiveTap(const GameObject* g, Vec2 topLeft) const {
  for (GameObject* o = RaycastTopMost(topLeft); o; o = o->parent())
    if (o == g) return true;
  return false;
}

// Tells of a press that began on UI and is still held, wherever the pointer is now; hovering
// doesn't count.
bool EventSystem::IsPointerOverGameObject() const { return pressed_ && pressHitUi_; }

// --- Selection ----------------------------------------------------------------------

void EventSystem::SetSelected(GameObject* g) {
  GameObject* old = selected_.Get();
  if (old == g) return;
  // Stored before the callbacks, so a handler that asks for the selection sees the new one.
  selected_ = g;
  if (old)
    for (auto* h : ui::HandlersOn<IDeselectHandler>(old)) h->OnDeselect();
  if (g)
    for (auto* h : ui::HandlersOn<ISelectHandler>(g)) h->OnSelect();
}

bool EventSystem::wantsTextInput() const {
  GameObject* g = selected_.Get();
  if (!g) return false;
  for (auto* h : ui::HandlersOn<IKeyboardHandler>(g))
    if (h->WantsTextInput()) return true;
  return false;
}

// --- Gestures ------------------------------------------------------------------------

namespace {

template <class I, class F>
void Send(const Ref<GameObject>& target, F&& f) {
  GameObject* g = target.Get();
  // Looked up at each send, because an earlier handler of the same gesture may have destroyed the
  // target.
  if (!g || g->IsDestroyed()) return;
  for (auto* h : ui::HandlersOn<I>(g)) f(*h);
}

}  // namespace

void EventSystem::PointerDown(Vec2 tl) {
  if (pressed_) PointerUp(lastTopLeft_);  // a lost release: end the old gesture first
  pressed_ = true;
  lastTopLeft_ = tl;
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = Screen::FlipY(tl);
  data_.eligibleForClick = true;
  GameObject* hit = RaycastTopMost(tl);
  pressHitUi_ = hit != nullptr;
  data_.pointerPressRaycast = hit;
  data_.pointerCurrentRaycast = hit;

  // Selection follows the press: a press on no selectable clears it.
  SetSelected(ui::HandlerObject<ISelectHandler>(hit));

  GameObject* press = ui::HandlerObject<IPointerDownHandler>(hit);
  // An object that handles only clicks still has to become pointerPress, or PointerUp would find
  // nothing to click.
  if (!press) press = ui::HandlerObject<IPointerClickHandler>(hit);
  data_.pointerPress = press;
  Send<IPointerDownHandler>(data_.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });

  data_.pointerDrag = ui::HandlerObject<IDragHandler>(hit);
  Send<IInitializePotentialDragHandler>(
      data_.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::PointerMove(Vec2 tl) {
  Vec2 prev = Screen::FlipY(lastTopLeft_);
  lastTopLeft_ = tl;
  if (!pressed_) return;
  data_.position = Screen::FlipY(tl);
  data_.delta = data_.position - prev;
  if (!data_.pointerDrag.Get()) return;
  if (!data_.dragging) {
    // Measured from the press, not the last event, so small moves add up: with a threshold of 10,
    // three moves of 4 pixels the same way start a drag at 12.
    if ((data_.position - data_.pressPosition).Length() < dragThreshold) return;
    data_.dragging = true;
    Send<IBeginDragHandler>(data_.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // A drag taken by another object than the pressed one cancels the press.
    if (data_.pointerPress.Get() != data_.pointerDrag.Get()) {
      // Sent while pointerPress is still set. Clearing it afterwards means PointerUp sends no
      // second release, and a pressed Button drops its pressed tint as soon as the drag is taken.
      Send<IPointerUpHandler>(data_.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.eligibleForClick = false;
      data_.pointerPress = nullptr;
    }
  }
  // The move that starts a drag also arrives here, so OnBeginDrag is followed at once by a first
  // OnDrag.
  Send<IDragHandler>(data_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 tl) {
  if (!pressed_) return;
  Vec2 prev = Screen::FlipY(lastTopLeft_);
  lastTopLeft_ = tl;
  data_.position = Screen::FlipY(tl);
  data_.delta = data_.position - prev;
  GameObject* under = RaycastTopMost(tl);
  data_.pointerCurrentRaycast = under;
  Send<IPointerUpHandler>(data_.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  GameObject* clickUnder = ui::HandlerObject<IPointerClickHandler>(under);
  GameObject* press = data_.pointerPress.Get();
  // The nearest click handler under the release must be the pressed object. A drag handled by that
  // same object leaves eligibleForClick set, so it can still end in a click.
  if (data_.eligibleForClick && press && press == clickUnder)
    Send<IPointerClickHandler>(data_.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  // Comes after release and click, so those handlers still see dragging as true.
  if (data_.dragging) Send<IEndDragHandler>(data_.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  pressed_ = false;
  pressHitUi_ = false;
  // Reset last, since the handlers above are passed data_ itself.
  data_ = PointerEventData{};
}

void EventSystem::Process() {
  const auto& events = engine_.frameEvents();
  if (events.empty()) return;
  // Hit tests need current rectangles. This runs once per batch, not between events.
  Canvas::ForceUpdateCanvases();
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        // `enabled` is read per event, so a handler that switches it off stops the rest of the
        // batch too.
        if (enabled) PointerDown(e.position);
        break;
      case InputEvent::Type::PointerMove:
        if (enabled) PointerMove(e.position);
        break;
      case InputEvent::Type::PointerUp:
        if (enabled) PointerUp(e.position);
        break;
      case InputEvent::Type::KeyDown:
        if (enabled)
          if (GameObject* g = selected_.Get())
            for (auto* h : ui::HandlersOn<IKeyboardHandler>(g)) h->OnKeyDown(e.key);
        break;
      case InputEvent::Type::Scroll:
        if (enabled)
          if (GameObject* target = ui::HandlerObject<IScrollHandler>(RaycastTopMost(e.position)))
            Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e.scroll); });
        break;
      case InputEvent::Type::Text:
        if (enabled)
          if (GameObject* g = selected_.Get())
            for (auto* h : ui::HandlersOn<IKeyboardHandler>(g)) h->OnTextInput(e.text);
        break;
    }
  }
}

}  // namespace eng
