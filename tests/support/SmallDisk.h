// A small disk of a test's own: a child process gets a mount namespace with
// a tmpfs at a folder, so filling it fills nothing else. For the tests of
// what the game does when the device storage is full.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/ChildProcess.h"

namespace testsupport {

/// Runs `body` in a child process with a tmpfs of `size` (a mount option
/// such as "512k") of its own mounted at `mountPoint`; the child reports
/// failures on stderr and through its exit status. Skips the test when this
/// machine cannot give a process its own mounts.
inline void InOwnSmallDisk(const std::filesystem::path& mountPoint, const std::function<void()>& body,
                           const std::string& size = "512k") {
  std::filesystem::create_directories(mountPoint);
  ChildProcess child;
  ASSERT_NO_FATAL_FAILURE(ForkWithPipe(
      [&](int reportTo) {
        const std::string options = "size=" + size;
        bool ready = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                     mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
        char answer = ready ? 'y' : 'n';
        if (write(reportTo, &answer, 1) != 1 || !ready) _exit(0);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      &child));
  char answer = 'n';
  ssize_t got = read(child.reports, &answer, 1);
  close(child.reports);
  const int status = Reap(child);
  ASSERT_NE(status, -1);
  if (got != 1 || answer != 'y') GTEST_SKIP() << "cannot mount a tmpfs of our own here";
  ASSERT_TRUE(WIFEXITED(status)) << "the child died, status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (see above)";
}

/// Fills the disk at `folder` with one file; returns its path.
inline std::filesystem::path FillDisk(const std::filesystem::path& folder) {
  std::filesystem::path filler = folder / "filler";
  std::ofstream out(filler, std::ios::binary);
  std::string block(4096, 'x');
  while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
  }
  return filler;
}

}  // namespace testsupport
