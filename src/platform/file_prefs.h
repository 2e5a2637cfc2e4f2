// The file-backed preference store: values live in a MemoryPrefStore and are
// committed atomically to one small text file, at most every five seconds
// (and at once when the game asks: on quit, hide and the stop signals), with
// the last good saves kept beside it as backups.
#pragma once

#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs.h"
#include "platform/save_text.h"
#include "platform/services.h"

namespace quarry {

// The save's usual place: $XDG_DATA_HOME/quarry/save.txt when that variable
// holds an absolute path, else $HOME/.local/share/quarry/save.txt. Empty when
// neither is usable; the caller reports that.
std::string DefaultStorePath();
// The same rule with the two variables passed in (null means unset).
std::string StorePathFrom(const char* xdgDataHome, const char* home);

// The file holds the save text of platform/save_text.h.
class FilePrefStore : public PrefStore {
 public:
  // A kill loses at most this much play; idle play changes the save in
  // every frame, so a shorter one would write the disk all the time.
  static constexpr double kCommitInterval = 5.0;
  // The hourly backup is at least this old once the save has been written
  // over that long.
  static constexpr std::time_t kHourlyBackupAge = 3600;

  // Resolves the path through symbolic links (the save is written where a
  // link points), creates the save's folder when missing, takes the lock
  // beside the save and loads it. Returns null with a message in `error` when
  // the path names something other than a regular file, the folder cannot be
  // made or another process holds the save. The log must outlive the store.
  static std::unique_ptr<FilePrefStore> Open(const std::string& path, Log& log, std::string& error);
  // Flushes, then releases the lock.
  ~FilePrefStore() override;
  FilePrefStore(const FilePrefStore&) = delete;
  FilePrefStore& operator=(const FilePrefStore&) = delete;

  // The backups, newest first: the save before the last commit, the one
  // before that, then two taken an hour apart (the older one is at least
  // kHourlyBackupAge old). A damaged or missing save is loaded from the first
  // of them that is whole.
  static std::vector<std::string> BackupPaths(const std::string& savePath);

  Slot SlotFor(std::string_view key) override { return memory_.SlotFor(key); }
  int32_t GetInt(Slot slot, int32_t fallback) const override { return memory_.GetInt(slot, fallback); }
  float GetFloat(Slot slot, float fallback) const override { return memory_.GetFloat(slot, fallback); }
  void SetInt(Slot slot, int32_t value) override {
    if (watchWrites_) Touch(slot);
    memory_.SetInt(slot, value);
  }
  void SetFloat(Slot slot, float value) override {
    if (watchWrites_) Touch(slot);
    memory_.SetFloat(slot, value);
  }
  void ForEach(const std::function<void(std::string_view, PrefValue)>& fn) const override { memory_.ForEach(fn); }
  uint64_t Generation() const override { return memory_.Generation(); }

  // Commits when something changed and kCommitInterval has passed since the
  // last attempt.
  void Update(double nowSeconds) override;
  bool Flush() override;
  PrefOrigin Origin() const override { return memory_.Origin(); }
  void DeclareKeys(std::span<const std::string_view> keys) override;

  using PrefStore::GetFloat;
  using PrefStore::GetInt;
  using PrefStore::SetFloat;
  using PrefStore::SetInt;

  // The save file after resolving links.
  const std::string& Path() const { return path_; }
  bool Dirty() const { return memory_.Dirty(); }
  // Successful commits since Open.
  int Commits() const { return commits_; }
  // True when an unreadable save could not be kept aside, so this run never
  // writes over it.
  bool CommitsBlocked() const { return blocked_; }

 private:
  FilePrefStore(std::string path, std::string folder, int lockFd, Log& log);
  void Load();
  bool LoadBackup(std::string& used);
  void UseReadable(const PrefEntries& entries);
  // After loading from a backup or the readable part of a damaged save.
  void BeginRepair();
  bool Commit();
  void KeepBackups();
  bool KeepAside(const std::string& content, std::string& copyPath, std::string& error);
  // A write after a damaged load: the game has taken over, so the next
  // commit may replace the damaged save.
  void Touch(Slot slot) {
    if (repairPending_) {
      repairPending_ = false;
      memory_.MarkDirty();
    }
    if (slot < suspect_.size()) suspect_[slot] = false;
  }

  MemoryPrefStore memory_;
  std::string path_;
  std::string folder_;
  std::vector<std::string> backups_;  // BackupPaths(path_)
  std::string tmpPath_;               // written, then renamed over the save
  int lockFd_;
  Log& log_;
  bool blocked_ = false;
  bool failureLogged_ = false;
  bool backupFailureLogged_ = false;
  bool emptyKeyLogged_ = false;
  bool attempted_ = false;
  double lastAttempt_ = 0.0;
  int commits_ = 0;
  // The file at path_ is a whole save (loaded whole or written by us), so a
  // commit may keep it as a backup.
  // Writes matter to Touch only after a damaged load; one test a write
  // otherwise.
  bool watchWrites_ = false;
  bool saveIsWhole_ = false;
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
