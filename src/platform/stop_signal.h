// SIGINT, SIGTERM and SIGHUP as a polite request to stop: the frame loop sees the
// request, flushes the save and exits.
#pragma once

#include <signal.h>

namespace quarry {

// Called first thing in main(), before any thread starts: blocks the stop signals in the calling thread, and so
// in every thread started from then on, which inherits its mask. They then reach only the main thread, which
// takes them in StopRequested, or while it waits in ppoll with LettingStopsThrough(its mask).
void BlockStopSignals();
// The handler only records the request, which is all a handler may safely do. A system call it interrupts
// is not restarted: a blocked read fails with EINTR, and the caller checks StopRequested.
void InstallStopSignalHandlers();
// On the main thread. Once the signals are blocked it also takes those pending, looking at most every 10 ms,
// since a look is a system call and a script's frames come faster.
bool StopRequested();
void ClearStopRequest();

// The three stop signals, and a signal mask with them let through (for ppoll, and for a child process, which
// should start with them as a program expects them).
sigset_t StopSignals();
sigset_t LettingStopsThrough(sigset_t mask);

}  // namespace quarry
