/*
 * Numbers the part types from one process-wide counter, and destroys an engine's parts in reverse
 * order of creation, so a part can still use older ones while it goes.
 */
#include "base/SharedState.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"

namespace game {

SharedState::~SharedState() {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) parts_[*it].reset();
}

SharedState& SharedState::Current() {
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) {
    std::fputs("makeover: the game's shared state was used with no engine running\n", stderr);
    std::abort();
  }
  return engine->Service<SharedState>();
}

size_t SharedState::NextSlot() {
  static size_t next = 0;
  return next++;
}

}  // namespace game
