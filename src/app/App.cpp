#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace app {

int Run(int argc, char** argv) {
  CLI::App cli{"makeover - a makeover game: make up, dress and photograph your model, then win the contest"};
  std::string dataDir;
  uint64_t seed = 0;
  bool haveSeed = false;
  bool showVersion = false;
  cli.add_option("--data-dir", dataDir, "Folder for the game's saved data");
  cli.add_option_function<uint64_t>("--seed", [&](uint64_t s) { seed = s; haveSeed = true; }, "Random seed");
  cli.add_flag("--version", showVersion, "Print the version and exit");
  CLI11_PARSE(cli, argc, argv);
  if (showVersion) {
    std::printf("makeover %s\n", MAKEOVER_VERSION);
    return 0;
  }
  if (haveSeed) eng::Random::InitState(seed);
  eng::Engine engine;
  std::fprintf(stderr, "makeover: no scene exists yet\n");
  return 0;
}

}  // namespace app
