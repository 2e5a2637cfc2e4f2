// The full-screen overlay that plays the bonus video over the paused game: a
// short clip drawn by the game's own code, a countdown bar, a close button
// and the "are you sure?" question. Its objects live in a small world of
// their own, built when a video opens and dropped when it closes.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "desktop/input.h"
#include "desktop/renderer.h"
#include "platform/world.h"
#include "skins_ads/bonus_video.h"

namespace quarry::desktop {

class VideoOverlay {
 public:
  VideoOverlay(Renderer& renderer, BonusVideoService& service);
  ~VideoOverlay();
  VideoOverlay(const VideoOverlay&) = delete;
  VideoOverlay& operator=(const VideoOverlay&) = delete;

  // Builds the clip; the game's pickaxe swings in it.
  void Open(const World& game);
  void Close();
  bool IsOpen() const { return world_ != nullptr; }

  // While open, every input event goes here instead of to the game.
  void Handle(const SDL_Event& e);
  // One frame of the clip: clicks on its buttons, then its animation.
  void Frame(float dt);
  // The whole picture while open: the clip covers the game's canvas, so the
  // game under it is not drawn at all.
  void Draw();

  // The clip's objects, for tests; nullptr while closed.
  World* GetWorld() const { return world_.get(); }

 private:
  Renderer& renderer_;
  BonusVideoService& service_;
  InputMapper input_;
  std::unique_ptr<World> world_;
};

}  // namespace quarry::desktop
