// What the save's two persistent stores (the desktop's file, the browser's
// local storage) share: values kept in memory, commits on a pace (at most
// once an interval while something changed, at once on Flush), one log line
// and one notice per run of failures, and a notice once saving works again.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs.h"
#include "platform/services.h"

namespace quarry {

// The words a store's notices use for what it holds.
struct StoreWords {
  std::string_view file;   // "save file", "settings file": what was damaged or missing
  std::string_view thing;  // "game", "settings": what could not be saved
  bool plural = false;     // "the settings are saved again"
};
inline constexpr StoreWords kSaveWords{"save file", "game"};
inline constexpr StoreWords kSettingsWords{"settings file", "settings", true};

class CommittingStore : public PrefStore {
 public:
  Slot SlotFor(std::string_view key) override { return memory_.SlotFor(key); }
  int32_t GetInt(Slot slot, int32_t fallback) const override { return memory_.GetInt(slot, fallback); }
  float GetFloat(Slot slot, float fallback) const override { return memory_.GetFloat(slot, fallback); }
  void SetInt(Slot slot, int32_t value) override { memory_.SetInt(slot, value); }
  void SetFloat(Slot slot, float value) override { memory_.SetFloat(slot, value); }
  void ForEach(const std::function<void(std::string_view, PrefValue)>& fn) const override { memory_.ForEach(fn); }
  void Watch(Slot slot) override { memory_.Watch(slot); }
  uint64_t Generation() const override { return memory_.Generation(); }
  PrefOrigin Origin() const override { return memory_.Origin(); }

  // Commits when something changed and the interval has passed since the
  // last attempt.
  void Update(double nowSeconds) override;
  bool Flush() override;
  std::string Problem() const override { return problem_; }
  // Commits what the store holds first; the new values are committed at
  // once too, and when that fails they stay in memory and the store keeps
  // trying, as after any failed commit.
  bool Replace(const PrefEntries& entries, std::string& problem) override;

  using PrefStore::GetFloat;
  using PrefStore::GetInt;
  using PrefStore::SetFloat;
  using PrefStore::SetInt;

  bool Dirty() const { return memory_.Dirty(); }
  // Successful commits since the store opened.
  int Commits() const { return commits_; }
  // True when this run never writes: what is stored must stay as it is.
  bool CommitsBlocked() const { return blocked_; }

 protected:
  CommittingStore(double interval, Log& log, StoreWords words) : log_(log), words_(words), interval_(interval) {}

  // Writes the values out; on failure says why, for the log (`why`) and for
  // the player (`notice`).
  virtual bool Write(std::string& why, std::string& notice) = 0;
  // Replace's own step, once the values are the new ones: what the store
  // knew of the old ones goes.
  virtual void Replaced() {}
  // Stops every later commit, saying why in the log (an error) and on screen.
  void Block(std::string why, std::string_view notice);
  // The notice for a failed commit: what happened and what the player can do.
  std::string FailureNotice(std::string_view cause, std::string_view advice) const;

  MemoryPrefStore memory_;
  Log& log_;
  StoreWords words_;

 private:
  bool Commit();

  double interval_;
  bool blocked_ = false;
  bool failing_ = false;  // the last commit failed; told once until one succeeds
  bool attempted_ = false;
  double lastAttempt_ = 0.0;
  int commits_ = 0;
  std::string problem_;
};

}  // namespace quarry
