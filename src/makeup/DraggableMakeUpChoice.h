// A makeup button that can also be dragged: a tap runs the button's own tap
// actions; a drag scrolls the list the button sits in, and its end dismisses
// the makeup tutorial hint ("Canvas/.../MakeUpTutorial") with the
// action-completed sound.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace game {

class DraggableMakeUpChoice : public eng::Component,
                              public eng::IPointerClickHandler,
                              public eng::IInitializePotentialDragHandler,
                              public eng::IBeginDragHandler,
                              public eng::IDragHandler,
                              public eng::IEndDragHandler {
 public:
  DraggableMakeUpChoice() = default;
  DraggableMakeUpChoice(const DraggableMakeUpChoice&) = default;

  /// Runs the click event of the Button on this object, whatever its state.
  void OnClick();
  /// The tap on this object: OnClick, except for the input system's tap when
  /// the object's interactable Button takes that same tap itself (one tap
  /// runs the button's actions once).
  void OnPointerClick(eng::PointerEventData& e) override;
  /// Hides every child of the object "MakeUpTutorial" below "Canvas", then
  /// plays the action-completed sound when there is a sound manager.
  void EndDrag();

  /// Drags are handed to the scroll view above the button (so dragging an
  /// item still scrolls its list); a drag is no tap, whichever button it ends
  /// on; the end of a drag calls EndDrag.
  void OnInitializePotentialDrag(eng::PointerEventData& e) override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
};

}  // namespace game
