// SIGTERM and SIGINT for headless runs: a script or demo run (or a timeout
// around it) can stop the game between two frames, and the run then ends
// with a failure status instead of reporting what it did not finish.
#pragma once

#include <csignal>

namespace app {

/// Installs the handlers of SIGTERM and SIGINT; they only note the signal.
/// Call it before the engine starts, so the windowing library keeps its own
/// handler out of the way.
void InstallStopSignals();

/// The signal that asked to stop (SIGTERM or SIGINT), or 0.
int StopSignal();

/// The flag the handlers set: the number of the signal, 0 until one came.
/// For loops that stop at the next frame (HarnessOptions::stopFlag).
const volatile std::sig_atomic_t* StopFlag();

/// "SIGTERM", "SIGINT" or "signal N".
const char* SignalName(int signal);

}  // namespace app
