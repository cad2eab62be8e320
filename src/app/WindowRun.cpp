#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/GameScenes.h"
#include "platform/assets/Assets.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdl/PlatformLoop.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/EventSystem.h"

namespace app {

namespace {

int NoDisplay(const std::string& why) {
  std::fprintf(stderr, "makeover: %s\n", why.c_str());
  std::fprintf(stderr,
               "Without a display, run it headless:\n"
               "  makeover --demo DIR                play the demo and write its screenshots to DIR\n"
               "  makeover --headless --script FILE  run a play-testing script\n");
  return 2;
}

bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

int RunWindow(const WindowRunOptions& options) {
  // SDL would fall back to its off-screen driver and "open" an invisible window.
  if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
    return NoDisplay("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  eng::Log::SetEcho(true);
  eng::Random::InitState(options.haveSeed
                             ? options.seed
                             : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  eng::Assets::SetAssetsDir(MAKEOVER_ASSETS_DIR);
  eng::Assets::SetCookedDir(MAKEOVER_COOKED_DIR);

  int status = 0;
  {
    eng::Engine engine;
    std::string error;
    eng::WindowDef def;
    auto loop = eng::PlatformLoop::Open(engine, def, &error);
    if (!loop) return NoDisplay(error);
    // Nothing is written before the window is open.
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    eng::Device::SetDataPath(options.dataDir);
    std::string storePath = (std::filesystem::path(options.dataDir) / "settings.sqlite3").string();
    if (!eng::SettingsStore::Open(storePath)) {
      std::fprintf(stderr, "makeover: could not open the saved game in %s\n", storePath.c_str());
      return 1;
    }
    engine.Service<eng::EventSystem>();
    engine.Service<eng::SimulatedAdNetwork>();
    std::string first = RegisterScenes(engine);
    if (!engine.Boot(first)) {
      eng::SettingsStore::Close();
      return 1;
    }
    status = loop->Run();
  }
  eng::SettingsStore::Close();
  return status;
}

std::string DefaultDataDir() {
  std::string dir = eng::UserDataFolder("makeover", "makeover");
  return dir.empty() ? std::string("makeover-data") : dir;
}

}  // namespace app
