// The mining screen carried on by many frames with nobody touching it,
// exactly as the game's own frames would leave it, in a few steps for each
// thing that happens (an idle hit, a block, a boss) instead of a whole frame
// for each sixtieth of a second.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/world.h"

namespace quarry::away {

// The frame the credit counts in: the front ends' step.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// What the frames did.
struct Tally {
  uint64_t frames = 0;
  int64_t blocks[3] = {};  // wood, brick and steel blocks broken
  float gained[3] = {};    // wood, bricks and steel added to the counters
  int32_t bossesCame = 0;
  int32_t bossesBeaten = 0;
  int32_t bossesTimedOut = 0;
  // The hit points the block or boss that stands now had when it came, when
  // it came during these frames; NaN otherwise.
  float standingStart = std::numeric_limits<float>::quiet_NaN();
  // How many of the frames ran as the game's own frames: those while a tap's
  // shake still runs, or all of them where the mining screen is in a state
  // the fast path does not know.
  uint64_t framesStepped = 0;
};

// Carries the world's mining screen on by `frames` frames of kFrameSeconds,
// as World::Frame would with no input, except that the play time stays as it
// was. Every saved value, the hit points, the spawner's timers and counts,
// the idle-damage timer, what stands and the random source's position end as
// those frames leave them; floating numbers, sounds and log lines are not
// made. Nothing happens off the mining screen.
Tally FastForward(World& world, uint64_t frames);

}  // namespace quarry::away
