// A child process that reports to its parent through a pipe: the kill tests
// and the small-disk tests fork one.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

/// The child's id and the reading end of its pipe.
struct ChildProcess {
  pid_t pid = -1;
  int reports = -1;
};

/// Forks a child that runs `body` with the writing end of the pipe (it ends
/// with _exit; returning from it exits with status 0). Wrap in
/// ASSERT_NO_FATAL_FAILURE.
inline void ForkWithPipe(const std::function<void(int reportTo)>& body, ChildProcess* child) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  *child = {pid, fds[0]};
}

/// Waits for the child to end (after a kill, or by itself) and returns its
/// wait status; -1 when it could not be waited for.
inline int Reap(const ChildProcess& child) {
  int status = 0;
  return waitpid(child.pid, &status, 0) == child.pid ? status : -1;
}

/// Whether a wait status is a death by SIGKILL.
inline bool KilledByNine(int status) { return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

}  // namespace testsupport
