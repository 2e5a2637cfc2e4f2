// The bonus video on the desktop: the host's clip of it, fed SDL's events and
// drawn full-screen over the paused game (which is then not drawn at all).
#pragma once

#include <SDL2/SDL.h>

#include "app/host.h"
#include "desktop/input.h"
#include "desktop/renderer.h"

namespace quarry::desktop {

class VideoOverlay {
 public:
  VideoOverlay(Renderer& renderer, Host& host) : renderer_(renderer), host_(host), input_(renderer) {}

  bool IsOpen() const { return host_.Clip() != nullptr; }
  // The clip's objects, for tests; nullptr while closed.
  World* GetWorld() const { return host_.Clip(); }

  // While open, every input event goes here instead of to the game.
  void Handle(const SDL_Event& e);
  void Draw();
  // The clip closed: a press begun in it ends with it.
  void Closed() { input_.Reset(); }

 private:
  Renderer& renderer_;
  Host& host_;
  InputMapper input_;
};

}  // namespace quarry::desktop
