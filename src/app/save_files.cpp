// --export and --import: the store opened as the game opens it, one file
// written or taken, nothing else.
#include "app/save_files.h"

#include "platform/file_prefs.h"
#include "platform/save_files.h"
#include "saves/save_check.h"
#include "state/save_script.h"

namespace quarry {
namespace {

// Shared by both commands. An empty `given` falls back to the default path. With no path at all it
// sets `message` and returns null; a null from Open is passed on the same way, and both callers
// turn it into exit status 2.
std::unique_ptr<FilePrefStore> OpenSave(const std::string& given, Log& log, std::string& message) {
  const std::string path = given.empty() ? DefaultStorePath() : given;
  if (path.empty()) {
    message = "no home folder, and no --store PATH: there is no save to use";
    return nullptr;
  }
  return FilePrefStore::Open(path, log, message, FileStoreOptions{kSaveWords, UncheckedSaveProblem});
}

}  // namespace

int ExportSaveFile(const std::string& storePath, const std::string& file, Log& log, std::string& message) {
  std::unique_ptr<FilePrefStore> store = OpenSave(storePath, log, message);
  if (!store) return 2;
  // A fresh store has no saved game behind it, so the export stops here, before the target file is
  // written.
  if (store->Origin() == PrefOrigin::Fresh) {
    message = "there is no saved game in " + store->Path() + " to export";
    return 2;
  }
  std::string text;
  store->WriteText(text);
  if (!WriteSaveFile(file, text, message)) return 1;
  message = "exported the game in " + store->Path() + " to " + file;
  return 0;
}

int ImportSaveFile(const std::string& storePath, const std::string& file, Log& log, std::string& message) {
  SaveCopy copy;
  if (!ReadSaveFile(file, copy, message)) return 2;
  // The copy is checked before the store is opened, so a refused file leaves the player's save
  // alone.
  const SaveCheck check = CheckSave(copy.text);
  if (!check.Whole()) {
    message = file + ": " + check.refusal;
    return 2;
  }
  std::unique_ptr<FilePrefStore> store = OpenSave(storePath, log, message);
  if (!store) return 2;
  // Read before Replace, so that it describes the save that was found and not the imported one.
  const bool hadGame = store->Origin() != PrefOrigin::Fresh;
  std::string why;
  if (!store->Replace(check.entries, why)) {
    message = "the save was not replaced: " + why;
    return 1;
  }
  // Success is reported only once Flush has returned true; a failure here gives status 1, like a
  // failed Replace.
  if (!store->Flush()) {
    message = "the imported save could not be written: " + store->Problem();
    return 1;
  }
  message = "imported " + file + " into " + store->Path() + ": " + SummaryText(check.summary) +
            (hadGame ? " The game it replaced is kept as a backup." : "");
  return 0;
}

}  // namespace quarry
