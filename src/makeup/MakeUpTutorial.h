// The makeup tutorial hint: its children (a hand and a caption) show on the
// player's first visit of the salon only; the player's first go hides them:
// a drag of a draggable makeup choice (DraggableMakeUpChoice::EndDrag), a
// tap on a category or on an item (MakeUpManager). The first visit is
// remembered in the stored "MakeUpTutorialShown" (1 once shown).
#pragma once

#include "base/StoredKeys.h"
#include "platform/core/Component.h"

namespace game {

class MakeUpTutorial : public eng::Component {
 public:
  static constexpr const char* kShownKey = stored::kMakeUpTutorialShown.name;
  MakeUpTutorial() = default;
  MakeUpTutorial(const MakeUpTutorial&) = default;

  /// Shows the children on the first visit (and stores that it did),
  /// hides them on every later one.
  void Start() override;

  /// Hides the hint of the scene on screen, wherever it sits below "Canvas".
  static void HideInScene();
};

}  // namespace game
