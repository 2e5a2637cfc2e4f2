// SaveScript: loads the 46 persisted fields once and writes them back every
// frame; owns the two resets.
#pragma once

#include <array>

#include "state/game_script.h"

namespace quarry {

enum class SaveKind : uint8_t { Int, Float };

// One persisted field: its key in the store, its kind, its default and
// where it lives. Loading and saving both walk the same table.
struct SaveKey {
  std::string_view key;
  SaveKind kind;
  float defaultValue;  // integers' defaults are small whole numbers
  int32_t* (*intField)(GameState&, int32_t& wiped);
  float* (*floatField)(GameState&);
};

inline constexpr size_t kSaveKeyCount = 46;
const std::array<SaveKey, kSaveKeyCount>& SaveKeys();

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
};

}  // namespace quarry
