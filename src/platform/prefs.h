// The preference store: 32-bit integers and single-precision floats under
// string keys, kept in memory. Keys resolve once to slots so that writing the
// same keys every frame costs an array store, not a hash lookup.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/notices.h"

namespace quarry {

enum class PrefKind : uint8_t { Int, Float };

// A stored value: its kind and its 32 raw bits (a float's bit pattern, so
// negative zero and NaN payloads survive).
struct PrefValue {
  PrefKind kind = PrefKind::Int;
  uint32_t bits = 0;

  static PrefValue OfInt(int32_t v);
  static PrefValue OfFloat(float v);
  int32_t AsInt() const;
  float AsFloat() const;
  bool operator==(const PrefValue&) const = default;
};

// Where a store's contents came from when it was opened. The game's first-run
// rule depends on it: a save that existed is never a fresh install.
enum class PrefOrigin : uint8_t {
  Fresh,    // nothing was stored before: no save and no backup of one
  Intact,   // read in full from a save without damage (a store kept in memory counts as one)
  Damaged,  // a save existed but was damaged or is gone; the contents came from a backup or are what could be read
};

// Keys with their values.
using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

// A save held as text apart from the store's own: a backup, a file, a paste.
struct SaveCopy {
  enum class Source : uint8_t { File, Paste, Backup };
  Source source = Source::File;
  std::string name;         // a backup's or a file's name; empty for pasted text
  std::time_t written = 0;  // when it was written; 0 when that is not known
  std::string text;
};

class PrefStore {
 public:
  using Slot = uint32_t;

  virtual ~PrefStore() = default;

  // Resolves a key to its slot, creating an absent entry on first use.
  virtual Slot SlotFor(std::string_view key) = 0;
  // A key is read with the kind it was written with; an absent key, or one
  // stored with the other kind, yields the default.
  virtual int32_t GetInt(Slot slot, int32_t fallback) const = 0;
  virtual float GetFloat(Slot slot, float fallback) const = 0;
  virtual void SetInt(Slot slot, int32_t value) = 0;
  virtual void SetFloat(Slot slot, float value) = 0;

  // Every present key with its value, sorted by key.
  virtual void ForEach(const std::function<void(std::string_view, PrefValue)>& fn) const = 0;
  // Marks a slot as watched: Generation moves on whenever a watched slot's
  // value changes or the store's contents are replaced or cleared, to a
  // number no store had before. A writer that watches its slots and finds
  // the generation where it left it knows they still hold what it wrote,
  // however often others wrote other slots.
  virtual void Watch(Slot slot) = 0;
  virtual uint64_t Generation() const = 0;

  // Called by the front end after every frame with a monotonic clock; a store
  // that persists commits here on its own schedule.
  virtual void Update(double /*nowSeconds*/) {}
  // Commits now if anything changed (quit, stop signal, restart). Returns
  // false when a commit was needed and failed.
  virtual bool Flush() { return true; }
  // Why the last commit failed (a Flush that returned false), in one line;
  // empty when none did.
  virtual std::string Problem() const { return {}; }

  virtual PrefOrigin Origin() const { return PrefOrigin::Intact; }
  // The keys the game reads and writes. A store that could use only the
  // readable part of a damaged save leaves the other keys of that part out of
  // its commits: a damaged line can read as an entry under a key nobody uses.
  virtual void DeclareKeys(std::span<const std::string_view> /*keys*/) {}

  // The store's contents as a save's text (platform/save_text.h), as its
  // next commit would write them.
  virtual void WriteText(std::string& out);
  // The earlier saves the store keeps, newest first, only whole ones and
  // each once; none for a store in memory.
  virtual std::vector<SaveCopy> Backups() const { return {}; }
  // Between two games (no slot resolved before is used after): every value
  // replaced by these, sorted by key. A store that keeps backups commits
  // what it holds first, so that it becomes the newest backup once the new
  // values are committed. False with why in one line, and nothing changed,
  // when that first commit fails or the store may not write.
  virtual bool Replace(const PrefEntries& entries, std::string& problem);

  // Where the store tells the player what went wrong with it (and when it
  // came right again). The host gives its board once the game shows; what was
  // to tell before then (at load) is posted then.
  void ReportTo(NoticeBoard& board);

  int32_t GetInt(std::string_view key, int32_t fallback) { return GetInt(SlotFor(key), fallback); }
  float GetFloat(std::string_view key, float fallback) { return GetFloat(SlotFor(key), fallback); }
  void SetInt(std::string_view key, int32_t value) { SetInt(SlotFor(key), value); }
  void SetFloat(std::string_view key, float value) { SetFloat(SlotFor(key), value); }

 protected:
  void Tell(NoticeKind kind, std::string_view text);

 private:
  NoticeBoard* board_ = nullptr;
  std::vector<Notice> waiting_;
};

// The in-memory store; the file-backed store keeps its values in one of these.
class MemoryPrefStore : public PrefStore {
 public:
  using PrefStore::GetFloat;
  using PrefStore::GetInt;
  using PrefStore::SetFloat;
  using PrefStore::SetInt;
  Slot SlotFor(std::string_view key) override;
  int32_t GetInt(Slot slot, int32_t fallback) const override;
  float GetFloat(Slot slot, float fallback) const override;
  void SetInt(Slot slot, int32_t value) override;
  void SetFloat(Slot slot, float value) override;
  void ForEach(const std::function<void(std::string_view, PrefValue)>& fn) const override;
  void Watch(Slot slot) override;
  uint64_t Generation() const override { return generation_; }

  PrefOrigin Origin() const override { return origin_; }
  bool Replace(const PrefEntries& entries, std::string& problem) override;
  // Every entry gone, as in a store never written (the slots too); marks
  // the store changed.
  void Clear();
  // Tests and the file store say where the contents came from.
  void SetOrigin(PrefOrigin origin) { origin_ = origin; }

  // Writes a value straight in (loading, tests); marks the store changed.
  void Put(std::string_view key, PrefValue value);
  // True when a value changed since the last MarkClean().
  bool Dirty() const { return dirty_; }
  void MarkClean() { dirty_ = false; }
  void MarkDirty() { dirty_ = true; }
  // Present entries, sorted by key.
  std::vector<std::pair<std::string, PrefValue>> Snapshot() const;

 private:
  struct Entry {
    std::string key;
    bool present = false;
    bool watched = false;
    PrefValue value;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void Write(Slot slot, PrefValue value);

  std::vector<Entry> entries_;
  std::vector<Slot> order_;  // slots by key
  std::unordered_map<std::string, Slot, Hash, std::equal_to<>> index_;
  bool dirty_ = false;
  // Each store starts at a number of its own, so that a writer moved to
  // another store never finds the generation it left.
  static uint64_t NextGeneration();
  uint64_t generation_ = NextGeneration();
  PrefOrigin origin_ = PrefOrigin::Intact;
};

}  // namespace quarry
