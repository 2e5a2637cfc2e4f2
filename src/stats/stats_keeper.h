// The statistics' keeper: hears the game's events and counts them into the
// figures of the game state, follows the level and the time on the mining
// screen, and keeps the figures in the save's store under keys of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"
#include "platform/world.h"
#include "state/game_state.h"

namespace quarry {

// How often a stored figure changes, which decides when it is written.
enum class StatKeyGroup : uint8_t {
  Clock,    // the time played: every frame on the mining screen
  Counts,   // the counters: after an event
  History,  // the past runs and the level's points: after a rebuild or a new level
};

// Every stored figure: its key, and its place among the figures (one of the
// two pointers). The keys all begin with "stats.", beside the game's own.
void VisitStatKeys(StatFigures& figures,
                   const std::function<void(std::string_view key, StatKeyGroup group, int32_t*, float*)>& visit);
// The keys in the order VisitStatKeys gives them.
const std::vector<std::string>& StatKeyNames();
// A key's place in StatKeyNames(); -1 for a key that is none of them.
int FindStatKey(std::string_view key);

class StatsKeeper final : public GameEventListener {
 public:
  // Declares its keys in the world's store, loads the figures from it and
  // listens to the game's events. The state and the world must outlive it.
  StatsKeeper(GameState& state, World& world);
  // Writes what changed and stops listening.
  ~StatsKeeper() override;
  StatsKeeper(const StatsKeeper&) = delete;
  StatsKeeper& operator=(const StatsKeeper&) = delete;

  // After each frame of the world: the mining screen's time and level, then
  // the store.
  void Frame();

  void Hear(GameEvent event, int32_t kind, float amount) override;
  void CreditAway(const AwayCredit& credit) override;

  // The run's time so far: played and credited while away.
  static float RunSeconds(const StatFigures& f) { return f.run.played.Total() + f.run.away.Total(); }

 private:
  struct Entry {
    static constexpr PrefStore::Slot kNoSlot = UINT32_MAX;
    PrefStore::Slot slot;  // kNoSlot until its key is found in the store or written
    int32_t* i;
    float* f;
    uint32_t stored;  // the bits the store holds for it, as this keeper last read or wrote them
  };
  void Load();
  // Values a save can hold but the figures cannot use.
  void Repair();
  void Write(StatKeyGroup group);
  void FollowLevel();
  void AddLevelPoint(int32_t level);
  void Changed(bool history = false) {
    ++s_.stats.revision;
    countsDirty_ = true;
    historyDirty_ = historyDirty_ || history;
  }

  GameState& s_;
  World& w_;
  // In the order of StatKeyNames(), and the entries of each group, so that
  // a frame writes only the time.
  std::vector<Entry> entries_;
  std::array<std::vector<uint16_t>, 3> groups_;
  bool countsDirty_ = false;
  bool historyDirty_ = false;
  // The level the figures last saw; none yet after a load, a rebuild or a
  // full reset.
  bool levelSeen_ = false;
  int32_t level_ = 0;
  // The frame in which a boss's clock ran out: a boss beaten in that same
  // frame was beaten, not lost.
  uint64_t lostInFrame_ = 0;
  bool lostCounted_ = false;
  // The scene the last frame ended in, which is the one the next frame's
  // components tick in: a scene loaded at a frame's end starts the frame after.
  int sceneOfFrame_ = -1;
};

}  // namespace quarry
