// The Saves panel: the game handed out as a file, a save let in from a file
// or a paste, and the automatic backups to go back to. Every save shows its
// preview, or the sentence that refuses it, before anything changes; the
// game that goes is kept as a backup, so each change can be undone.
#pragma once

#include <array>
#include <vector>

#include "state/game_script.h"

namespace quarry {

// On the panel itself, so that it ticks only while the panel shows.
class SavesPanel : public GameScript {
  QUARRY_COMPONENT(SavesPanel)
 public:
  // Backups listed at most: the store keeps four.
  static constexpr size_t kRows = 4;

  void Tick() override;
  void Reflect(Reflector& r) override;

  // Shows the panel, or hides it: the button that opens it (the
  // information dialog's, the settings panel's) binds this.
  void Toggle();
  void Close();
  void Export();
  // The browser's file picker; the desktop takes files dropped on its window.
  void OpenFile();
  void Paste();
  // A backup of the list, by its place from the newest: its preview.
  void Restore1();
  void Restore2();
  void Restore3();
  void Restore4();
  // The preview's buttons.
  void Replace();
  void Cancel();

  // Shows the panel with the preview of a save, or why it is refused: a
  // backup chosen here, or a file or a paste the host brings.
  void Offer(SaveCopy copy);

  std::array<ObjectRef, kRows> rows;  // the backups' buttons, newest first
  ObjectRef noBackups;                // said while there are none
  ObjectRef note;                     // how safe the save is where it is kept
  ObjectRef message;                  // what the last export or request said
  ObjectRef openFile;                 // the file picker's button, where there is one
  ObjectRef dropHint;                 // where files dropped on the window are taken
  ObjectRef preview;                  // the box of the preview, over the panel
  ObjectRef previewTitle, previewText;
  ObjectRef replaceButton;
  ObjectRef cancelButton;

 private:
  void Show();
  void Choose(size_t row);
  std::vector<SaveCopy> backups_;
  SaveCopy offered_;
};

}  // namespace quarry
