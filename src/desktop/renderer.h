// Draws the picture of the world's active object tree with SDL_Renderer:
// sprites painted once into textures, text through a cache.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>

#include "desktop/text_cache.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "view/picture.h"

namespace quarry::desktop {

using view::kLogicalHeight;
using view::kLogicalWidth;

// Textures of the painted sprites, made on first use and kept.
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* r) : renderer_(r) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  struct Sprite {
    SDL_Texture* texture = nullptr;  // nullptr for an unknown name
    int width = 0, height = 0, border = 0;
  };
  const Sprite& Get(const art::SpriteInfo& info);
  int Made() const { return made_; }

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<const art::SpriteInfo*, Sprite> sprites_;
  int made_ = 0;
};

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);

  // Clears and draws the world's active tree; does not present.
  void Draw(World& world);
  // The topmost widget of the world under a point in output pixels, from the
  // last drawn frame; nullptr when nothing takes the pointer there, an open
  // panel's backdrop covers it, or that frame showed another world.
  Object* HitTest(const World& world, float x, float y) const;
  // Writes the drawn picture as a PNG; false with a reason in error.
  bool Screenshot(const std::string& path, std::string& error) const;

  // The label showing the focused input field's text gets the caret.
  void SetFocus(const InputField* field) {
    focus_ = field;
    focusWorld_ = field ? field->GetWorld().Id() : 0;
  }
  SDL_Renderer* Sdl() const { return renderer_; }
  const TextCache& Texts() const { return texts_; }
  bool FontOk() const { return texts_.FontOk(); }

 private:
  void DrawSprite(const view::Item& item);
  void DrawLabel(const view::Item& item);
  void FillQuad(const view::Point (&corners)[4], view::Rgba8 c);

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextCache texts_;
  // Both are read only while their world is the one drawn or hit-tested.
  Ref<const InputField> focus_;
  uint64_t focusWorld_ = 0;
  view::Picture picture_;
  uint64_t frame_ = 0;
};

}  // namespace quarry::desktop
