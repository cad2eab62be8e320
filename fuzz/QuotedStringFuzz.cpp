// Quoted strings of the settings dump: any bytes quote and read back as
// themselves, and a text that reads as a string quotes back into one that
// reads the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string back = "unchanged";
  FUZZ_CHECK(eng::SettingsStore::ParseQuoted(eng::SettingsStore::QuoteString(text), &back));
  FUZZ_CHECK(back == text);
  std::string read = "unchanged";
  if (!eng::SettingsStore::ParseQuoted(text, &read)) {
    FUZZ_CHECK(read == "unchanged");  // a refused text leaves the output alone
    return 0;
  }
  std::string again;
  FUZZ_CHECK(eng::SettingsStore::ParseQuoted(eng::SettingsStore::QuoteString(read), &again));
  FUZZ_CHECK(again == read);
  return 0;
}
