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
#include <string>

#include "platform/settings/SettingsStore.h"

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

/// Kills `action` before each of its first `commits` commits in turn: the
/// store is saved first, and after each killed run it is opened again as
/// the next launch would find it and `afterwards` runs (what the store must
/// hold, then the way back to the start for the next round). Wrap in
/// ASSERT_NO_FATAL_FAILURE.
inline void KilledAtEachCommit(int commits, const std::function<void()>& action,
                               const std::function<void()>& afterwards) {
  eng::SettingsStore::Save();  // nothing waits in memory across fork()
  const std::string path = eng::SettingsStore::FilePath();
  for (int killAt = 1; killAt <= commits; ++killAt) {
    SCOPED_TRACE("killed before commit " + std::to_string(killAt));
    ASSERT_NO_FATAL_FAILURE(RunKilledBeforeCommit(killAt, action));
    eng::SettingsStore::Close();
    ASSERT_TRUE(eng::SettingsStore::Open(path));
    afterwards();
    eng::SettingsStore::Save();
  }
}

}  // namespace testsupport
