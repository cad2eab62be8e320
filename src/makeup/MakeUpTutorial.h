// The makeup tutorial hint: its children (a hand and a caption) show on the
// player's first visit of the salon only; a drag of a draggable makeup
// choice hides them (DraggableMakeUpChoice::EndDrag). The first visit is
// remembered in the stored "MakeUpTutorialShown" (1 once shown).
#pragma once

#include "platform/core/Component.h"

namespace game {

class MakeUpTutorial : public eng::Component {
 public:
  static constexpr const char* kShownKey = "MakeUpTutorialShown";
  MakeUpTutorial() = default;
  MakeUpTutorial(const MakeUpTutorial&) = default;

  /// Shows the children on the first visit (and stores that it did),
  /// hides them on every later one.
  void Start() override;
};

}  // namespace game
