// A fault hook in the settings store for tests: run something at the
// boundary of a flush, just before its commit (to kill the game there and
// see that a player action is stored all or nothing). Only test programs
// link it; the game has no such hook.
#pragma once

#include <functional>

namespace testsupport {

/// `hook` runs before each commit of the store from now on (null: none).
void SetBeforeCommit(std::function<void()> hook);

/// Commits the store has begun since the last SetBeforeCommit().
int CommitsBegun();

}  // namespace testsupport
