// What the game keeps across scene loads (the balance, the look, the
// ranking, the singletons' instance caches, ...), owned by the running
// engine as one service: created with the engine's first use of it and gone
// with the engine. A new engine starts from a fresh state, exactly as a new
// launch of the game does.
//
// Each class keeps its part as a plain struct whose fields carry their start
// values, and the design's static names as accessors returning a reference
// into the running engine's part:
//
//   class GameBalance : public eng::Component {
//    public:
//     struct Shared {
//       int32_t currentCoins = 0;
//     };
//     static int32_t& currentCoins() { return SharedPart<Shared>().currentCoins; }
//   };
//
// A new scene-spanning field is one line in its class's struct and one
// accessor; nothing resets it by hand.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/ServiceTier.h"

namespace eng {
class Engine;
}

namespace game {

class SharedState {
 public:
  static constexpr eng::ServiceTier kServiceTier = eng::ServiceTier::GameState;

  explicit SharedState(eng::Engine&) {}
  /// The parts go newest first.
  ~SharedState();
  SharedState(const SharedState&) = delete;
  SharedState& operator=(const SharedState&) = delete;

  /// This state's part of type Part, made with its start values on first use.
  template <class Part>
  Part& Get() {
    const size_t slot = SlotOf<Part>();
    if (slot >= parts_.size()) parts_.resize(slot + 1);
    if (!parts_[slot]) {
      parts_[slot] = std::make_shared<Part>();
      made_.push_back(slot);
    }
    return *static_cast<Part*>(parts_[slot].get());
  }

  /// The running engine's state. Aborts with a message when no engine runs
  /// (game code always runs inside one).
  static SharedState& Current();

 private:
  static size_t NextSlot();
  template <class Part>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }

  std::vector<std::shared_ptr<void>> parts_;  ///< by slot
  std::vector<size_t> made_;                  ///< slots in the order they were made
};

/// The running engine's part of type Part of the shared state.
template <class Part>
Part& SharedPart() {
  return SharedState::Current().Get<Part>();
}

}  // namespace game
