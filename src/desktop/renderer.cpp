// Drawing of the object tree: sprites (nine pieces for stretchable ones),
// labels, buttons' looks, input carets, lines, backdrops and floating numbers.
#include "desktop/renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "desktop/art/sprites.h"
#include "desktop/png_file.h"

namespace quarry::desktop {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr SDL_Color kLetterbox{34, 27, 23, 255};
constexpr float kFloatRise = 170;  // logical pixels a floating number climbs

// NaN fails both tests and reads as 0, so any float makes a byte.
Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

// A turn in (-360, 360): the same picture, and SDL never sees an angle too
// large for its own arithmetic.
float WrapDegrees(float degrees) { return std::fmod(degrees, 360.0f); }

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

SpriteTextures::~SpriteTextures() {
  for (auto& [name, s] : sprites_)
    if (s.texture) SDL_DestroyTexture(s.texture);
}

const SpriteTextures::Sprite& SpriteTextures::Get(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  Sprite s;
  if (const art::SpriteInfo* info = art::FindSprite(name)) {
    art::Canvas c = art::PaintSprite(*info);
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, c.Width(), c.Height());
    if (s.texture) {
      SDL_UpdateTexture(s.texture, nullptr, c.Pixels().data(), c.Width() * 4);
      SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
      ++made_;
    }
    s.width = info->width;
    s.height = info->height;
    s.border = info->border;
  }
  return sprites_.emplace(name, s).first->second;
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold && !bold_.empty() ? bold_.c_str() : regular_.c_str(), pixelSize);
  if (!font) failed_ = true;
  fonts_[key] = font;
  return font;
}

const TextCache::Entry* TextCache::Get(SDL_Renderer* r, const Text& text, int pixelSize, int wrapWidth,
                                       uint64_t frame) {
  const Object& owner = text.GetObject();
  Entry& e = entries_[Key{owner.GetWorld().Id(), owner.GetHandle()}];
  e.usedFrame = frame;
  if (e.revision == text.Revision() && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth && e.bold == text.bold &&
      e.align == text.align)
    return e.texture ? &e : nullptr;
  e.revision = text.Revision();
  // A new revision may only be a new colour, which needs no new texture.
  if (e.text == text.GetText() && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth && e.bold == text.bold &&
      e.align == text.align)
    return e.texture ? &e : nullptr;
  e.text.assign(text.GetText());
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;
  e.bold = text.bold;
  e.align = text.align;
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
  e.width = e.height = 0;
  if (e.text.empty()) return nullptr;
  TTF_Font* font = Font(pixelSize, text.bold);
  if (!font) return nullptr;
  ++rebuilds_;
  TTF_SetFontWrappedAlign(font, text.align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : text.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  if (!surface) return nullptr;
  e.texture = SDL_CreateTextureFromSurface(r, surface);
  e.width = surface->w;
  e.height = surface->h;
  SDL_FreeSurface(surface);
  if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  return e.texture ? &e : nullptr;
}

void TextCache::Sweep(uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.usedFrame + 1 < frame) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

Renderer::Renderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), sprites_(renderer), texts_(std::move(regularFont), std::move(boldFont)) {
  hits_.reserve(512);
  verts_.reserve(64);
}

bool Renderer::Drawable(float x, float y, float w, float h) const {
  // Anything this far out or this large is no picture of the game (a value
  // only a script can set); SDL is never asked to draw it.
  const float limit = 4.0f * static_cast<float>(std::max({outW_, outH_, 1}));
  return std::fabs(x) <= limit && std::fabs(y) <= limit && std::fabs(w) <= limit && std::fabs(h) <= limit;
}

void Renderer::Layout() {
  SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  scale_ = std::min(static_cast<float>(outW_) / kLogicalWidth, static_cast<float>(outH_) / kLogicalHeight);
  ox_ = (static_cast<float>(outW_) - kLogicalWidth * scale_) * 0.5f;
  oy_ = (static_cast<float>(outH_) - kLogicalHeight * scale_) * 0.5f;
}

void Renderer::Draw(World& world) {
  ++frame_;
  Layout();
  hits_.clear();
  hitsWorld_ = world.Id();
  if (focusWorld_ != world.Id()) SetFocus(nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
  SDL_RenderClear(renderer_);
  // Only the canvas shows; the bars around it stay plain.
  SDL_Rect canvas{static_cast<int>(std::lround(ox_)), static_cast<int>(std::lround(oy_)),
                  static_cast<int>(std::lround(kLogicalWidth * scale_)),
                  static_cast<int>(std::lround(kLogicalHeight * scale_))};
  SDL_SetRenderDrawColor(renderer_, 62, 50, 42, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  for (Object* o : world.Objects())
    if (!o->Parent() && !o->DestroyPending()) Visit(world, *o, Context{});
  texts_.Sweep(frame_);
}

void Renderer::Visit(World& world, Object& o, const Context& parent) {
  if (!o.ActiveSelf()) return;
  Context ctx = parent;
  const float rad = parent.rotation * kDegToRad;
  const float c = std::cos(rad), s = std::sin(rad);
  ctx.x = parent.x + (o.position.x * c - o.position.y * s);
  ctx.y = parent.y + (o.position.x * s + o.position.y * c);
  ctx.rotation = WrapDegrees(parent.rotation + o.rotation);

  // A floating number climbs and fades over its animation's length; the game
  // only places it.
  if (const Animator* anim = o.GetComponent<Animator>()) {
    const float length = std::max(anim->FirstClipLength(), 0.01f);
    const float age = anim->HasBegun() ? static_cast<float>(world.Time() - anim->StartTime()) : 0.0f;
    const float t = std::clamp(age / length, 0.0f, 1.0f);
    ctx.y += kFloatRise * (1.0f - (1.0f - t) * (1.0f - t));
    ctx.alpha *= t < 0.45f ? 1.0f : 1.0f - (t - 0.45f) / 0.55f;
  }

  const Button* button = o.GetComponent<Button>();
  bool glow = false;
  if (button) {
    if (!button->interactable) {
      ctx.alpha *= 0.55f;
      ctx.shade *= 0.75f;
    } else if (button->pressed) {
      ctx.y -= 8;
      ctx.shade *= 0.82f;
    } else if (button->hovered) {
      glow = true;
    }
  }

  const Image* img = o.GetComponent<Image>();
  const float w = o.size.x, h = o.size.y;
  // An object placed, turned or sized by a value that is not a number (or
  // infinite) is not drawn, and neither is what hangs from it.
  if (!std::isfinite(ctx.x) || !std::isfinite(ctx.y) || !std::isfinite(ctx.rotation) || !std::isfinite(w) ||
      !std::isfinite(h))
    return;
  if (img && img->modal) {
    // The dimmed backdrop of an open panel covers the window, bars too.
    SDL_SetRenderDrawColor(renderer_, 12, 8, 6, ToByte(0.6f * ctx.alpha));
    SDL_RenderFillRect(renderer_, nullptr);
  }
  if (img) DrawImage(*img, ctx.x, ctx.y, w, h, ctx.rotation, ctx.alpha, ctx.shade, glow);
  if (const Text* text = o.GetComponent<Text>())
    DrawText(*text, ctx.x, ctx.y, w, h, ctx.rotation, ctx.alpha, ctx.shade);
  if (const LineRenderer* line = o.GetComponent<LineRenderer>()) DrawLine(*line, ctx.alpha);

  const bool takesPointer =
      button || (img && img->blocksPointer) || o.GetComponent<InputField>() || o.GetComponent<PointerEvents>();
  if (takesPointer) hits_.push_back({&o, ctx.x, ctx.y, w * 0.5f, h * 0.5f, ctx.rotation, img && img->modal});

  for (Object* child : o.Children())
    if (!child->DestroyPending()) Visit(world, *child, ctx);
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

void Renderer::FillQuad(float cx, float cy, float w, float h, float rot, SDL_Color col) {
  const float rad = rot * kDegToRad, c = std::cos(rad), s = std::sin(rad);
  const float hw = w * 0.5f, hh = h * 0.5f;
  const float corners[4][2] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const float x = cx + corners[i][0] * c - corners[i][1] * s, y = cy + corners[i][0] * s + corners[i][1] * c;
    v[i].position = ToScreen(x, y);
    v[i].color = col;
    v[i].tex_coord = {0, 0};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  const SDL_FPoint centre = ToScreen(cx, cy);
  if (!Drawable(centre.x, centre.y, w * scale_, h * scale_)) return;
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Renderer::DrawImage(const Image& img, float cx, float cy, float w, float h, float rot, float alpha, float shade,
                         bool glow) {
  const Color t = img.color;
  const float a = t.a * alpha;
  if (a <= 0.0f) return;
  const SpriteTextures::Sprite* sprite = img.Sprite().empty() ? nullptr : &sprites_.Get(img.Sprite());
  if (!sprite || !sprite->texture) {
    FillQuad(cx, cy, w, h, rot, {ToByte(t.r * shade), ToByte(t.g * shade), ToByte(t.b * shade), ToByte(a)});
    return;
  }
  SDL_Texture* tex = sprite->texture;
  const SDL_FPoint centre = ToScreen(cx, cy);
  const float sw = w * scale_, sh = h * scale_;
  if (!Drawable(centre.x, centre.y, sw, sh)) return;
  SDL_SetTextureColorMod(tex, ToByte(t.r * shade), ToByte(t.g * shade), ToByte(t.b * shade));
  SDL_SetTextureAlphaMod(tex, ToByte(a));
  const SDL_FRect dst{centre.x - sw * 0.5f, centre.y - sh * 0.5f, sw, sh};
  const double angle = -static_cast<double>(rot);
  auto blit = [&] {
    if (sprite->border <= 0) {
      Copy(renderer_, tex, nullptr, &dst, angle, nullptr);
      return;
    }
    // Nine pieces: corners keep their shape, edges and middle stretch. The
    // border grows with the widget, up to a limit, so big panels stay round.
    const float grow =
        std::clamp(std::min(w / static_cast<float>(sprite->width), h / static_cast<float>(sprite->height)), 0.5f, 2.5f);
    const float b = std::min(static_cast<float>(sprite->border) * grow * scale_, std::min(sw, sh) * 0.5f);
    const int sb = sprite->border;
    const int srcX[4] = {0, sb, sprite->width - sb, sprite->width};
    const int srcY[4] = {0, sb, sprite->height - sb, sprite->height};
    const float dstX[4] = {dst.x, dst.x + b, dst.x + sw - b, dst.x + sw};
    const float dstY[4] = {dst.y, dst.y + b, dst.y + sh - b, dst.y + sh};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const SDL_Rect src{srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]};
        const SDL_FRect d{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
        if (d.w <= 0 || d.h <= 0) continue;
        const SDL_FPoint pivot{centre.x - d.x, centre.y - d.y};
        Copy(renderer_, tex, &src, &d, angle, &pivot);
      }
  };
  blit();
  if (glow) {
    // Hovered: the same picture once more, added on top, lightens it.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(tex, ToByte(0.22f * a));
    blit();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
}

void Renderer::DrawText(const Text& text, float cx, float cy, float w, float h, float rot, float alpha, float shade) {
  const Color col = text.GetColor();
  const float a = col.a * alpha;
  const InputField* focus = focus_.Get();
  const bool caret = focus && focus->label.Get() == &text && (SDL_GetTicks() / 500) % 2 == 0;
  if (a <= 0.0f && !caret) return;
  const SDL_FPoint centre = ToScreen(cx, cy);
  const float fontPixels = text.fontSize * scale_;
  if (!Drawable(centre.x, centre.y, w * scale_, fontPixels) || !std::isfinite(fontPixels)) return;
  const int px = std::max(6, static_cast<int>(std::lround(fontPixels)));
  const int wrap = std::max(1, static_cast<int>(w * scale_));
  const TextCache::Entry* e = texts_.Get(renderer_, text, px, wrap, frame_);
  const float boxW = w * scale_;
  float tw = 0, th = static_cast<float>(px) * 1.2f;
  if (e) {
    tw = static_cast<float>(e->width);
    th = static_cast<float>(e->height);
    // Too wide for its box: shrink rather than spill over the neighbours.
    if (tw > boxW && tw > 0) {
      th *= boxW / tw;
      tw = boxW;
    }
    // Wrapped onto more lines than the box holds (a number of 37 digits
    // breaks into several): likewise.
    const float boxH = h * scale_;
    if (th > boxH && th > static_cast<float>(px) * 1.5f && boxH > 0) {
      tw *= boxH / th;
      th = boxH;
    }
  }
  float left = centre.x - tw * 0.5f;
  if (text.align == Align::Left) left = centre.x - boxW * 0.5f;
  if (text.align == Align::Right) left = centre.x + boxW * 0.5f - tw;
  // Whole pixels keep glyph edges sharp when the text is not turned.
  SDL_FRect dst{left, centre.y - th * 0.5f, tw, th};
  if (rot == 0.0f) dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
  const SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
  const double angle = -static_cast<double>(rot);
  if (e && a > 0.0f) {
    if (Luminance(col) > 0.55f) {
      // Light text gets a soft shadow so it reads over any background.
      const float off = std::max(1.0f, static_cast<float>(px) * 0.06f);
      SDL_FRect sh = dst;
      sh.x += off * 0.5f;
      sh.y += off;
      SDL_SetTextureColorMod(e->texture, 20, 12, 8);
      SDL_SetTextureAlphaMod(e->texture, ToByte(0.5f * a));
      Copy(renderer_, e->texture, nullptr, &sh, angle, &pivot);
    }
    SDL_SetTextureColorMod(e->texture, ToByte(col.r * shade), ToByte(col.g * shade), ToByte(col.b * shade));
    SDL_SetTextureAlphaMod(e->texture, ToByte(a));
    Copy(renderer_, e->texture, nullptr, &dst, angle, &pivot);
  }
  if (caret) {
    const float x = e ? dst.x + dst.w + 3 : (text.align == Align::Left ? centre.x - boxW * 0.5f : centre.x);
    const SDL_FRect bar{x, centre.y - th * 0.42f, std::max(2.0f, static_cast<float>(px) * 0.08f), th * 0.84f};
    SDL_SetRenderDrawColor(renderer_, ToByte(col.r), ToByte(col.g), ToByte(col.b), 255);
    SDL_RenderFillRectF(renderer_, &bar);
  }
}

void Renderer::DrawLine(const LineRenderer& line, float alpha) {
  if (line.positions.size() < 2) return;
  const Color c = line.color;
  const SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
  // Widths are in world units; keep thin lines visible (NaN counts as thin).
  const float w0 = line.startWidth > 6.0f ? line.startWidth : 6.0f, w1 = line.endWidth > 6.0f ? line.endWidth : 6.0f;
  const size_t n = line.positions.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec3 a = line.positions[i], b = line.positions[i + 1];
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(w0) || !std::isfinite(w1)) continue;
    const SDL_FPoint from = ToScreen(a.x, a.y), to = ToScreen(b.x, b.y);
    if (!Drawable(from.x, from.y, w0 * scale_, w1 * scale_) || !Drawable(to.x, to.y, 0, 0)) continue;
    const float ta = static_cast<float>(i) / static_cast<float>(n - 1),
                tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const float ha = (w0 + (w1 - w0) * ta) * 0.5f, hb = (w0 + (w1 - w0) * tb) * 0.5f;
    const float nx = -dy / len, ny = dx / len;
    SDL_Vertex v[4];
    const float pts[4][2] = {{a.x + nx * ha, a.y + ny * ha},
                             {b.x + nx * hb, b.y + ny * hb},
                             {b.x - nx * hb, b.y - ny * hb},
                             {a.x - nx * ha, a.y - ny * ha}};
    for (int k = 0; k < 4; ++k) {
      v[k].position = ToScreen(pts[k][0], pts[k][1]);
      v[k].color = col;
      v[k].tex_coord = {0, 0};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
  }
}

Object* Renderer::HitTest(const World& world, float x, float y) const {
  // The boxes of another world's picture may name objects freed since.
  if (world.Id() != hitsWorld_) return nullptr;
  const float lx = (x - ox_) / scale_ - kLogicalWidth / 2, ly = kLogicalHeight / 2 - (y - oy_) / scale_;
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    Object* o = it->object.Get();
    if (!o) continue;
    const float rad = -it->rotation * kDegToRad, c = std::cos(rad), s = std::sin(rad);
    const float dx = lx - it->cx, dy = ly - it->cy;
    const float ux = dx * c - dy * s, uy = dx * s + dy * c;
    if (std::fabs(ux) <= it->hw && std::fabs(uy) <= it->hh) return o;
    // Outside an open panel its backdrop takes the press.
    if (it->modal) return nullptr;
  }
  return nullptr;
}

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
