// Ours, beside the game's: the Saves panel in both scenes (export, import,
// the backups and the preview over them) and its button in the settings
// panel.
#include <string>

#include "saves/saves_panel.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {
namespace {

// Builds the widgets and hands them to a SavesPanel component, which gets the button presses and
// holds refs to the parts that change at run time. BuildSavesArea makes the panel on the overlay
// through BuildSavesPanel, which adds the preview box last, and then binds a button in the
// settings panel to the returned component's Toggle. The settings panel must exist by then, or the
// Saves panel is built without that button.
constexpr float kRowWidth = 1200;
// Backup i is centred at 130 - 150 * i, so the first three lie at 130, -20 and -170; with rows 130
// high that leaves a gap of 20.
constexpr float kFirstBackup = 130, kBackupStep = 150;

// The box starts inactive, and both of its buttons go to the same SavesPanel as the rest of the
// panel.
void BuildPreview(World& w, Object* panel, SavesPanel& saves) {
  Object* box = ui::Node(w, panel, "SavesPreview", {0, -90}, {1220, 980});
  Image& face = box->AddComponent<Image>();
  face.SetSprite("panel");
  face.color = ui::kInk;
  // With these two flags the box takes the pointer and acts as a modal, so the backup rows it
  // covers are not pressed through it.
  face.blocksPointer = true;
  face.modal = true;
  Text& title = ui::Label(w, box, "SavesPreviewTitle", {0, 380}, {1100, 120}, "", ui::kHeading * 0.8f, ui::kGold);
  title.bold = true;
  Text& text = ui::Label(w, box, "SavesPreviewText", {0, 40}, {1100, 500}, "", ui::kBody * 0.9f, ui::kPaper);
  text.paragraph = true;
  Button& replace = ui::MakeButton(w, box, "SavesReplace", {-280, -370}, {480, 150}, "Replace", "button", ui::kGood);
  replace.Bind(saves, QUARRY_HANDLER(SavesPanel, Replace));
  Button& cancel = ui::MakeButton(w, box, "SavesCancel", {280, -370}, {480, 150}, "Cancel", "button", ui::kButton);
  cancel.Bind(saves, QUARRY_HANDLER(SavesPanel, Cancel));
  saves.preview.Reset(box);
  saves.previewTitle.Reset(&title.GetObject());
  saves.previewText.Reset(&text.GetObject());
  saves.replaceButton.Reset(&replace.GetObject());
  saves.cancelButton.Reset(&cancel.GetObject());
  box->SetActive(false);
}

}  // namespace

SavesPanel& BuildSavesPanel(World& w, Object* overlay) {
  Object* panel = ui::Panel(w, overlay, "SavesPanel", {0, -40}, {1320, 1960}, "Saves");
  auto& saves = panel->AddComponent<SavesPanel>();
  ui::CloseButton(w, panel).Bind(saves, QUARRY_HANDLER(SavesPanel, Close));

  ui::MakeButton(w, panel, "SavesExport", {-330, 740}, {560, 150}, "Export", "button", ui::kAccent)
      .Bind(saves, QUARRY_HANDLER(SavesPanel, Export));
  ui::Label(w, panel, "SavesExportCaption", {300, 740}, {620, 150},
            "A file of your game, to keep or to play on another device.", ui::kSmall, ui::kPaper, Align::Left)
      .paragraph = true;
  ui::MakeButton(w, panel, "SavesPaste", {-330, 570}, {560, 150}, "Paste a save", "button", ui::kAccent)
      .Bind(saves, QUARRY_HANDLER(SavesPanel, Paste));
  Button& open =
      ui::MakeButton(w, panel, "SavesOpenFile", {300, 570}, {560, 150}, "Open a file", "button", ui::kAccent);
  open.Bind(saves, QUARRY_HANDLER(SavesPanel, OpenFile));
  saves.openFile.Reset(&open.GetObject());
  // The hint has the same centre as the open-file button, so the two would overlap if both showed;
  // the component holds a ref to each.
  Text& drop = ui::Label(w, panel, "SavesDropHint", {300, 570}, {620, 150}, "Or drop a save file on the window.",
                         ui::kSmall, ui::kPaper, Align::Left);
  drop.paragraph = true;
  saves.dropHint.Reset(&drop.GetObject());
  Text& message = ui::Label(w, panel, "SavesMessage", {0, 410}, {kRowWidth, 150}, "", ui::kSmall, ui::kGold);
  message.paragraph = true;
  saves.message.Reset(&message.GetObject());

  ui::Label(w, panel, "SavesBackupsHeading", {0, 260}, {kRowWidth, 100}, "Backups, newest first", ui::kBody, ui::kGold);
  // One handler per row, in row order: the array needs an entry for every index below kRows.
  void (SavesPanel::*restore[])() = {&SavesPanel::Restore1, &SavesPanel::Restore2, &SavesPanel::Restore3,
                                     &SavesPanel::Restore4};
  for (size_t i = 0; i < SavesPanel::kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    const float y = kFirstBackup - kBackupStep * static_cast<float>(i);
    Button& row = ui::MakeButton(w, panel, "SavesBackup" + n, {0, y}, {kRowWidth, 130}, "Backup " + n, "button",
                                 ui::kButton, ui::kSmall);
    // The bound name is put together to match the method: i = 0 gives "Restore1" with
    // &SavesPanel::Restore1.
    row.Bind(saves, "Restore" + n, restore[i]);
    saves.rows[i].Reset(&row.GetObject());
  }
  // Takes the place of the first backup row, so it fits only while that row is hidden.
  Text& none = ui::Label(w, panel, "SavesNoBackups", {0, kFirstBackup}, {kRowWidth, 130},
                         "No backups yet: the game keeps them as it saves.", ui::kSmall, ui::kPaper);
  saves.noBackups.Reset(&none.GetObject());
  Text& note = ui::Label(w, panel, "SavesNote", {0, -540}, {kRowWidth, 170}, "", ui::kSmall, ui::kGold);
  note.paragraph = true;
  saves.note.Reset(&note.GetObject());

  // Built after the other children so that it is drawn over them.
  BuildPreview(w, panel, saves);
  return saves;
}

void BuildSavesArea(GameLayout& layout) {
  World& w = *layout.world;
  SavesPanel& saves = BuildSavesPanel(w, layout.overlay);
  // In the settings panel's row under How to play; the Saves panel opens
  // over it, and closed, leaves it showing.
  if (Object* settings = layout.settingsPanel)
    ui::MakeButton(w, settings, "SettingsSaves", {-320, -700}, {580, 150}, "Saves", "button", ui::kAccent)
        .Bind(saves, QUARRY_HANDLER(SavesPanel, Toggle));
}

}  // namespace quarry
