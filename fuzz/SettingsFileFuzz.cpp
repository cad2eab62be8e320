// The settings store's file as the game finds it on the device: a healthy
// store with some of its bytes changed by the input (pairs of a 16-bit
// offset and a byte to XOR there; the rest of the input is appended). The
// store must open whatever the file holds: as it is, or set aside byte for
// byte with a fresh store in its place; then it reads, writes, flushes and
// reads back what it wrote.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    char pattern[] = "/tmp/makeover-fuzz-settings-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

// A healthy store with values of both kinds, made once.
const std::string& Healthy() {
  static const std::string bytes = [] {
    fs::path path = Folder() / "healthy.sqlite3";
    if (!SettingsStore::Open(path.string())) std::abort();
    SettingsStore::SetInt("CurrentCoins", 1234);
    SettingsStore::SetString("PlayerName", "Ana");
    SettingsStore::SetString("DressesUnlocked", "0,1,3,");
    for (int i = 0; i < 40; ++i) SettingsStore::SetString("Key" + std::to_string(i), std::string(60, 'a' + i % 26));
    SettingsStore::Close();
    return ReadBytes(path);
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::Disable(), true);
  (void)quiet;
  std::string file = Healthy();
  size_t i = 0;
  for (; i + 3 <= size && data[i] != 0xFF; i += 3) {
    size_t offset = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) % file.size();
    file[offset] = static_cast<char>(file[offset] ^ data[i + 2]);
  }
  if (i < size) file.append(reinterpret_cast<const char*>(data + i + 1), size - i - 1);

  fs::path dir = Folder() / "run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path path = dir / "settings.sqlite3";
  std::ofstream(path, std::ios::binary) << file;

  FUZZ_CHECK(SettingsStore::Open(path.string()));
  for (const auto& e : SettingsStore::All()) FUZZ_CHECK(SettingsStore::HasKey(e.key));
  // A damaged file is set aside as it was found.
  for (const auto& item : fs::directory_iterator(dir)) {
    std::string name = item.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      FUZZ_CHECK(ReadBytes(item.path()) == file);
  }
  SettingsStore::SetInt("CurrentCoins", 77);
  SettingsStore::SetString("PlayerName", "Bo");
  SettingsStore::Save();
  FUZZ_CHECK(SettingsStore::Trouble().empty());
  SettingsStore::Close();
  FUZZ_CHECK(SettingsStore::Open(path.string()));
  FUZZ_CHECK(SettingsStore::GetInt("CurrentCoins") == 77);
  FUZZ_CHECK(SettingsStore::GetString("PlayerName") == "Bo");
  SettingsStore::Close();
  return 0;
}
