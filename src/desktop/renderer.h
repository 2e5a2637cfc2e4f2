// Draws the world's active object tree with SDL_Renderer: letterboxed into
// the window, sprites painted once into textures, text through a cache.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry::desktop {

inline constexpr float kLogicalWidth = 1440, kLogicalHeight = 2560;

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
  const Sprite& Get(const std::string& name);
  int Made() const { return made_; }

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Sprite> sprites_;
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
  struct Context {
    float x = 0, y = 0, rotation = 0;  // world centre of the parent and its turn
    float alpha = 1, shade = 1;
  };
  struct HitBox {
    ObjectRef object;
    float cx, cy, hw, hh, rotation;
    bool modal;
  };
  void Layout();
  void Visit(World& world, Object& o, const Context& parent);
  void DrawImage(const Image& img, float cx, float cy, float w, float h, float rot, float alpha, float shade,
                 bool glow);
  void DrawText(const Text& text, float cx, float cy, float w, float h, float rot, float alpha, float shade);
  void DrawLine(const LineRenderer& line, float alpha);
  void FillQuad(float cx, float cy, float w, float h, float rot, SDL_Color c);
  // Whether a centre and size in output pixels are ones SDL can be given.
  bool Drawable(float x, float y, float w, float h) const;
  SDL_FPoint ToScreen(float x, float y) const {
    return {ox_ + (x + kLogicalWidth / 2) * scale_, oy_ + (kLogicalHeight / 2 - y) * scale_};
  }

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextCache texts_;
  // Both are read only while their world is the one drawn or hit-tested.
  Ref<const InputField> focus_;
  uint64_t focusWorld_ = 0;
  std::vector<HitBox> hits_;
  uint64_t hitsWorld_ = 0;
  std::vector<SDL_Vertex> verts_;
  float scale_ = 1, ox_ = 0, oy_ = 0;
  int outW_ = 0, outH_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace quarry::desktop
