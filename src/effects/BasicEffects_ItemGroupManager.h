// Shows the objects of a group one after the other (or hides them one
// after the other), and raises finishedGroupOfItems once stepped through.
// The scene shows the object at index 0 itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class BasicEffects_ItemGroupManager : public eng::Component {
 public:
  BasicEffects_ItemGroupManager() = default;
  BasicEffects_ItemGroupManager(const BasicEffects_ItemGroupManager&) = default;

  /// Authored: the group, in order.
  std::vector<eng::Ref<eng::GameObject>> items;
  /// Authored: raised when the group has been stepped through.
  eng::Event finishedGroupOfItems;
  /// The index of the current object.
  int32_t counter() const { return run_.counter; }
  void SetCounterToZero() { run_.counter = 0; }
  void SetCounterToMax() { run_.counter = static_cast<int32_t>(items.size()) - 1; }
  /// Destroys the current object when asked, then shows the next one, or
  /// raises finishedGroupOfItems after the last.
  void Effect_ActivateOneByOneForward(bool destroyPrevious);
  /// Hides (and when asked destroys) the current object and moves on;
  /// raises finishedGroupOfItems after the last.
  void Effect_DeactivateOneByOneForward(bool destroyPrevious);
  void RemapReferences(const eng::ObjectRemap& map) override;

 private:
  eng::GameObject* Current() const;
  struct Run {
    int32_t counter = 0;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
