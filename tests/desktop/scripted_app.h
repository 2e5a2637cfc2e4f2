// The desktop game in a hidden offscreen window with the software renderer
// and no sound, on the script's services (its clock and random source, an
// in-memory store), for tests that drive the App itself.
#pragma once

#include <cstdlib>

#include "desktop/options.h"

namespace quarry::desktop {

// The options of such a game; Run is never called, so the script is unused.
inline Options ScriptedOffscreenOptions() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  Options o;
  o.scriptPath = "unused";
  return o;
}

}  // namespace quarry::desktop
