// The bonus video's clip, fed SDL's events and drawn by the game's renderer.
#include "desktop/video_overlay.h"

namespace quarry::desktop {

void VideoOverlay::Handle(const SDL_Event& e) {
  if (World* clip = host_.Clip()) input_.Handle(*clip, e);
}

void VideoOverlay::Draw() {
  World* clip = host_.Clip();
  if (!clip) return;
  input_.BeforeDraw(*clip);
  renderer_.Draw(*clip);
}

}  // namespace quarry::desktop
