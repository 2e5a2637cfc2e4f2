// Rasterising the picture: the bars around the canvas, sprite pieces at
// their drawn size, labels with their shadows and carets, fills and quads.
#include "desktop/renderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/png_file.h"
#include "media/art/sprites.h"

namespace quarry::desktop {

namespace {

SDL_Color ToSdl(view::Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
SDL_FRect ToSdl(view::Rect r) { return {r.x, r.y, r.w, r.h}; }

// Pieces are snapped to whole pixels edge by edge, so neighbours meet
// without a gap or an overlap.
SDL_Rect Snap(view::Rect r) {
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool AllOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// A piece's middle is drawn at the window's size; that would be a large
// texture for little gain beyond this.
constexpr int kMaxScaledSide = 8192;
// Textures this large are swept soon after their last use (the
// backgrounds): making one again takes a moment, keeping it megabytes.
constexpr size_t kLargeBytes = 1 << 20;
// A sprite's own pixels once its pictures are made: painting it again for a
// new size is a moment's work, keeping every one of them megabytes.
constexpr size_t kLetGoBytes = 1 << 14;

}  // namespace

size_t SpriteTextures::KeyHash::operator()(const Key& k) const {
  uint64_t h = reinterpret_cast<uintptr_t>(k.info);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

SpriteTextures::SpriteTextures(SDL_Renderer* r, SpriteWorkshop& workshop) : renderer_(r), workshop_(workshop) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SpriteTextures::~SpriteTextures() {
  for (auto& [key, t] : scaled_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [info, s] : sources_) {
    if (s.whole.texture) SDL_DestroyTexture(s.whole.texture);
    if (s.surface) SDL_FreeSurface(s.surface);
  }
}

SpriteTextures::Source& SpriteTextures::Get(const art::SpriteInfo& info) {
  Source& s = sources_[&info];
  if (s.surface) return s;
  SpriteWorkshop::Painting painting = workshop_.Take(info);
  s.pixels = std::move(painting.pixels);
  s.width = painting.width;
  s.height = painting.height;
  s.surface =
      SDL_CreateRGBSurfaceWithFormatFrom(s.pixels.data(), s.width, s.height, 32, s.width * 4, SDL_PIXELFORMAT_ARGB8888);
  s.ok = s.surface != nullptr;
  if (s.ok) s.opaque = AllOpaque(s.surface);
  s.known = true;
  return s;
}

void SpriteTextures::LetGoMade() {
  for (Source* s : madeSources_) LetGo(*s);
  madeSources_.clear();
}

void SpriteTextures::LetGo(Source& s) {
  if (!s.surface || s.pixels.size() < kLetGoBytes) return;
  SDL_FreeSurface(s.surface);
  s.surface = nullptr;
  std::vector<uint8_t>().swap(s.pixels);
  ReleaseFreeMemory();
}

SDL_Rect SpriteTextures::InPainting(const Source& s, const art::SpriteInfo& info, SDL_Rect src) {
  if (s.width == info.width && s.height == info.height) return src;
  const float kx = static_cast<float>(s.width) / static_cast<float>(info.width);
  const float ky = static_cast<float>(s.height) / static_cast<float>(info.height);
  const int x0 = std::clamp(static_cast<int>(std::lround(static_cast<float>(src.x) * kx)), 0, s.width - 1);
  const int y0 = std::clamp(static_cast<int>(std::lround(static_cast<float>(src.y) * ky)), 0, s.height - 1);
  const int x1 = std::clamp(static_cast<int>(std::lround(static_cast<float>(src.x + src.w) * kx)), x0 + 1, s.width);
  const int y1 = std::clamp(static_cast<int>(std::lround(static_cast<float>(src.y + src.h) * ky)), y0 + 1, s.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Texture* SpriteTextures::Make(SDL_Surface* s, bool opaque) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
  return Finish(t, opaque);
}

SDL_Texture* SpriteTextures::Finish(SDL_Texture* t, bool opaque) {
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++made_;
  return t;
}

SpriteTextures::Texture SpriteTextures::MakeScaled(SDL_Surface* from, SDL_Rect src, int w, int h) {
  // The same filter the renderers scale with, once instead of every frame.
  Texture t;
  if (software_) {
    // Straight into the texture's pixels: a background's picture is not
    // made twice over for a moment.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture) return t;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
      SDL_DestroyTexture(texture);
      return t;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = out && SDL_SoftStretchLinear(from, &src, out, nullptr) == 0;
    if (ok) t.opaque = AllOpaque(out);
    SDL_FreeSurface(out);
    SDL_UnlockTexture(texture);
    if (!ok) {
      SDL_DestroyTexture(texture);
      return t;
    }
    t.texture = Finish(texture, t.opaque);
    return t;
  }
  if (SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (SDL_SoftStretchLinear(from, &src, out, nullptr) == 0) {
      t.opaque = AllOpaque(out);
      t.texture = Make(out, t.opaque);
    }
    SDL_FreeSurface(out);
  }
  return t;
}

const SpriteTextures::Texture& SpriteTextures::Whole(const art::SpriteInfo& info) {
  Source& s = Get(info);
  // Parts of the whole are cut in the sprite's own pixels: a smaller painting
  // has no whole texture (and is drawn scaled).
  if (!s.whole.texture && s.surface && s.width == info.width && s.height == info.height) {
    s.whole.texture = Make(s.surface, s.opaque);
    s.whole.opaque = s.opaque;
    madeSources_.push_back(&s);
  }
  return s.whole;
}

bool SpriteTextures::Opaque(const art::SpriteInfo& info) {
  auto it = sources_.find(&info);
  return it != sources_.end() && it->second.known ? it->second.opaque : Get(info).opaque;
}

bool SpriteTextures::Expect(const art::SpriteInfo& info, const view::Piece* piece) {
  const bool large = static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4 >= kLargeBytes;
  const auto it = sources_.find(&info);
  // Painted before. A large one, let go once its picture was made, is
  // painted again (at this size) only for a picture not made yet: a scene
  // come back after its background went, another window size.
  if (it != sources_.end() && (!large || it->second.surface || !piece)) return false;
  const SDL_Rect dst = piece ? Snap(piece->dst) : SDL_Rect{};
  if (it != sources_.end()) {
    const Source& s = it->second;
    const bool ownSize = dst.w == piece->sw && dst.h == piece->sh;
    if (ownSize ? s.whole.texture != nullptr
                : scaled_.count({&info, piece->sx, piece->sy, piece->sw, piece->sh, dst.w, dst.h}) != 0)
      return false;
  }
  // At the scale the piece is drawn, never finer than the sprite's own.
  int width = 0, height = 0;
  if (piece && piece->sw > 0 && piece->sh > 0 && dst.w < piece->sw && dst.h < piece->sh) {
    width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(info.width) * static_cast<float>(dst.w) /
                                                   static_cast<float>(piece->sw))));
    height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(info.height) * static_cast<float>(dst.h) /
                                                    static_cast<float>(piece->sh))));
  }
  workshop_.Request(info, true, width, height);
  return large;
}

void SpriteTextures::PaintAhead(const art::SpriteInfo& info) {
  if (!sources_.count(&info)) workshop_.Request(info, false);
}

bool SpriteTextures::Usable(const art::SpriteInfo& info) {
  auto it = sources_.find(&info);
  return it != sources_.end() && it->second.known ? it->second.ok : Get(info).ok;
}

const SpriteTextures::Texture& SpriteTextures::Scaled(const art::SpriteInfo& info, SDL_Rect src, int w, int h,
                                                      uint64_t frame) {
  const Key key{&info, src.x, src.y, src.w, src.h, w, h};
  auto it = scaled_.find(key);
  if (it == scaled_.end()) {
    Texture t;
    Source& s = Get(info);
    if (s.surface && w > 0 && h > 0 && w <= kMaxScaledSide && h <= kMaxScaledSide)
      t = MakeScaled(s.surface, InPainting(s, info, src), w, h);
    // A large painting (a background, drawn in one piece) goes at once, before
    // the rest of the frame makes its pictures; smaller ones at the frame's end.
    if (s.pixels.size() >= kLargeBytes)
      LetGo(s);
    else
      madeSources_.push_back(&s);
    it = scaled_.emplace(key, t).first;
  }
  it->second.usedFrame = frame;
  return it->second;
}

size_t SpriteTextures::ScaledBytes() const {
  size_t bytes = 0;
  for (const auto& [k, t] : scaled_)
    if (t.texture) bytes += k.Bytes();
  return bytes;
}

void SpriteTextures::DropLargeNotShown(const std::vector<view::Item>& items) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const Key& k = it->first;
    const bool large = k.Bytes() >= kLargeBytes;
    const auto shows = [&](const view::Item& item) {
      return item.kind == view::ItemKind::Sprite && item.sprite == k.info;
    };
    if (large && std::none_of(items.begin(), items.end(), shows)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteTextures::Sweep(uint64_t frame) {
  // Called after a whole frame, which drew everything on screen: a large
  // picture it did not draw (a background of another scene or window size)
  // goes at once. The others keep theirs for ten seconds of drawn frames, so
  // panels opened and closed keep theirs; they are looked at every eighth.
  constexpr uint64_t kKeepFrames = 600, kSweepEvery = 8;
  const bool all = frame % kSweepEvery == 0;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const Key& k = it->first;
    const bool large = k.Bytes() >= kLargeBytes;
    if (large ? it->second.usedFrame < frame : all && it->second.usedFrame + kKeepFrames < frame) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

Renderer::Renderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, int workers)
    : Renderer(renderer, std::move(regularFont), std::move(boldFont), std::make_unique<SpriteWorkshop>(workers)) {}

Renderer::Renderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont,
                   std::unique_ptr<SpriteWorkshop> workshop)
    : renderer_(renderer),
      workshop_(std::move(workshop)),
      sprites_(renderer, *workshop_),
      texts_(std::move(regularFont), std::move(boldFont)) {
  SDL_RendererInfo info{};
  ownSurface_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                SDL_RenderGetWindow(renderer_) != nullptr && SDL_GetRenderTarget(renderer_) == nullptr;
  changesOnly_ = ownSurface_;
  drawn_.reserve(view::DamageWatch::kMaxBoxes);
  presentRects_.reserve(view::DamageWatch::kMaxBoxes);
}

void Renderer::PaintAhead(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (const art::SpriteInfo* info = art::FindSprite(name)) sprites_.PaintAhead(*info);
}

bool Renderer::Prepare(World& world) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const InputField* focus = focus_.Get();
  const bool caretOn = (SDL_GetTicks() / 500) % 2 == 0;
  picture_.Build(world, outW, outH, focus && caretOn ? focus->label.Get() : nullptr);
  // A new picture (the first, another scene, an open panel) may bring many
  // sprites never painted: the workers paint them all at once, while the
  // labels are made here and the drawing takes the sprites one by one.
  bool paintsLarge = false;
  for (const view::Item& item : picture_.Items())
    if (item.kind == view::ItemKind::Sprite)
      paintsLarge |= sprites_.Expect(
          *item.sprite, item.pieceCount == 1 && item.angle == 0 ? &picture_.Pieces()[item.firstPiece] : nullptr);
  // A large painting begun (another scene's background): the large pictures
  // this one does not show go now, not after it is painted.
  if (paintsLarge) sprites_.DropLargeNotShown(picture_.Items());
  damage_.Compare(picture_, [&](size_t i) {
    const view::Item& item = picture_.Items()[i];
    if (item.kind != view::ItemKind::Label) return view::ItemBounds(picture_, item);
    return view::LabelBounds(item, PlaceLabel(item, texts_.Get(renderer_, item, frame_)));
  });
  return damage_.Changed();
}

view::LabelBoxes Renderer::PlaceLabel(const view::Item& item, const TextCache::Entry* e) const {
  return view::PlaceLabel(item, e ? static_cast<float>(e->width) : 0.0f, e ? static_cast<float>(e->height) : 0.0f,
                          e != nullptr, e ? static_cast<float>(e->outlineWidth) : 0.0f);
}

bool Renderer::Covers(const view::Item& item, const view::Rect& box) {
  if (item.kind != view::ItemKind::Sprite || item.angle != 0 || item.pieceCount != 1 || item.color.a != 255 ||
      item.glow)
    return false;
  const view::Rect d = picture_.Pieces()[item.firstPiece].dst;
  if (d.x > box.x || d.y > box.y || d.x + d.w < box.x + box.w || d.y + d.h < box.y + box.h) return false;
  return sprites_.Opaque(*item.sprite);
}

void Renderer::Render() {
  ++frame_;
  drawn_.clear();
  if (!damage_.Changed() && changesOnly_) {
    // The same picture on a surface that kept it: nothing to draw, but it
    // stays in use.
    for (const view::Item& item : picture_.Items())
      if (item.kind == view::ItemKind::Label) texts_.Get(renderer_, item, frame_);
  } else if (damage_.Full() || !changesOnly_) {
    sprites_.DropLargeNotShown(picture_.Items());
    DrawWhole();
    const view::Screen& layout = picture_.Layout();
    drawn_.push_back({0, 0, layout.outW, layout.outH});
  } else {
    for (const view::PixelBox& box : damage_.Boxes()) {
      DrawBox(box);
      drawn_.push_back(box);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The labels and sprites that were not drawn are still in use.
    for (const view::Item& item : picture_.Items())
      if (item.kind == view::ItemKind::Label) texts_.Get(renderer_, item, frame_);
  }
  const bool whole = damage_.Full() || !changesOnly_;
  damage_.Shown();
  sprites_.LetGoMade();
  texts_.Sweep(frame_);
  // Sprites are in use whether or not a box needed them: a whole frame,
  // which draws every one, says which are not.
  if (whole) sprites_.Sweep(frame_);
}

void Renderer::DrawWhole() {
  const std::vector<view::Item>& items = picture_.Items();
  // The first item is the canvas's colour over the whole output; an opaque
  // picture over all of it (the background) hides it, and it is not drawn.
  const size_t first = items.size() > 1 && Covers(items[1], items[0].box) ? 1 : 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = first; i < items.size(); ++i) DrawItem(items[i]);
}

void Renderer::DrawBox(const view::PixelBox& box) {
  const SDL_Rect clip{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  SDL_RenderSetClipRect(renderer_, &clip);
  const std::vector<view::Item>& items = picture_.Items();
  // From the topmost item that hides all of the box; what lies under it
  // would only be drawn over.
  const view::Rect area{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                        static_cast<float>(clip.h)};
  size_t first = items.size();
  while (first > 0 && !(damage_.BoxOf(first - 1).Touches(box) && Covers(items[first - 1], area))) --first;
  // With none, from the first: the canvas's colour over the whole output.
  if (first > 0) --first;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = first; i < items.size(); ++i)
    if (damage_.BoxOf(i).Touches(box)) DrawItem(items[i]);
}

void Renderer::DrawItem(const view::Item& item) {
  switch (item.kind) {
    case view::ItemKind::Fill: {
      const SDL_FRect box = ToSdl(item.box);
      SDL_SetRenderDrawBlendMode(renderer_, item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
      SDL_RenderFillRectF(renderer_, &box);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    }
    case view::ItemKind::Quad:
      FillQuad(item.corners, item.color);
      break;
    case view::ItemKind::Sprite:
      DrawSprite(item);
      break;
    case view::ItemKind::Label:
      DrawLabel(item);
      break;
  }
}

void Renderer::Present() {
  if (!ownSurface_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // The surface's pixels go to the window box by box, all of them after a
  // whole frame; nothing when nothing was drawn.
  SDL_RenderFlush(renderer_);
  presentRects_.clear();
  for (const view::PixelBox& b : drawn_) presentRects_.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  if (!presentRects_.empty())
    SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), presentRects_.data(),
                                 static_cast<int>(presentRects_.size()));
}

void Renderer::FillQuad(const view::Point (&corners)[4], view::Rgba8 col) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {corners[i].x, corners[i].y};
    v[i].color = ToSdl(col);
    v[i].tex_coord = {0, 0};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Renderer::DrawSprite(const view::Item& item) {
  if (!sprites_.Usable(*item.sprite)) {
    FillQuad(item.corners, item.color);
    return;
  }
  // The whole sprite's texture only where it is drawn whole: a background
  // drawn scaled keeps no copy at its own size.
  auto whole = [&]() -> const SpriteTextures::Texture& { return sprites_.Whole(*item.sprite); };
  // Opaque pictures in their own colours replace what is under them.
  const bool replace = item.color.a == 255;
  auto copy = [&](const SpriteTextures::Texture& t, const SDL_Rect* src, const SDL_Rect& dst, bool glow) {
    if (!t.texture) return;
    SDL_SetTextureColorMod(t.texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(t.texture, glow ? item.glowAlpha : item.color.a);
    SDL_SetTextureBlendMode(t.texture, glow                  ? SDL_BLENDMODE_ADD
                                       : t.opaque && replace ? SDL_BLENDMODE_NONE
                                                             : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, t.texture, src, &dst);
  };
  for (int pass = 0; pass < (item.glow ? 2 : 1); ++pass) {
    for (uint32_t i = 0; i < item.pieceCount; ++i) {
      const view::Piece& p = picture_.Pieces()[item.firstPiece + i];
      const SDL_Rect src{p.sx, p.sy, p.sw, p.sh};
      if (item.angle != 0) {
        SDL_Texture* t = whole().texture;
        if (!t) continue;
        const SDL_FRect dst = ToSdl(p.dst);
        const SDL_FPoint pivot{p.pivot.x, p.pivot.y};
        SDL_SetTextureColorMod(t, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(t, pass ? item.glowAlpha : item.color.a);
        SDL_SetTextureBlendMode(t, pass ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, t, &src, &dst, static_cast<double>(item.angle), &pivot, SDL_FLIP_NONE);
        continue;
      }
      const SDL_Rect dst = Snap(p.dst);
      if (dst.w <= 0 || dst.h <= 0) continue;
      if (dst.w == p.sw && dst.h == p.sh) {
        // At its own size: straight from the whole sprite, opaque only if the
        // whole sprite is.
        copy(whole(), &src, dst, pass == 1);
        continue;
      }
      const SpriteTextures::Texture& scaled = sprites_.Scaled(*item.sprite, src, dst.w, dst.h, frame_);
      copy(scaled.texture ? scaled : whole(), scaled.texture ? nullptr : &src, dst, pass == 1);
    }
  }
}

namespace {
void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
          const SDL_FPoint* pivot) {
  if (angle == 0.0)
    SDL_RenderCopyF(r, t, src, dst);
  else
    SDL_RenderCopyExF(r, t, src, dst, angle, pivot, SDL_FLIP_NONE);
}
}  // namespace

void Renderer::DrawLabel(const view::Item& item) {
  const TextCache::Entry* e = texts_.Get(renderer_, item, frame_);
  const view::LabelBoxes at = PlaceLabel(item, e);
  const SDL_FPoint pivot{at.pivot.x, at.pivot.y};
  const double angle = static_cast<double>(item.angle);
  if (e && item.visible) {
    if (item.outline && e->outline) {
      const SDL_FRect ring = ToSdl(at.outline);
      const SDL_FPoint ringPivot{at.outlinePivot.x, at.outlinePivot.y};
      SDL_SetTextureColorMod(e->outline, item.outlineColor.r, item.outlineColor.g, item.outlineColor.b);
      SDL_SetTextureAlphaMod(e->outline, item.outlineColor.a);
      Copy(renderer_, e->outline, nullptr, &ring, angle, &ringPivot);
    } else if (item.shadow) {
      const SDL_FRect sh = ToSdl(at.shadow);
      SDL_SetTextureColorMod(e->texture, at.shadowColor.r, at.shadowColor.g, at.shadowColor.b);
      SDL_SetTextureAlphaMod(e->texture, at.shadowColor.a);
      Copy(renderer_, e->texture, nullptr, &sh, angle, &pivot);
    }
    const SDL_FRect dst = ToSdl(at.text);
    SDL_SetTextureColorMod(e->texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(e->texture, item.color.a);
    Copy(renderer_, e->texture, nullptr, &dst, angle, &pivot);
  }
  if (item.caret) {
    const SDL_FRect bar = ToSdl(at.caret);
    SDL_SetRenderDrawColor(renderer_, item.plain.r, item.plain.g, item.plain.b, 255);
    SDL_RenderFillRectF(renderer_, &bar);
  }
}

Object* Renderer::HitTest(const World& world, float x, float y) const { return picture_.HitTest(world, x, y); }

bool Renderer::Screenshot(const std::string& path, std::string& error) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // Read back as drawn; the file is opaque.
    auto* px = static_cast<Uint8*>(shot->pixels);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) px[row * shot->pitch + col * 4 + 3] = 255;
    ok = WritePngFile(shot, path, error);
  } else {
    error = SDL_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace quarry::desktop
