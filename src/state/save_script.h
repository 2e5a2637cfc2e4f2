// SaveScript: loads the 46 persisted fields once and writes them back every
// frame; owns the two resets.
#pragma once

#include <array>
#include <span>

#include "platform/save_text.h"
#include "state/game_script.h"

namespace quarry {

enum class SaveKind : uint8_t { Int, Float };

// The reset that writes a key's default back into its field.
enum class SaveReset : uint8_t { None, Full, Rebuild };

// One persisted field: its key in the store, its kind, its default, which
// reset sets it and where it lives. Loading, saving and both resets walk the
// same table. "Wiped" lives in the save component itself and has no field.
struct SaveKey {
  std::string_view key;
  SaveKind kind;
  float defaultValue;  // integers' defaults are small whole numbers
  SaveReset reset;
  uint8_t resetStep;  // its place, from 1, among that reset's own writes
  int32_t* (*intField)(GameState&);
  float* (*floatField)(GameState&);
};

inline constexpr size_t kSaveKeyCount = 46;
const std::array<SaveKey, kSaveKeyCount>& SaveKeys();
// The 46 key texts, in table order, for the store (PrefStore::DeclareKeys).
std::span<const std::string_view> SaveKeyNames();

// A stored value that the game itself never produces and that would leave it
// unplayable (no sale could earn money again, no tap could break a block):
// the load puts the key's default in its place and says so in the log.
struct SaveRepair {
  std::string_view key;
  bool (*hostile)(float value);
  std::string_view why;  // what the value would do, for the warning
};
std::span<const SaveRepair> SaveRepairs();

// What is wrong with the entries of a save that no checksum vouches for (a
// version 1 save; see UncheckedRule): a "Wiped" that is not 1 while other
// keys hold progress is a damaged line, not a fresh install. Empty when the
// entries look whole.
std::string UncheckedSaveProblem(const PrefEntries& entries);

// The rows a reset writes, as indices into SaveKeys(), in the order it
// writes them. The full reset goes on with the rebuild reset's rows.
std::span<const uint8_t> ResetRows(SaveReset which);

// Whether a key table can be walked: the first row is "Wiped", every other
// row has the one field of its kind, and each reset's steps run 1, 2, 3, ...
// with none left out or doubled.
template <size_t N>
constexpr bool SaveTableIsWhole(const std::array<SaveKey, N>& keys) {
  if (N == 0 || keys[0].key != "Wiped" || keys[0].reset != SaveReset::None || keys[0].intField || keys[0].floatField)
    return false;
  size_t full = 0, rebuild = 0;
  for (size_t i = 1; i < N; ++i) {
    const SaveKey& k = keys[i];
    const bool hasField = k.kind == SaveKind::Int ? k.intField && !k.floatField : k.floatField && !k.intField;
    if (k.key.empty() || !hasField) return false;
    full += k.reset == SaveReset::Full;
    rebuild += k.reset == SaveReset::Rebuild;
  }
  for (SaveReset r : {SaveReset::Full, SaveReset::Rebuild}) {
    const size_t count = r == SaveReset::Full ? full : rebuild;
    for (size_t step = 1; step <= count; ++step) {
      size_t found = 0;
      for (const SaveKey& k : keys) found += k.reset == r && k.resetStep == step;
      if (found != 1) return false;
    }
  }
  return true;
}

class SaveScript : public GameScript {
  QUARRY_COMPONENT(SaveScript)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("Wiped", Wiped); }

  // The full reset: everything back to a fresh install, then the rebuild reset.
  static void ResetGame(GameState& s, World& w);
  // The rebuild reset: the run back to its start; keeps points, perks, skins,
  // achievements, the damage bonus and the audio switches.
  static void Reset(GameState& s, World& w);

  int32_t Wiped = 0;

 private:
  std::array<PrefStore::Slot, kSaveKeyCount> slots_{};
  // Each key's field (Wiped's is the component's own) and what was last
  // written from it. While the store's generation is the one this component
  // left, the store still holds those values, and only a field that moved
  // since is written again.
  std::array<const void*, kSaveKeyCount> fields_{};
  std::array<uint32_t, kSaveKeyCount> written_{};
  uint64_t generation_ = 0;
  bool wroteAll_ = false;
};

}  // namespace quarry
