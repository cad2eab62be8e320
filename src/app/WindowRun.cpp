#include "app/WindowRun.h"

#include <cstdio>
#include <cstdlib>

namespace app {

int RunWindow(const WindowRunOptions&) {
  std::fprintf(stderr, "makeover: no display; run headless: makeover --demo DIR or makeover --headless --script FILE\n");
  return 2;
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
  return base + "/makeover/makeover/";
}

}  // namespace app
