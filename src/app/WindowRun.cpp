#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameScenes.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/assets/Assets.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/i18n/Translations.h"
#include "platform/sdl/PlatformLoop.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/BrowserPage.h"
#endif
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

#ifndef __EMSCRIPTEN__
bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
#endif

}  // namespace

namespace {

// What a window run keeps alive (in a web page it outlives RunWindow()).
// The loop goes first, then the engine.
struct WindowGame {
  eng::Engine engine;
  std::unique_ptr<eng::PlatformLoop> loop;
};

}  // namespace

int RunWindow(const WindowRunOptions& options) {
#ifndef __EMSCRIPTEN__
  // SDL would fall back to its off-screen driver and "open" an invisible window.
  if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
    return NoDisplay("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
#endif
  eng::Log::SetEcho(true);
  eng::Random::InitState(options.haveSeed
                             ? options.seed
                             : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  eng::Assets::SetAssetsDir(MAKEOVER_ASSETS_DIR);
  eng::Assets::SetCookedDir(MAKEOVER_COOKED_DIR);

  auto game = std::make_unique<WindowGame>();
  std::string error;
  eng::WindowDef def;
  game->loop = eng::PlatformLoop::Open(game->engine, def, &error);
  if (!game->loop) return NoDisplay(error);
  // Nothing is written before the window is open.
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  eng::Device::SetDataPath(options.dataDir);
  // The player's own languages: the first launch shows the game in hers.
#ifdef __EMSCRIPTEN__
  eng::Device::SetPreferredLanguages(eng::browser::PreferredLanguages());
#else
  eng::Device::SetPreferredLanguages(eng::LanguagesFromEnvironment());
#endif
  std::string storePath = (std::filesystem::path(options.dataDir) / "settings.sqlite3").string();
#ifdef __EMSCRIPTEN__
  // The page keeps the data folder in the browser's storage: every commit
  // of the store and every file written or removed there is copied.
  eng::SettingsStore::SetCommitListener(eng::browser::SyncDataFolder);
  eng::Device::SetFileChangeListener([](const std::string& path) {
    if (path.rfind(eng::Device::DataPath(), 0) == 0) eng::browser::SyncDataFolder();
  });
#endif
  if (!eng::SettingsStore::Open(storePath)) {
    std::fprintf(stderr, "makeover: could not open the saved game in %s\n", storePath.c_str());
    return 1;
  }
  game->engine.Service<eng::EventSystem>();
  game->engine.Service<eng::SimulatedAdNetwork>();
  std::string first = RegisterScenes(game->engine);
  if (!game->engine.Boot(first)) {
    game.reset();
    eng::SettingsStore::Close();
    return 1;
  }
#ifdef __EMSCRIPTEN__
  if (eng::browser::InPage()) {
    // The browser calls the frames; main() returns while the game plays.
    WindowGame* playing = game.release();
    playing->loop->RunInPage([playing] {
      delete playing;
      eng::SettingsStore::Close();
      eng::browser::ShowEnded();
    });
    return 0;
  }
#endif
  int status = game->loop->Run();
  game.reset();
  eng::SettingsStore::Close();
  return status;
}

std::string DefaultDataDir() {
  std::string dir = eng::UserDataFolder("makeover", "makeover");
  return dir.empty() ? std::string("makeover-data") : dir;
}

}  // namespace app
