// A kept look's stored text ("SavedLook_<id>"): any text reads without
// throwing, and what reads writes back into a text that reads the same.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "looks/SavedLook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto look = game::SavedLook::Decode(3, text);
  if (!look) return 0;
  auto again = game::SavedLook::Decode(3, look->Encode());
  FUZZ_CHECK(again && *again == *look);
  return 0;
}
