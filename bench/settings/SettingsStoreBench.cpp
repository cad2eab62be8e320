// Settings store timings beside a baseline measured in the same run: the
// game flushes after every coin change, so a flush must cost far less than
// a frame. The baseline writes a few bytes to a small file and fsyncs it,
// the naive way to make a value durable.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;

// A temporary folder for one benchmark, removed when it ends.
struct TempFolder {
  TempFolder() {
    char pattern[] = "/tmp/settings-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

bool OpenStore(benchmark::State& state, const TempFolder& folder) {
  eng::Log::SetEcho(false);
  if (SettingsStore::Open((folder.path / "settings.db").string())) return true;
  state.SkipWithError("cannot open the settings store");
  return false;
}

// Baseline: overwrite 4 bytes of a small file and fsync it.
void BM_SmallFileWriteFsync(benchmark::State& state) {
  TempFolder folder;
  int fd = open((folder.path / "coins.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create the file");
    return;
  }
  int32_t coins = 0;
  for (auto _ : state) {
    ++coins;
    if (pwrite(fd, &coins, sizeof coins, 0) != static_cast<ssize_t>(sizeof coins) || fsync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
  }
  close(fd);
}
BENCHMARK(BM_SmallFileWriteFsync);

// What AddCoins does: write "CurrentCoins" and flush.
void BM_SetIntAndSave(benchmark::State& state) {
  TempFolder folder;
  if (!OpenStore(state, folder)) return;
  int32_t coins = 0;
  for (auto _ : state) {
    SettingsStore::SetInt("CurrentCoins", ++coins);
    SettingsStore::Save();
  }
  SettingsStore::Close();
}
BENCHMARK(BM_SetIntAndSave);

// What the global ranking does after each change: a few hundred bytes.
void BM_SetStringAndSave(benchmark::State& state) {
  TempFolder folder;
  if (!OpenStore(state, folder)) return;
  std::string rankings(static_cast<size_t>(state.range(0)), 'a');
  for (auto _ : state) {
    ++rankings[rankings.size() / 2];
    SettingsStore::SetString("GlobalRankings", rankings);
    SettingsStore::Save();
  }
  SettingsStore::Close();
}
BENCHMARK(BM_SetStringAndSave)->Arg(400);

// A read of one stored integer among the game's few dozen keys.
void BM_GetInt(benchmark::State& state) {
  TempFolder folder;
  if (!OpenStore(state, folder)) return;
  for (int i = 0; i < 40; ++i) SettingsStore::SetInt("Key" + std::to_string(i), i);
  SettingsStore::SetInt("CurrentCoins", 1500);
  SettingsStore::Save();
  const std::string key = "CurrentCoins";
  for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::GetInt(key));
  SettingsStore::Close();
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
