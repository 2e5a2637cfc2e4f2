// The save moved in and out of its file without a window: the desktop's
// --export FILE and --import FILE.
#pragma once

#include <string>

#include "platform/services.h"

namespace quarry {

// Each returns the exit status: 0 done, 2 for a refused file or a path that
// cannot be used (the save untouched), 1 when writing failed. `message` is
// one line: what was done, or the reason. Store warnings (a damaged save
// loaded from its backup) go to the log.
int ExportSaveFile(const std::string& storePath, const std::string& file, Log& log, std::string& message);
// The game it replaces is kept as the store's newest backup.
int ImportSaveFile(const std::string& storePath, const std::string& file, Log& log, std::string& message);

}  // namespace quarry
