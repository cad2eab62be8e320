/*
 * Runs one coroutine that waits twice and then changes nothing.
 */
#include "makeup/Paint3d.h"

namespace game {

void Paint3d::Start() { StartCoroutine(StartC()); }

eng::Routine Paint3d::StartC() {
  co_await eng::NextFrame;
  co_await eng::Wait(0.1f);
}

}  // namespace game
