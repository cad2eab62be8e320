#include "support/StoreFaults.h"

#include <utility>

namespace testsupport {

namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

int gCommits = 0;

}  // namespace

void SetBeforeCommit(std::function<void()> hook) {
  Hook() = std::move(hook);
  gCommits = 0;
}

int CommitsBegun() { return gCommits; }

}  // namespace testsupport

// The store calls this, when a program defines it, before each commit.
extern "C" void makeover_settings_before_commit(void) {
  ++testsupport::gCommits;
  if (auto& hook = testsupport::Hook()) hook();
}
