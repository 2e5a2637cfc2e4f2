// Saves as files of their own, apart from the store: an export written where
// the player asked, a file read to be imported; and the new files every
// save's file is written as.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace quarry {

// The files a script's save commands name (export FILE, import FILE): the
// disk's. A front end without files of the player's (the browser) gives
// none, and links none of this.
class SaveFiles {
 public:
  virtual ~SaveFiles() = default;
  virtual bool Read(const std::string& path, SaveCopy& out, std::string& error);
  virtual bool Write(const std::string& path, std::string_view text, std::string& error);
};

// Reads a file that may hold a save into out (its text, its name and when
// it was written), never waiting on a pipe or a device: at most one byte
// more than any save, so that a larger file still reads as too large
// without being read whole. False with why in one line when it cannot be
// read.
bool ReadSaveFile(const std::string& path, SaveCopy& out, std::string& error);
// Writes text as the whole of the file at path: a temporary file beside it,
// synced and renamed over it, so that the file is either the old one or
// the new one. False with why in one line.
bool WriteSaveFile(const std::string& path, std::string_view text, std::string& error);
// Writes text in folder under a name no file has: name itself, else with
// "-2", "-3" ... before its extension. The path it took goes in path.
bool WriteNewSaveFile(const std::string& folder, const std::string& name, std::string_view text, std::string& path,
                      std::string& error);

// What the store writes its files with. Writes data to a new file, private
// to the player, and syncs it; returns the file, still open, or -1 with the
// error in err. The name must not exist, so a link or a pipe planted under
// it is never written through.
int CreateSyncedFile(const std::string& path, std::string_view data, int& err);
// The same, closed; false with the error in err.
bool WriteNewFile(const std::string& path, std::string_view data, int& err);

}  // namespace quarry
