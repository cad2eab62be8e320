// Turns an object (the model) about its vertical axis while the player drags
// sideways over it, and lets it spring back to where it started when the
// drag ends: a drag to the right lowers the Y angle by 2/3 degree per pixel.
//
// The model is a paper doll of flat layers, so a turn about Y shows as the
// whole model squashed sideways by the cosine of the angle and mirrored
// past 90 degrees (the layers' world corners carry the turn into drawing).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
class GameObject;
}

namespace game {

class Rotator : public eng::Component,
                public eng::IBeginDragHandler,
                public eng::IDragHandler,
                public eng::IEndDragHandler {
 public:
  // Authored.
  eng::Ref<eng::GameObject> rotationObject;

  // State.
  eng::Quat startRotation{};
  /// Pointer position during a drag (screen pixels); zero between drags.
  eng::Vec3 lastMousePos{};
  /// The last turning step in degrees.
  float delta = 0;

  void Start() override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;

  /// Eases rotationObject back to startRotation: 200 steps of 0.005, each a
  /// spherical step from where it is, 0.01 s apart.
  eng::Routine returnToStartRotation();
};

}  // namespace game
