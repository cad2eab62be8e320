#include "shell/ArrowScroller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"

namespace game {

void ArrowScroller::OnPointerDown(eng::PointerEventData&) {
  mouseDown = true;
  if (auto* s = scroll.Get()) normPos = s->normalizedPosition();
}

void ArrowScroller::OnPointerUp(eng::PointerEventData&) { mouseDown = false; }

void ArrowScroller::OnDisable() { mouseDown = false; }

void ArrowScroller::Update() {
  if (!mouseDown) return;
  auto* s = scroll.Get();
  if (!s) return;
  const float dt = eng::Time::deltaTime();
  if (up && normPos.y < 1.0f)
    normPos.y += dt;
  else if (!up && normPos.y > 0.0f)
    normPos.y -= dt;
  s->SetNormalizedPosition(normPos);
}

void ArrowScroller::RemapReferences(const eng::ObjectRemap& map) { scroll = map.Map(scroll); }

}  // namespace game
