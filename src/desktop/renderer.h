// Draws the picture of the world's active object tree with SDL_Renderer:
// sprites painted once into textures, text through a cache.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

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

// One texture per labelled object, rebuilt only when its text, pixel size,
// wrap width or weight changes. Glyphs are white; colour is applied when
// drawn, so a change of colour alone costs nothing. Entries are keyed by the
// world's id and the object's handle: handles start afresh in each world, and
// a new label may sit where a freed one was.
class TextCache {
 public:
  TextCache(std::string regularFont, std::string boldFont)
      : regular_(std::move(regularFont)), bold_(std::move(boldFont)) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Entry {
    uint32_t revision = ~0u;
    std::string text;
    int pixelSize = 0, wrapWidth = 0;
    bool bold = false;
    Align align = Align::Center;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t usedFrame = 0;
  };
  // nullptr when the text is empty or cannot be drawn.
  const Entry* Get(SDL_Renderer* r, const Text& text, int pixelSize, int wrapWidth, uint64_t frame);
  // Drops the textures of labels not drawn in this frame.
  void Sweep(uint64_t frame);
  bool FontOk() const { return !failed_; }
  int Rebuilds() const { return rebuilds_; }

 private:
  struct Key {
    uint64_t world;
    Handle object;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      const uint64_t h = k.world * 0x9E3779B97F4A7C15ull ^ (uint64_t{k.object.generation} << 32 | k.object.index);
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  TTF_Font* Font(int pixelSize, bool bold);

  std::string regular_, bold_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  bool failed_ = false;
  int rebuilds_ = 0;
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
