// Rasterising the picture: sprite pieces, labels with their shadows and
// carets, fills and quads.
#include "desktop/renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "desktop/png_file.h"
#include "media/art/sprites.h"

namespace quarry::desktop {

namespace {

SDL_Color ToSdl(view::Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
SDL_FRect ToSdl(view::Rect r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

SpriteTextures::~SpriteTextures() {
  for (auto& [name, s] : sprites_)
    if (s.texture) SDL_DestroyTexture(s.texture);
}

const SpriteTextures::Sprite& SpriteTextures::Get(const art::SpriteInfo& info) {
  auto it = sprites_.find(&info);
  if (it != sprites_.end()) return it->second;
  Sprite s;
  art::Canvas c = art::PaintSprite(info);
  s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, c.Width(), c.Height());
  if (s.texture) {
    SDL_UpdateTexture(s.texture, nullptr, c.Pixels().data(), c.Width() * 4);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
    ++made_;
  }
  s.width = info.width;
  s.height = info.height;
  s.border = info.border;
  return sprites_.emplace(&info, s).first->second;
}

Renderer::Renderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), sprites_(renderer), texts_(std::move(regularFont), std::move(boldFont)) {}

void Renderer::Draw(World& world) {
  ++frame_;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (focusWorld_ != world.Id()) SetFocus(nullptr);
  const InputField* focus = focus_.Get();
  const bool caretOn = (SDL_GetTicks() / 500) % 2 == 0;
  picture_.Build(world, outW, outH, focus && caretOn ? focus->label.Get() : nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, view::kBars.r, view::kBars.g, view::kBars.b, 255);
  SDL_RenderClear(renderer_);
  for (const view::Item& item : picture_.Items()) {
    switch (item.kind) {
      case view::ItemKind::Fill: {
        const SDL_FRect box = ToSdl(item.box);
        SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
        SDL_RenderFillRectF(renderer_, &box);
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
  texts_.Sweep(frame_);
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
  SDL_Texture* tex = sprites_.Get(*item.sprite).texture;
  if (!tex) {
    FillQuad(item.corners, item.color);
    return;
  }
  SDL_SetTextureColorMod(tex, item.color.r, item.color.g, item.color.b);
  SDL_SetTextureAlphaMod(tex, item.color.a);
  const double angle = static_cast<double>(item.angle);
  auto blit = [&] {
    for (uint32_t i = 0; i < item.pieceCount; ++i) {
      const view::Piece& p = picture_.Pieces()[item.firstPiece + i];
      const SDL_Rect src{p.sx, p.sy, p.sw, p.sh};
      const SDL_FRect dst = ToSdl(p.dst);
      const SDL_FPoint pivot{p.pivot.x, p.pivot.y};
      Copy(renderer_, tex, &src, &dst, angle, &pivot);
    }
  };
  blit();
  if (item.glow) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(tex, item.glowAlpha);
    blit();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
}

void Renderer::DrawLabel(const view::Item& item) {
  const TextCache::Entry* e = texts_.Get(renderer_, item, frame_);
  const view::LabelBoxes at =
      view::PlaceLabel(item, e ? static_cast<float>(e->width) : 0.0f, e ? static_cast<float>(e->height) : 0.0f,
                       e != nullptr, e ? static_cast<float>(e->outlineWidth) : 0.0f);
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
