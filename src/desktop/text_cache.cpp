// Fitting labels with the game's fonts and drawing them into textures.
#include "desktop/text_cache.h"

namespace quarry::desktop {

// Draws each label's text once into a texture and hands that out until the label needs a new
// picture. Get finds the entry and calls Build when needed; Build lets the entry fit its text
// through measure_, renders the fitted lines and stores the textures. Measuring and drawing share
// the same two font objects, so each use goes through Font, which sets size and outline first.
// Sweep passes entries to Free, the one place textures are destroyed.
TextCache::TextCache(std::string regularFont, std::string boldFont)
    : regular_(std::move(regularFont)), bold_(std::move(boldFont)) {}

// Must run before the renderer is destroyed and before TTF_Quit, since it still destroys textures
// and closes fonts.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_) Free(e);
  for (TTF_Font* font : fonts_)
    if (font) TTF_CloseFont(font);
}

// Resets pointers and sizes as well, so a freed entry reads as having no picture and a second call
// does nothing.
void TextCache::Free(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.outline) SDL_DestroyTexture(e.outline);
  e.texture = e.outline = nullptr;
  e.width = e.height = e.outlineWidth = 0;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  // Without a bold font path, bold labels share slot 0 with the regular ones.
  const int i = bold && !bold_.empty() ? 1 : 0;
  if (!opened_[i]) {
    // Set before the result is known: a font that failed to open is not tried again on later
    // calls.
    opened_[i] = true;
    fonts_[i] = TTF_OpenFont(i == 1 ? bold_.c_str() : regular_.c_str(), pixelSize);
    if (!fonts_[i]) failed_ = true;
    sizes_[i] = pixelSize;
  }
  TTF_Font* font = fonts_[i];
  if (!font) return nullptr;
  // Each change empties the font's glyph cache; labels are drawn rarely.
  if (TTF_GetFontOutline(font) != 0) TTF_SetFontOutline(font, 0);
  if (sizes_[i] != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) sizes_[i] = pixelSize;
  // If the size could not be set, the label goes undrawn instead of appearing in a size it was not
  // fitted for.
  return sizes_[i] == pixelSize ? font : nullptr;
}

float TextCache::Measure::Width(std::string_view line, int pixelSize, bool bold) {
  TTF_Font* font = cache_.Font(pixelSize, bold);
  if (!font) return 0;
  // A string_view need not end in a zero, which SDL_ttf requires; the member string reuses its
  // memory between lines.
  line_.assign(line);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, line_.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TextCache::Measure::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = cache_.Font(pixelSize, bold);
  // With no font the pixel size stands in, so fitting still gets a height that is not zero.
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize);
}

const TextCache::Entry* TextCache::Get(SDL_Renderer* r, const view::Item& label, uint64_t frame) {
  Entry& e = entries_[view::LabelKeyOf(label.text->GetObject())];
  if (e.NeedsPicture(label, frame)) Build(r, e);
  return e.texture ? &e : nullptr;
}

namespace {

SDL_Texture* ToTexture(SDL_Renderer* r, SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

void TextCache::Build(SDL_Renderer* r, Entry& e) {
  // Freed first, so each early return below leaves no picture and Get returns nullptr.
  Free(e);
  if (e.text.empty()) return;
  const Look& look = e.look;
  e.Fit(measure_);
  if (e.fitted.lines.empty()) return;
  // Asked for again after fitting, because measuring other sizes may have left the shared font at
  // one of them.
  TTF_Font* font = Font(e.fitted.pixelSize, look.bold);
  if (!font) return;
  ++rebuilds_;
  const bool severalLines = e.fitted.lines.find('\n') != std::string::npos;
  TTF_SetFontWrappedAlign(font, look.align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : look.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
  // The lines are the fitted ones: SDL_ttf breaks only where they do.
  auto render = [&] {
    return severalLines ? TTF_RenderUTF8_Blended_Wrapped(font, e.fitted.lines.c_str(), SDL_Color{255, 255, 255, 255}, 0)
                        : TTF_RenderUTF8_Blended(font, e.fitted.lines.c_str(), SDL_Color{255, 255, 255, 255});
  };
  SDL_Surface* surface = render();
  if (!surface) return;
  e.texture = ToTexture(r, surface);
  e.width = surface->w;
  e.height = surface->h;
  if (e.texture && look.outline) {
    TTF_SetFontOutline(font, view::OutlineWidth(e.fitted.pixelSize));
    if (SDL_Surface* ring = render()) {
      e.outline = ToTexture(r, ring);
      // The ring is wider by the outline on both sides: 104 against 100 pixels gives 2.
      e.outlineWidth = (ring->w - surface->w) / 2;
      SDL_FreeSurface(ring);
    }
    TTF_SetFontOutline(font, 0);
  }
  SDL_FreeSurface(surface);
}

// Entry has no destructor that releases its textures, so Free is handed along to do it.
void TextCache::Sweep(uint64_t frame) { view::SweepLabels(entries_, frame, Free); }

}  // namespace quarry::desktop
