// The stop-signal flag and the handlers that set it.
#include "platform/stop_signal.h"

#include <signal.h>

namespace quarry {

namespace {

volatile sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

void InstallStopSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read that waits on a pipe or a terminal returns, so a driver blocked on its input sees
  // the request at once instead of when the writer closes.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed terminal asks the same: stop and keep the game.
  sigaction(SIGHUP, &action, nullptr);
}

bool StopRequested() { return stopRequested != 0; }

void ClearStopRequest() { stopRequested = 0; }

}  // namespace quarry
