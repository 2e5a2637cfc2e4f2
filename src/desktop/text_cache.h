// The labels' pictures: their text fitted into its box, drawn with SDL_ttf
// once into a texture (and an outline texture for outlined labels) and kept
// until the text or the box changes.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "platform/widgets.h"
#include "view/label_cache.h"
#include "view/picture.h"
#include "view/text_fit.h"

namespace quarry::desktop {

// One texture per labelled object, rebuilt only when its text, pixel size,
// box, weight, alignment or outline changes. Glyphs are white; colour is
// applied when drawn, so a change of colour alone costs nothing. Entries are
// keyed by the world's id and the object's handle: handles start afresh in
// each world, and a new label may sit where a freed one was.
class TextCache {
 public:
  TextCache(std::string regularFont, std::string boldFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  using Look = view::LabelLook;
  struct Entry : view::LabelEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // Outlined labels: the outline, outlineWidth larger on every side.
    SDL_Texture* outline = nullptr;
    int outlineWidth = 0;
  };
  // nullptr when the text is empty or cannot be drawn.
  const Entry* Get(SDL_Renderer* r, const view::Item& label, uint64_t frame);
  // Drops the textures of labels not drawn in this frame.
  void Sweep(uint64_t frame);
  bool FontOk() const { return !failed_; }
  int Rebuilds() const { return rebuilds_; }

  // The fonts, measured as they draw.
  class Measure : public view::TextMeasure {
   public:
    explicit Measure(TextCache& cache) : cache_(cache) {}
    float Width(std::string_view line, int pixelSize, bool bold) override;
    float LineHeight(int pixelSize, bool bold) override;

   private:
    TextCache& cache_;
    std::string line_;  // the line with its terminating zero
  };

 private:
  // The weight's font at this size, without an outline; nullptr if it
  // cannot be opened.
  TTF_Font* Font(int pixelSize, bool bold);
  void Build(SDL_Renderer* r, Entry& e);
  static void Free(Entry& e);

  std::string regular_, bold_;
  // One font per weight, set to the size needed before each use.
  TTF_Font* fonts_[2] = {nullptr, nullptr};
  int sizes_[2] = {0, 0};
  bool opened_[2] = {false, false};
  std::unordered_map<view::LabelKey, Entry, view::LabelKeyHash> entries_;
  Measure measure_{*this};
  bool failed_ = false;
  int rebuilds_ = 0;
};

}  // namespace quarry::desktop
