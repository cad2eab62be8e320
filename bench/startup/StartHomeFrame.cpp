// One whole start of the game as a player meets it, for timing as a process:
// the game at a 1080 x 1920 screen on the data folder given (a first launch
// when it is new or empty, a returning player's otherwise; none: a first
// launch on a temporary folder, which stays behind) through the splash scene
// until the home scene's first frame is drawn and read back. The process ends right there
// (exit 0), so its run time is the start-up and nothing after; 1 when the
// home scene never came (10 s of game time).
// bench/report times it against `makeover --version`, the process floor.
#include <cstdio>
#include <cstdlib>

#include "app/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/FreeMemory.h"
#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

int main(int argc, char** argv) {
  // The allocator as the game's own main() sets it up.
  eng::MapPicturesOnTheirOwn();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Log::SetEcho(false);
  app::HarnessOptions options;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  // The data folder; none: a fresh temporary folder (the harness would
  // remove it when it goes, which this process never waits for).
  if (argc > 1) options.dataDir = argv[1];
  app::Harness h(options);
  if (!h.Start()) return 1;
  for (int frame = 0; frame < 600 && h.ActiveScene() != "HomeScene"; ++frame) h.Frame();
  if (h.ActiveScene() != "HomeScene") {
    std::fprintf(stderr, "start_home_frame: the home scene did not come\n");
    return 1;
  }
  // The scene switch lands at the end of a frame; the next frame starts the
  // home scene's components (its music too), updates them and draws it, as
  // the window's first frame of the home scene does.
  h.engine().RequestRender();
  h.Frame();
  std::vector<uint8_t> pixel = eng::RenderSystem::Current().device()->ReadPixels({0, 0, 1, 1});
  // The saved game is written as each action happens, so nothing is lost
  // by not tearing the game down.
  std::_Exit(pixel.size() == 4 ? 0 : 1);
}
