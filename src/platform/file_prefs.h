// The file-backed preference store: values live in a MemoryPrefStore and are
// committed atomically to one small text file, at most about once a second.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs.h"
#include "platform/services.h"

namespace quarry {

// The save's usual place: $XDG_DATA_HOME/quarry/save.txt when that variable
// holds an absolute path, else $HOME/.local/share/quarry/save.txt. Empty when
// neither is usable; the caller reports that.
std::string DefaultStorePath();
// The same rule with the two variables passed in (null means unset).
std::string StorePathFrom(const char* xdgDataHome, const char* home);

// The file holds the save's text form (platform/save_text.h).
class FilePrefStore : public PrefStore {
 public:
  static constexpr double kCommitInterval = 1.0;

  // Creates the save's folder when missing, takes the lock beside the save
  // and loads it. Returns null with a message in `error` when the folder
  // cannot be made or another process holds the save. The log must outlive
  // the store.
  static std::unique_ptr<FilePrefStore> Open(const std::string& path, Log& log, std::string& error);
  // Flushes, then releases the lock.
  ~FilePrefStore() override;
  FilePrefStore(const FilePrefStore&) = delete;
  FilePrefStore& operator=(const FilePrefStore&) = delete;

  Slot SlotFor(std::string_view key) override { return memory_.SlotFor(key); }
  int32_t GetInt(Slot slot, int32_t fallback) const override { return memory_.GetInt(slot, fallback); }
  float GetFloat(Slot slot, float fallback) const override { return memory_.GetFloat(slot, fallback); }
  void SetInt(Slot slot, int32_t value) override { memory_.SetInt(slot, value); }
  void SetFloat(Slot slot, float value) override { memory_.SetFloat(slot, value); }
  void ForEach(const std::function<void(std::string_view, PrefValue)>& fn) const override { memory_.ForEach(fn); }

  // Commits when something changed and kCommitInterval has passed since the
  // last attempt.
  void Update(double nowSeconds) override;
  bool Flush() override;

  using PrefStore::GetFloat;
  using PrefStore::GetInt;
  using PrefStore::SetFloat;
  using PrefStore::SetInt;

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
  bool Commit();
  bool KeepAside(const std::string& content, std::string& copyPath, std::string& error);

  MemoryPrefStore memory_;
  std::string path_;
  std::string folder_;
  int lockFd_;
  Log& log_;
  bool blocked_ = false;
  bool failureLogged_ = false;
  bool emptyKeyLogged_ = false;
  bool attempted_ = false;
  double lastAttempt_ = 0.0;
  int commits_ = 0;
};

}  // namespace quarry
