// The in-memory preference store.
#include "platform/prefs.h"

#include <algorithm>
#include <atomic>

#include "platform/bits.h"
#include "platform/save_text.h"

namespace quarry {

namespace {
// Shared by every store, so that no two changes anywhere get one number.
std::atomic<uint64_t> lastGeneration{0};
}  // namespace

// Both kinds share one 32-bit field, so the sign survives as a bit pattern: -1 is held as
// 0xFFFFFFFF and AsInt turns it back into -1.
PrefValue PrefValue::OfInt(int32_t v) { return {PrefKind::Int, static_cast<uint32_t>(v)}; }
PrefValue PrefValue::OfFloat(float v) { return {PrefKind::Float, FloatBits(v)}; }
// Does not look at kind; GetInt checks that before it calls this.
int32_t PrefValue::AsInt() const { return static_cast<int32_t>(bits); }
float PrefValue::AsFloat() const { return BitsFloat(bits); }

// Keeps a pointer to the board, which must outlive later calls of Tell. Held notices go out in the
// order they were told, then are dropped so that a second call does not post them again.
void PrefStore::ReportTo(NoticeBoard& board) {
  board_ = &board;
  for (const Notice& n : waiting_) board.Post(n.kind, n.text);
  waiting_.clear();
}

void PrefStore::Tell(NoticeKind kind, std::string_view text) {
  if (board_)
    board_->Post(kind, text);
  else
    waiting_.push_back(Notice{0, kind, std::string(text), {}});
}

void PrefStore::WriteText(std::string& out) {
  bool skippedEmptyKey = false;
  WriteSaveText(*this, out, skippedEmptyKey);
}

bool PrefStore::Replace(const PrefEntries&, std::string& problem) {
  problem = "this store cannot be replaced";
  return false;
}

// Slots and watch marks go with the old entries, so callers must resolve and watch their keys
// again afterwards.
bool MemoryPrefStore::Replace(const PrefEntries& entries, std::string& /*problem*/) {
  Clear();
  // Sorted input makes each new slot land at the end of order_, so nothing there has to shift.
  for (const auto& [key, value] : entries) Put(key, value);
  origin_ = PrefOrigin::Intact;
  return true;
}

void MemoryPrefStore::Clear() {
  entries_.clear();
  order_.clear();
  index_.clear();
  dirty_ = true;
  generation_ = NextGeneration();
}

// A slot is an index into entries_, which grows only at its end until Clear, so it stays valid
// while the vector reallocates. Resolving "b" and then "a" gives slots 0 and 1, with order_
// holding 1, 0.
PrefStore::Slot MemoryPrefStore::SlotFor(std::string_view key) {
  if (auto it = index_.find(key); it != index_.end()) return it->second;
  const Slot slot = static_cast<Slot>(entries_.size());
  entries_.push_back(Entry{std::string(key), false, false, {}});
  index_.emplace(std::string(key), slot);
  // Kept in key order as keys arrive, so that walking the store in order
  // needs no sort and no copy.
  const auto at = std::lower_bound(order_.begin(), order_.end(), key,
                                   [this](Slot s, std::string_view k) { return entries_[s].key < k; });
  order_.insert(at, slot);
  return slot;
}

int32_t MemoryPrefStore::GetInt(Slot slot, int32_t fallback) const {
  if (slot >= entries_.size()) return fallback;
  const Entry& e = entries_[slot];
  return e.present && e.value.kind == PrefKind::Int ? e.value.AsInt() : fallback;
}

float MemoryPrefStore::GetFloat(Slot slot, float fallback) const {
  if (slot >= entries_.size()) return fallback;
  const Entry& e = entries_[slot];
  return e.present && e.value.kind == PrefKind::Float ? e.value.AsFloat() : fallback;
}

// Relaxed order is enough: the numbers need only be distinct, and they publish no other data.
uint64_t MemoryPrefStore::NextGeneration() { return lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1; }

void MemoryPrefStore::Write(Slot slot, PrefValue value) {
  if (slot >= entries_.size()) return;
  Entry& e = entries_[slot];
  // A first write counts as a change even when it equals the default, such as integer 0. Floats
  // compare by bits, so rewriting the same NaN changes nothing.
  if (e.present && e.value == value) return;
  e.present = true;
  e.value = value;
  dirty_ = true;
  if (e.watched) generation_ = NextGeneration();
}

void MemoryPrefStore::Watch(Slot slot) {
  if (slot < entries_.size()) entries_[slot].watched = true;
}

void MemoryPrefStore::SetInt(Slot slot, int32_t value) { Write(slot, PrefValue::OfInt(value)); }
void MemoryPrefStore::SetFloat(Slot slot, float value) { Write(slot, PrefValue::OfFloat(value)); }

void MemoryPrefStore::Put(std::string_view key, PrefValue value) { Write(SlotFor(key), value); }

std::vector<std::pair<std::string, PrefValue>> MemoryPrefStore::Snapshot() const {
  std::vector<std::pair<std::string, PrefValue>> out;
  for (const Slot slot : order_)
    if (entries_[slot].present) out.emplace_back(entries_[slot].key, entries_[slot].value);
  return out;
}

// The key passed to fn views the entry's own string, and fn must not add keys or clear the store
// during the walk.
void MemoryPrefStore::ForEach(const std::function<void(std::string_view, PrefValue)>& fn) const {
  for (const Slot slot : order_)
    if (entries_[slot].present) fn(entries_[slot].key, entries_[slot].value);
}

}  // namespace quarry
