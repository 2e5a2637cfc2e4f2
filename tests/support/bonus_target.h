// Parks the bonus target out of the way on the mining screen, so that later
// frames make no bonus draws and the draws a test or benchmark queues go
// where it says. Shared by the mining tests and the mining benchmark.
#pragma once

#include "app/host.h"

namespace quarry::testing_support {

// Runs one frame in which the bonus target is placed at (0, 550), unturned:
// the time since the last bonus hit beats the draw of 5, then x, y and the
// angle are drawn.
inline void ParkBonusTarget(Host& session) {
  session.GetGame().State().Spawner.RandomTimer = 25;
  for (float draw : {5.0f, 0.0f, 550.0f, 0.0f}) session.scriptedRandom.Queue(draw);
  session.RunFrames(1, 1.0f / 60.0f);
}

}  // namespace quarry::testing_support
