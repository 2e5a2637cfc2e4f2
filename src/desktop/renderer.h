// Draws the picture of the world's active object tree with SDL_Renderer:
// sprites painted on worker threads and scaled once to the size they are
// drawn at, text through a cache, nothing at all when the picture is the one
// shown already, and on the window's own surface only the boxes that changed.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/sprite_workshop.h"
#include "desktop/text_cache.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "view/damage.h"
#include "view/picture.h"

namespace quarry::desktop {

using view::kLogicalHeight;
using view::kLogicalWidth;

// The painted sprites as textures: each sprite's pixels kept once painted,
// and each piece of it in a texture of exactly the size it is drawn at, so
// that drawing copies pixels without scaling, and without blending where the
// piece is opaque.
class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* r, SpriteWorkshop& workshop);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  struct Texture {
    SDL_Texture* texture = nullptr;  // nullptr when it cannot be made
    bool opaque = false;             // every pixel fully opaque
    uint64_t usedFrame = 0;
  };
  // The whole sprite at its own size (drawn turned, or at that size).
  const Texture& Whole(const art::SpriteInfo& info);
  // The part src of the sprite scaled to w x h pixels.
  const Texture& Scaled(const art::SpriteInfo& info, SDL_Rect src, int w, int h, uint64_t frame);
  // Whether the sprite, drawn whole in its own colours, hides what is under it.
  bool Opaque(const art::SpriteInfo& info);
  // Whether it has a picture at all.
  bool Usable(const art::SpriteInfo& info);
  // It will be drawn soon: its painting starts now if it never did, or for
  // a large one (a background) let go, if its picture at this size is not
  // made; true when a large one's painting begins. A piece drawn smaller
  // than the sprite's own pixels has it painted at that scale, where the
  // sprite paints at any size.
  bool Expect(const art::SpriteInfo& info, const view::Piece* piece);
  // It may be drawn later: painted in the background if it never was.
  void PaintAhead(const art::SpriteInfo& info);
  // Drops scaled textures not drawn for a while (a closed panel, an old
  // window size).
  void Sweep(uint64_t frame);
  // Before a whole frame: drops the large scaled textures of sprites the
  // picture does not show (the last scene's background), so that they are
  // gone before the new ones are made.
  void DropLargeNotShown(const std::vector<view::Item>& items);
  // Textures made so far, whole and scaled.
  int Made() const { return made_; }
  // The pixels' bytes of the scaled textures kept now.
  size_t ScaledBytes() const;
  // Lets go of the pixels of the sprites whose pictures were made in this
  // frame; called once the frame is drawn.
  void LetGoMade();

 private:
  struct Source {
    std::vector<uint8_t> pixels;     // ARGB8888; empty once let go
    int width = 0, height = 0;       // as painted: the sprite's own size, or smaller
    SDL_Surface* surface = nullptr;  // over pixels; nullptr while there are none
    bool known = false;              // painted once, so ok and opaque are known
    bool ok = false;                 // its pixels could be made
    bool opaque = false;
    Texture whole;
  };
  struct Key {
    const art::SpriteInfo* info;
    int sx, sy, sw, sh, w, h;
    bool operator==(const Key&) const = default;
    size_t Bytes() const { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  Source& Get(const art::SpriteInfo& info);
  // A sprite whose pictures are made needs no pixels of its own until it is
  // drawn at a new size: they go, and are painted again if needed.
  void LetGo(Source& s);
  SDL_Texture* Make(SDL_Surface* s, bool opaque);
  // A texture just filled: its blending for its opacity, linear scaling, counted.
  SDL_Texture* Finish(SDL_Texture* t, bool opaque);
  // The texture of a scaled piece; the software renderer's is scaled into
  // its own pixels, the others' into a surface passed on.
  Texture MakeScaled(SDL_Surface* from, SDL_Rect src, int w, int h);
  // A part given in the sprite's own pixels, in those of its painting.
  static SDL_Rect InPainting(const Source& s, const art::SpriteInfo& info, SDL_Rect src);

  SDL_Renderer* renderer_;
  bool software_ = false;  // the renderer's textures are surfaces in this process
  SpriteWorkshop& workshop_;
  std::unordered_map<const art::SpriteInfo*, Source> sources_;
  std::unordered_map<Key, Texture, KeyHash> scaled_;
  Texture none_;
  int made_ = 0;
  std::vector<Source*> madeSources_;  // sources_ keeps its elements in place
};

class Renderer {
 public:
  // workers: threads that paint sprites (SpriteWorkshop::DefaultWorkers()).
  Renderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont,
           int workers = SpriteWorkshop::DefaultWorkers());
  // With a workshop that may be painting already (started before the window
  // opened, on the sprites of the first picture).
  Renderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont,
           std::unique_ptr<SpriteWorkshop> workshop);

  // Builds the picture of the world's active tree; true when it differs from
  // the one drawn last, or when the window has to be drawn again anyway.
  bool Prepare(World& world);
  // Draws the picture last prepared where it differs from the one drawn
  // before (over the whole output, unless the renderer draws straight to the
  // window's surface, which keeps its pixels); does not present.
  void Render();
  // Shows what Render drew: on the window's surface, only the boxes drawn.
  void Present();
  // Both, whatever changed.
  void Draw(World& world) {
    Prepare(world);
    Render();
  }
  // The window lost what was drawn (exposed, resized, another picture drawn
  // in between): the next Prepare says it changed, and all of it is drawn.
  void Invalidate() { damage_.Invalidate(); }
  // Whether a changed picture is drawn only where it changed; false draws
  // every changed picture whole (tests compare the two).
  bool DrawsChangesOnly() const { return changesOnly_; }
  void SetDrawsChangesOnly(bool on) { changesOnly_ = on && ownSurface_; }
  // The boxes the last Render drew, in output pixels; one over the whole
  // output when it drew all.
  std::span<const view::PixelBox> Drawn() const { return drawn_; }
  // Paints these sprites on the workers while nothing needs them yet; one
  // painted before is not painted again.
  void PaintAhead(std::initializer_list<std::string_view> names);

  // The topmost widget of the world under a point in output pixels, from the
  // last drawn frame; nullptr when nothing takes the pointer there, an open
  // panel's backdrop covers it, or that frame showed another world.
  Object* HitTest(const World& world, float x, float y) const;
  // Writes the drawn picture as a PNG; false with a reason in error.
  bool Screenshot(const std::string& path, std::string& error) const;

  // The label showing the focused input field's text gets the caret.
  void SetFocus(const InputField* field) { focus_ = field; }
  SDL_Renderer* Sdl() const { return renderer_; }
  const view::Picture& Picture() const { return picture_; }
  const TextCache& Texts() const { return texts_; }
  bool FontOk() const { return texts_.FontOk(); }
  const SpriteTextures& Sprites() const { return sprites_; }
  const SpriteWorkshop& Workshop() const { return *workshop_; }

 private:
  void DrawItem(const view::Item& item);
  void DrawSprite(const view::Item& item);
  void DrawLabel(const view::Item& item);
  void FillQuad(const view::Point (&corners)[4], view::Rgba8 c);
  bool Covers(const view::Item& item, const view::Rect& box);
  // Every item over the whole output.
  void DrawWhole();
  // Only what touches the box, clipped to it.
  void DrawBox(const view::PixelBox& box);
  // Where a label goes once its picture is made.
  view::LabelBoxes PlaceLabel(const view::Item& item, const TextCache::Entry* e) const;

  SDL_Renderer* renderer_;
  std::unique_ptr<SpriteWorkshop> workshop_;
  SpriteTextures sprites_;
  TextCache texts_;
  // Empty once its world has gone; another world's field has no label in
  // the picture, so it gets no caret there.
  Ref<const InputField> focus_;
  view::Picture picture_;
  view::DamageWatch damage_;
  // The software renderer on the window's surface, whose pixels stay from
  // one frame to the next; every other target is drawn whole.
  bool ownSurface_ = false;
  bool changesOnly_ = false;
  std::vector<view::PixelBox> drawn_;
  std::vector<SDL_Rect> presentRects_;
  uint64_t frame_ = 0;
};

}  // namespace quarry::desktop
