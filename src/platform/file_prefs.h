// The file-backed preference store: values live in a MemoryPrefStore and are
// committed atomically to one small text file, at most every five seconds
// (and at once when the game asks: on quit, hide and the stop signals), with
// the last good saves kept beside it as backups, rotated only once a new save
// is on the disk.
#pragma once

#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/committing_store.h"
#include "platform/save_text.h"
#include "platform/services.h"

namespace quarry {

// The save's usual place: $XDG_DATA_HOME/quarry/save.txt when that variable
// holds an absolute path, else $HOME/.local/share/quarry/save.txt. Empty when
// neither is usable; the caller reports that.
std::string DefaultStorePath();
// The same rule with the two variables passed in (null means unset).
std::string StorePathFrom(const char* xdgDataHome, const char* home);
// The settings belong to the device: $XDG_CONFIG_HOME/quarry/settings.txt,
// else $HOME/.config/quarry/settings.txt; empty when neither is usable.
std::string DefaultSettingsPath();
std::string SettingsPathFrom(const char* xdgConfigHome, const char* home);

// How a store opens: what it holds, for its notices, and the rule for texts
// without a checksum.
struct FileStoreOptions {
  StoreWords words = kSaveWords;
  UncheckedRule unchecked;
};

// The file holds the save text of platform/save_text.h.
class FilePrefStore : public CommittingStore {
 public:
  // A kill loses at most this much play; idle play changes the save in
  // every frame, so a shorter one would write the disk all the time.
  static constexpr double kCommitInterval = 5.0;
  // The hourly backup is at least this old once the save has been written
  // over that long.
  static constexpr std::time_t kHourlyBackupAge = 3600;
  // The longest name the store gives a file beside the save (a kept copy,
  // ".bad-20240131-235959-1000"); the save's own name must leave room for it.
  static constexpr size_t kLongestSuffix = 25;

  // Resolves the path through symbolic links (the save is written where a
  // link points), creates the save's folder when missing, takes the locks
  // (the lock file beside the save and the save itself) and loads it. Returns
  // null with a message in `error` when the path names something other than
  // a regular file, its name is too long for the files beside it, the folder
  // cannot be made or another process holds the save. A folder that cannot be
  // written opens read-only: the game plays from the save and saves nothing.
  // The log must outlive the store.
  static std::unique_ptr<FilePrefStore> Open(const std::string& path, Log& log, std::string& error,
                                             FileStoreOptions options = {});
  // Flushes, then releases the locks.
  ~FilePrefStore() override;
  FilePrefStore(const FilePrefStore&) = delete;
  FilePrefStore& operator=(const FilePrefStore&) = delete;

  // The backups, newest first: the save before the last commit, the one
  // before that, then two taken an hour apart (the older one is at least
  // kHourlyBackupAge old). A damaged or missing save is loaded from the first
  // of them that is whole, else from the damaged file that yields the most.
  static std::vector<std::string> BackupPaths(const std::string& savePath);

  void SetInt(Slot slot, int32_t value) override {
    if (watchWrites_) Touch(slot);
    memory_.SetInt(slot, value);
  }
  void SetFloat(Slot slot, float value) override {
    if (watchWrites_) Touch(slot);
    memory_.SetFloat(slot, value);
  }
  void DeclareKeys(std::span<const std::string_view> keys) override;
  // Leaves out what a commit leaves out (keys of a damaged part nobody uses).
  void WriteText(std::string& out) override;
  // The whole ones of the four backups, newest first, with their times
  // (what the hourly backup shares with the first is listed once).
  std::vector<SaveCopy> Backups() const override;

  using PrefStore::SetFloat;
  using PrefStore::SetInt;

  // The save file after resolving links.
  const std::string& Path() const { return path_; }

 private:
  struct Candidate;
  FilePrefStore(std::string path, std::string folder, Log& log, const FileStoreOptions& options);
  bool Lock(std::string& error);
  void Load(Candidate save);
  void UseReadable(const PrefEntries& entries);
  // After loading from a backup or the readable part of a damaged save.
  void BeginRepair();
  bool Write(std::string& why, std::string& notice) override;
  // The new values are whole, and the save they replace is a backup to keep.
  void Replaced() override;
  // The text a commit writes, into out.
  void MakeText(std::string& out, bool& skippedEmptyKey);
  // Whether the save and the lock file are still the ones this store holds.
  bool StillOurs(std::string& why, std::string& notice);
  std::string KeepBackups();
  bool KeepAside(const Candidate& file, std::string& copyPath, std::string& error);
  // A write after a damaged load: the game has taken over, so the next
  // commit may replace the damaged save.
  void Touch(Slot slot) {
    if (repairPending_) {
      repairPending_ = false;
      memory_.MarkDirty();
    }
    if (slot < suspect_.size()) suspect_[slot] = false;
  }

  std::string path_;
  std::string folder_;
  std::vector<std::string> backups_;  // BackupPaths(path_)
  std::string tmpPath_;               // written, then renamed over the save
  std::string nextBackupPath_;        // the save's second name while it is replaced; then the first backup
  std::string asideTmpPath_;          // a kept copy while it is written
  std::string lockPath_;
  UncheckedRule unchecked_;
  int lockFd_ = -1;
  // The save as this store last read or wrote it, open and locked, so that a
  // second name for it (a hard link) meets the lock too; -1 while it has none.
  int saveFd_ = -1;
  bool readOnly_ = false;
  bool backupFailureLogged_ = false;
  bool emptyKeyLogged_ = false;
  // A damaged load keeps every backup as it is for this run: they may hold
  // what the damaged save lost.
  bool rotate_ = true;
  // The file at path_ is a whole save (loaded whole or written by us), so a
  // commit may keep it as a backup.
  bool saveIsWhole_ = false;
  // Writes matter to Touch only after a damaged load; one test a write
  // otherwise.
  bool watchWrites_ = false;
  std::string savedText_;  // what the file at path_ holds while saveIsWhole_
  std::string text_;       // the text being committed; its storage is reused
  bool repairPending_ = false;
  // Slots whose value came from the readable part of a damaged save and was
  // not written since.
  std::vector<bool> suspect_;
  std::set<std::string, std::less<>> gameKeys_;
  // When the newer hourly backup was written; 0 when there is none.
  std::time_t hourNextTime_ = 0;
};

}  // namespace quarry
