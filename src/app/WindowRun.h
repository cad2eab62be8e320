// The game in a window: the mouse is the finger, Esc the device back key.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct WindowRunOptions {
  std::string dataDir;  ///< folder of the saved game
  uint64_t seed = 0;
  bool haveSeed = false;  ///< otherwise the random source is seeded from the time
};

/// Opens the portrait window and plays until it is closed or the game quits.
/// Returns 0, or 2 (with a hint to run headless) when there is no display.
int RunWindow(const WindowRunOptions& options);

/// The user's data folder for the game (SDL's preference path, created if
/// missing), with a trailing "/"; "makeover-data" in the current folder when
/// the system has none.
std::string DefaultDataDir();

}  // namespace app
