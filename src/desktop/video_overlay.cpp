// The bonus video's overlay on the desktop: the clip's world, fed SDL's
// events and drawn by the game's renderer.
#include "desktop/video_overlay.h"

#include "scenes/video_clip.h"

namespace quarry::desktop {

VideoOverlay::VideoOverlay(Renderer& renderer, BonusVideoService& service)
    : renderer_(renderer), service_(service), input_(renderer) {}

VideoOverlay::~VideoOverlay() = default;

void VideoOverlay::Open(const World& game) { world_ = OpenVideoClip(game, service_); }

void VideoOverlay::Close() {
  input_.Reset();
  world_.reset();
}

void VideoOverlay::Handle(const SDL_Event& e) {
  if (world_) input_.Handle(*world_, e);
}

void VideoOverlay::Frame(float dt) {
  if (world_) world_->Frame(dt);
}

void VideoOverlay::Draw() {
  if (!world_) return;
  input_.BeforeDraw(*world_);
  renderer_.Draw(*world_);
}

}  // namespace quarry::desktop
