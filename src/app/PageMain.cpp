// Entry point of the game's web page. The page always plays in its window,
// with the saved game in /data (the folder page.js keeps in the browser's
// storage); it has no command line, so the headless runs, the scripts, the
// demo and the contact sheet stay out of the page's code (about a tenth of
// what a phone downloads and compiles before the splash).
#include "app/WindowRun.h"

int main() {
  app::WindowRunOptions options;
  options.dataDir = "/data";
  return app::RunWindow(options);
}
