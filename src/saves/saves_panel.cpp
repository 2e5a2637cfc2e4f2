// The Saves panel's buttons, its list of backups and its preview.
#include "saves/saves_panel.h"

#include "saves/save_check.h"

namespace quarry {
namespace {

// A button's caption: the label of its child.
void SetCaption(const ObjectRef& button, std::string_view text) {
  // Only direct children are searched, and each one that carries a Text gets the caption; an empty
  // reference changes nothing.
  if (Object* o = button.Get())
    for (Object* child : o->Children())
      if (Text* t = child->GetComponent<Text>()) t->SetText(text);
}

}  // namespace

void SavesPanel::Reflect(Reflector& r) {
  r.Field("row1", rows[0]);
  r.Field("row2", rows[1]);
  r.Field("row3", rows[2]);
  r.Field("row4", rows[3]);
  r.Field("noBackups", noBackups);
  r.Field("note", note);
  r.Field("message", message);
  r.Field("openFile", openFile);
  r.Field("dropHint", dropHint);
  r.Field("preview", preview);
  r.Field("previewTitle", previewTitle);
  r.Field("previewText", previewText);
  r.Field("replaceButton", replaceButton);
  r.Field("cancelButton", cancelButton);
}

// Opening clears the last message here because Show leaves that label alone.
void SavesPanel::Toggle() {
  if (GetObject().ActiveSelf()) {
    Close();
    return;
  }
  GetObject().SetActive(true);
  S().Open.LoadUI = true;
  SetLabel(message, "");
  Show();
}

void SavesPanel::Close() {
  GetObject().SetActive(false);
  SetActive(preview, false);
  S().Open.LoadUI = false;
}

void SavesPanel::Tick() {
  // The back key closes every panel; the navigation's own step clears the
  // flag in the same press.
  if (W().KeyWentDown(Key::Back)) {
    GetObject().SetActive(false);
    SetActive(preview, false);
  }
}

// Takes a fresh list of backups and fills the buttons from it. Button i and backups_[i] must stay
// the same save, since Choose looks the pressed row up by that index.
void SavesPanel::Show() {
  SaveTransfer& saves = W().Saves();
  backups_ = saves.Backups();
  if (backups_.size() > kRows) backups_.resize(kRows);
  for (size_t i = 0; i < kRows; ++i) {
    const bool shown = i < backups_.size();
    SetActive(rows[i], shown);
    if (!shown) continue;
    const SaveCopy& b = backups_[i];
    // A backup that fails the check still gets its row, with the date alone; pressing it shows the
    // refusal. A whole one with written == 0 reads like "Date not known: level 12, money 1.50M".
    const SaveCheck check = CheckSave(b.text);
    std::string text = b.written != 0 ? SaveDateText(b.written) : "Date not known";
    if (check.Whole())
      text += ": level " + std::to_string(check.summary.level) + ", money " + MoneyText(check.summary.money, Sep());
    SetCaption(rows[i], text);
  }
  SetActive(noBackups, backups_.empty());
  SetActive(openFile, saves.HasFilePicker());
  SetActive(dropHint, saves.TakesDroppedFiles());
  SetLabel(note, saves.StorageNote());
  SetActive(preview, false);
}

void SavesPanel::Export() {
  std::string told;
  W().Saves().Export(told);
  SetLabel(message, told);
}

void SavesPanel::OpenFile() {
  if (!W().Saves().PickFile()) SetLabel(message, "There is no file picker here.");
}

void SavesPanel::Paste() {
  if (!W().Saves().Paste()) SetLabel(message, "There is nothing to paste from here.");
}

void SavesPanel::Restore1() { Choose(0); }
void SavesPanel::Restore2() { Choose(1); }
void SavesPanel::Restore3() { Choose(2); }
void SavesPanel::Restore4() { Choose(3); }

// Rows past the end of the list are ignored: with two backups, Restore3 passes 2, and 2 < 2 fails.
void SavesPanel::Choose(size_t row) {
  if (row < backups_.size()) Offer(backups_[row]);
}

// Taken by value, because Show below reassigns backups_, which would leave a reference into that
// list dangling.
void SavesPanel::Offer(SaveCopy copy) {
  const bool backup = copy.source == SaveCopy::Source::Backup;
  // Show must run before the preview is switched on, as it ends by hiding it. A panel already open
  // keeps its list and message.
  if (!GetObject().ActiveSelf()) {
    GetObject().SetActive(true);
    S().Open.LoadUI = true;
    Show();
  }
  const SaveCheck check = CheckSave(copy.text, copy.source == SaveCopy::Source::Paste);
  SetActive(preview, true);
  SetActive(replaceButton, check.Whole());
  SetCaption(cancelButton, check.Whole() ? "Cancel" : "OK");
  // A refusal leaves one button, "OK", and empties offered_ so that Replace cannot apply a save
  // offered earlier.
  if (!check.Whole()) {
    SetLabel(previewTitle, backup ? "This backup cannot be restored" : "This save cannot be imported");
    SetLabel(previewText, check.refusal);
    offered_ = {};
    return;
  }
  SetLabel(previewTitle, backup ? "Restore this backup?" : "Import this save?");
  SetLabel(previewText, PreviewText(check.summary, copy.written, Sep()));
  // Moved last, since the lines above still read the copy's text and date.
  offered_ = std::move(copy);
}

void SavesPanel::Replace() {
  // Empty text means nothing is on offer.
  if (offered_.text.empty()) return;
  SetActive(preview, false);
  W().Saves().Replace(std::move(offered_));
  // A moved-from string may hold anything, so the reset is what makes the check above stop a
  // second press.
  offered_ = {};
}

void SavesPanel::Cancel() {
  SetActive(preview, false);
  offered_ = {};
}

}  // namespace quarry
