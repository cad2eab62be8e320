// A fault hook in the settings store for tests: run something at the
// boundary of a flush, just before its commit (to kill the game there and
// see that a player action is stored all or nothing), through
// SettingsStore::SetBeforeCommitHook. Only test programs link it; the game
// sets no hook.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testsupport {

/// `hook` runs before each commit of the store from now on (null: none).
void SetBeforeCommit(std::function<void()> hook);

/// Commits the store has begun since the last SetBeforeCommit() (since the
/// program started, before the first).
int CommitsBegun();

/// Runs `action` in a child process that is killed (SIGKILL) just before
/// its `killAt`-th commit of the store, and waits for the child. Store the
/// state the child starts from first: nothing waits in memory across fork().
inline void RunKilledBeforeCommit(int killAt, const std::function<void()>& action) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SetBeforeCommit([killAt] {
      if (CommitsBegun() == killAt) raise(SIGKILL);
    });
    action();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
}

}  // namespace testsupport
