// Every test fails on an error line of the game's log that it did not expect
// (read through eng::Log::Contains or Count): an error that only reaches the
// log is a fault. Linked into every test program.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

class UnexpectedErrors : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { since_ = eng::Log::Written(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (auto line = eng::Log::FirstUnexpectedError(since_))
      ADD_FAILURE() << "an error was logged that the test did not expect: \"" << line->text << "\"";
  }

 private:
  uint64_t since_ = 0;
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrors);
  return true;
}();

}  // namespace
