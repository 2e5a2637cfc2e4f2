// The game's services in the browser: the console as the log, Web Audio, the
// preference store on local storage, and web addresses opened in a new tab.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs.h"
#include "platform/services.h"

namespace quarry::web {

// Writes to the browser's console; once the page's script language has been
// used, also keeps the lines for its `log` query.
class PageLog : public Log {
 public:
  void Write(LogLevel level, std::string_view text) override;
  RecordingLog recording;
  bool record = false;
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
  // Makes the next clip not made yet; false once all are.
  bool MakeNext();

  RecordingAudio recording;
  bool record = false;

 private:
  size_t made_ = 0;
};

// The preference store on the browser's local storage, in the same text as the
// desktop's save file. Commits at most about once a second while something
// changed, and on Flush (the page hidden or closed). A stored save that cannot
// be read in full is kept under another key and reported; what could be read
// is used.
class LocalPrefStore : public PrefStore {
 public:
  static constexpr double kCommitInterval = 1.0;
  static constexpr const char* kKey = "quarry-save";

  // The log must outlive the store.
  explicit LocalPrefStore(Log& log);
  ~LocalPrefStore() override { Flush(); }
  LocalPrefStore(const LocalPrefStore&) = delete;
  LocalPrefStore& operator=(const LocalPrefStore&) = delete;

  Slot SlotFor(std::string_view key) override { return memory_.SlotFor(key); }
  int32_t GetInt(Slot slot, int32_t fallback) const override { return memory_.GetInt(slot, fallback); }
  float GetFloat(Slot slot, float fallback) const override { return memory_.GetFloat(slot, fallback); }
  void SetInt(Slot slot, int32_t value) override { memory_.SetInt(slot, value); }
  void SetFloat(Slot slot, float value) override { memory_.SetFloat(slot, value); }
  void ForEach(const std::function<void(std::string_view, PrefValue)>& fn) const override { memory_.ForEach(fn); }
  uint64_t Generation() const override { return memory_.Generation(); }
  // No stored save is a fresh start; a damaged one never counts as one.
  PrefOrigin Origin() const override { return memory_.Origin(); }
  void Update(double nowSeconds) override;
  bool Flush() override;

  using PrefStore::GetFloat;
  using PrefStore::GetInt;
  using PrefStore::SetFloat;
  using PrefStore::SetInt;

  int Commits() const { return commits_; }
  // The save as text, as the desktop's file holds it.
  const std::string& Text();
  // Replaces every value with those of a save's text and commits; false with
  // what is wrong, changing nothing, when the text cannot be read in full.
  bool Replace(std::string_view text, std::string& problem);

 private:
  void Load();
  bool Commit();

  MemoryPrefStore memory_;
  std::string text_;  // the last text committed; its storage is reused
  Log& log_;
  bool blocked_ = false;
  bool failureLogged_ = false;
  bool attempted_ = false;
  double lastAttempt_ = 0;
  int commits_ = 0;
};

class PageUrlOpener : public UrlOpener {
 public:
  explicit PageUrlOpener(Log& log) : log_(log) {}
  void Open(std::string_view url) override;

 private:
  Log& log_;
};

}  // namespace quarry::web
