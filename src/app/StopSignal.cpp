#include "app/StopSignal.h"

#include <cstdlib>

namespace app {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void NoteStopSignal(int signal) { gStopSignal = signal; }

}  // namespace

void InstallStopSignals() {
  // The windowing library installs handlers of its own that turn these
  // signals into a quit event, which a headless run never reads.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int StopSignal() { return gStopSignal; }

const volatile std::sig_atomic_t* StopFlag() { return &gStopSignal; }

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "a signal";
  }
}

}  // namespace app
