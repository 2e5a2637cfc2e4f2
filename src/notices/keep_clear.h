// Keeps a picture clear of others: the bonus target's face is drawn, and
// pressed, beside the hit-point pill, the counter toward the boss and the
// pickaxe rather than over them. The target itself stays where the game put
// it; only its face, a child, moves, as little as it takes.
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "state/game_script.h"

namespace quarry {

class KeepClear : public GameScript {
  QUARRY_COMPONENT(KeepClear)
 public:
  KeepClear() { ticks_ = false; }
  void OnBegin() override;

  ObjectRef Face;                           // the child that moves
  std::span<const std::string_view> Avoid;  // the objects to keep clear of, by name
  float Margin = 12;                        // logical pixels between them
  Vec2 Bounds{1440, 1760};                  // the face stays inside this box about the parent's centre
};

// Where a box of half-size h at centre c goes to keep clear of the boxes
// (centre, half-size) in avoid and inside bounds (half-size about 0, 0).
Vec2 ClearOf(Vec2 c, Vec2 h, std::span<const std::pair<Vec2, Vec2>> avoid, Vec2 bounds);

}  // namespace quarry
