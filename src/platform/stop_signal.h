// SIGINT, SIGTERM and SIGHUP as a polite request to stop: the frame loop sees the
// request, flushes the save and exits.
#pragma once

namespace quarry {

// The handler only records the request, which is all a handler may safely do. A system call it interrupts
// is not restarted: a blocked read fails with EINTR, and the caller checks StopRequested.
void InstallStopSignalHandlers();
bool StopRequested();
void ClearStopRequest();

}  // namespace quarry
