// The clock's text form ("YYYY-MM-DD HH:MM:SS", as stored for the daily
// gift): a text that parses is exactly the form of the time it reads as.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/core/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto t = eng::DateTime::Parse(text);
  if (!t) return 0;
  FUZZ_CHECK(t->ToString() == text);
  auto again = eng::DateTime::Parse(t->ToString());
  FUZZ_CHECK(again && again->seconds == t->seconds);
  return 0;
}
