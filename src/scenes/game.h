// One running game: its templates, its shared state and its world.
#pragma once

#include "platform/world.h"
#include "scenes/hit_point_meter.h"
#include "state/game_state.h"
#include "stats/stats_keeper.h"

namespace quarry {

class Game {
 public:
  explicit Game(const Services& services);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  World& GetWorld() { return world_; }
  GameState& State() { return state_; }
  // One frame, then the hit-point bar follows what it left.
  void Frame(float dt);
  bool Running() const { return world_.Running(); }
  // The boss, else the block, that stands in the mining area now; nullptr
  // between two. Its hit points are the state's HPBarShow.HP.
  const Object* Standing() const;
  // What stands now came with these hit points (placed outside the frames,
  // by the away credit), for the hit-point bar.
  void StandingCameWith(float hp) { hitPoints_.Begin(Standing(), hp); }

 private:
  // Declared in this order so that the statistics go first (writing what
  // changed), then the world, then the state, then the templates both refer
  // to.
  TemplateLibrary templates_;
  GameState state_;
  World world_;
  StatsKeeper stats_{state_, world_};
  HitPointMeter hitPoints_;
};

}  // namespace quarry
