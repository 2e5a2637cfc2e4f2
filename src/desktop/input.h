// Turns SDL events into the world's input: pointer presses on the topmost
// widget, button clicks on release, the back and letter keys, and typing
// into the focused input field.
#pragma once

#include <SDL2/SDL.h>

#include "desktop/renderer.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "view/pointer.h"

namespace quarry::desktop {

class InputMapper {
 public:
  explicit InputMapper(Renderer& renderer);

  // Handles one event; false if it was not an input event.
  bool Handle(World& world, const SDL_Event& e);
  // Before drawing: keeps hover and focus in step with what is on screen and
  // shows each input field's text in its label.
  void BeforeDraw(World& world);
  // Forgets everything (a new game was built). Handle and BeforeDraw do it
  // themselves when they are given another world than before.
  void Reset();

  InputField* Focused() const { return pointer_.Focused(); }

  // The developer keys K, M, L and A reach the game only when this is set
  // (--developer, and every script run); other letters always do.
  bool developerKeys = false;

 private:
  // pointer: the mouse's, or a finger's.
  void PointerDown(World& world, float x, float y, int pointer);
  void PointerUp(World& world, float x, float y, int pointer);
  void Hover(World& world, float x, float y);
  // Window coordinates to the renderer's output pixels (they differ on
  // high-DPI screens).
  SDL_FPoint ToOutput(float x, float y) const;

  Renderer& renderer_;
  view::PointerInput pointer_;
  float mouseX_ = -1, mouseY_ = -1;
};

// Escape and the Android back key are the back key; A to Z the letters.
bool MapKey(SDL_Keycode key, Key& out);
// The button shortcut a key stands for (' ' for Space and Enter, 's', '1'
// to '9'), or 0.
char ShortcutOf(SDL_Keycode key);

}  // namespace quarry::desktop
