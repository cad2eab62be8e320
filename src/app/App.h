// The app: command line, window or headless run, script driver and demo.
#pragma once

namespace app {

/// Parses the command line and runs the game; returns the process status.
int Run(int argc, char** argv);

}  // namespace app
