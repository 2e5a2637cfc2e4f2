// The game's services in the browser: the console as the log, Web Audio, the
// preference store on local storage, and web addresses opened in a new tab.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/committing_store.h"
#include "platform/save_text.h"
#include "platform/services.h"

namespace quarry::web {

// Writes to the browser's console.
class PageLog : public Log {
 public:
  void Write(LogLevel level, std::string_view text) override;
};

// The synthesised clips on Web Audio. The short clips are made one a frame
// once the game shows; the music by the page's sound worker.
class PageAudio : public AudioDevice {
 public:
  void PlayOneShot(std::string_view clip) override;
  void StartTrack(uint64_t source, std::string_view clip, bool loop) override;
  void PauseTrack(uint64_t source) override;
  void ResumeTrack(uint64_t source) override;
  void StopTrack(uint64_t source) override;
  void SetVolumes(int musicPercent, int soundPercent) override;
  // Makes the next clip not made yet; false once all are.
  bool MakeNext();

 private:
  size_t made_ = 0;
};

// The preference store on the browser's local storage, in the same text as the
// desktop's save file. Commits at most about once a second while something
// changed, and on Flush (the page hidden or closed). Each commit keeps the
// save it replaces, as the desktop's store does: under KEY.1 the save before
// the last commit, under KEY.2 the one before that, and under KEY.hour-next
// and KEY.hour two an hour apart; KEY.times says when each was written. A
// stored save that cannot be read in full is kept under another key (in
// part, or not at all, when the storage has no room for it) and reported;
// the newest whole backup is loaded in its place, else what could be read,
// and the game saves from then on.
class LocalPrefStore : public CommittingStore {
 public:
  static constexpr double kCommitInterval = 1.0;
  static constexpr const char* kKey = "quarry-save";
  static constexpr const char* kSettingsKey = "quarry-settings";
  // How much of a damaged save is kept when the whole of it does not fit.
  static constexpr int kKeptPart = 64 * 1024;
  // The older hourly backup is at least this old once the save has been
  // written over that long.
  static constexpr std::time_t kHourlyBackupAge = 3600;
  static constexpr size_t kBackups = 4;

  // The log must outlive the store. key: where in local storage; words: what
  // it holds, for the log and the notices; unchecked: the rule for texts
  // without a checksum.
  explicit LocalPrefStore(Log& log, std::string key = kKey, StoreWords words = kSaveWords,
                          UncheckedRule unchecked = {});
  ~LocalPrefStore() override { Flush(); }
  LocalPrefStore(const LocalPrefStore&) = delete;
  LocalPrefStore& operator=(const LocalPrefStore&) = delete;

  // The save as text, as the desktop's file holds it.
  const std::string& Text();
  std::vector<SaveCopy> Backups() const override;

 private:
  void Load();
  bool Write(std::string& why, std::string& notice) override;
  void Replaced() override { rotate_ = true; }
  // KEY.1, KEY.2, KEY.hour-next, KEY.hour.
  const std::string& BackupKey(size_t i) const { return backupKeys_[i]; }
  // After a commit: the replaced save, whose text savedText_ still holds,
  // becomes the first backup; false when the storage refused one of them.
  bool KeepBackups(std::time_t now);
  void ReadTimes();
  bool WriteTimes();

  std::string text_;       // the last text committed; its storage is reused
  std::string savedText_;  // what the storage holds under key_ while saveIsWhole_
  std::string key_;
  std::string backupKeys_[kBackups];
  std::string timesKey_;
  std::string timesText_;
  UncheckedRule unchecked_;
  // When the save and each backup were written, seconds since the epoch
  // (0: not known): the save, then the backups in BackupKey's order.
  std::time_t times_[kBackups + 1] = {};
  bool saveIsWhole_ = false;
  // A damaged load keeps every backup as it is for this run, as the
  // desktop's does: they may hold what the damaged save lost.
  bool rotate_ = true;
  bool backupFailureLogged_ = false;
};

// navigator.vibrate, where the browser has it (phones).
class PageVibrator : public Vibrator {
 public:
  PageVibrator();
  bool Available() const override { return available_; }
  void Pulse(int milliseconds) override;

 private:
  bool available_;
};

class PageUrlOpener : public UrlOpener {
 public:
  explicit PageUrlOpener(Log& log) : log_(log) {}
  void Open(std::string_view url) override;

 private:
  Log& log_;
};

}  // namespace quarry::web
