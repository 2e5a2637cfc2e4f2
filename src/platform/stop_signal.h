// SIGINT and SIGTERM as a polite request to stop: the frame loop sees the
// request, flushes the save and exits.
#pragma once

namespace quarry {

// The handler only records the request, which is all a handler may safely do.
void InstallStopSignalHandlers();
bool StopRequested();
void ClearStopRequest();

}  // namespace quarry
