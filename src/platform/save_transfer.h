// What the player's save controls ask of whoever holds the save: the save
// handed out as a file, a file or a paste let in, the automatic backups, and
// the game replaced by one of them between two frames. A front end opens
// the doors it has (a file picker, a clipboard); the base class is the null
// service, with none.
#pragma once

#include <string>
#include <vector>

#include "platform/prefs.h"

namespace quarry {

class SaveTransfer {
 public:
  virtual ~SaveTransfer() = default;

  // Hands the save's text to the player (a file where downloads go, the
  // clipboard); `told` says where it went, or why it could not go.
  virtual bool Export(std::string& told) {
    told = "There is nowhere to export the game to here.";
    return false;
  }
  // Asks for a file (the browser's file picker) or pasted text (the
  // clipboard, a text box); what the player gives is brought to the Saves
  // panel later, by whoever holds the save. False when this front end has
  // no such door.
  virtual bool PickFile() { return false; }
  virtual bool Paste() { return false; }
  // The automatic backups, newest first.
  virtual std::vector<SaveCopy> Backups() { return {}; }
  // Replaces the game by this save once the frame is over; the game that
  // goes is kept as a backup. The text must have passed CheckSave.
  virtual void Replace(SaveCopy /*copy*/) {}
  // One line when the save may be lost where it is kept (a browser that
  // may clear it), else empty.
  virtual std::string StorageNote() { return {}; }

  // The doors this front end has: a file picker (the browser), files
  // dropped on its window (the desktop).
  virtual bool HasFilePicker() const { return false; }
  virtual bool TakesDroppedFiles() const { return false; }
};

}  // namespace quarry
