#include "support/StoreFaults.h"

#include <utility>

#include "platform/settings/SettingsStore.h"

namespace testsupport {

namespace {

int gCommits = 0;

// Commits are counted from the start, also before any SetBeforeCommit().
const bool gCounting = [] {
  eng::SettingsStore::SetBeforeCommitHook([] { ++gCommits; });
  return true;
}();

}  // namespace

void SetBeforeCommit(std::function<void()> hook) {
  gCommits = 0;
  eng::SettingsStore::SetBeforeCommitHook([hook = std::move(hook)] {
    ++gCommits;
    if (hook) hook();
  });
}

int CommitsBegun() { return gCommits; }

}  // namespace testsupport
