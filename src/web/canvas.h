// Draws the world's picture on the page's canvas: one list of commands for
// the page's script in each frame whose picture changed, for the boxes that
// changed only (the canvas keeps its pixels), sprites painted once into
// bitmaps, labels fitted into their boxes with the browser's own text
// measure, drawn by the browser and kept until their text or fitted size
// changes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "view/damage.h"
#include "view/label_cache.h"
#include "view/picture.h"
#include "view/text_fit.h"

namespace quarry::web {

class CanvasRenderer {
 public:
  CanvasRenderer();

  // outW x outH: the canvas's size in device pixels, insets what of it the
  // screen's notches and corners cover. The labels are kept up to date in
  // every frame; the page draws only a picture that changed, and of it only
  // the boxes that changed.
  void Draw(World& world, int outW, int outH, const Text* caretLabel, view::Insets insets = {});
  // The next Draw draws all of the picture, changed or not.
  void Invalidate() { damage_.Invalidate(); }
  // Draws the last picture whole on a canvas of the page's own and counts
  // the pixels where it differs from what the page's canvas shows.
  int CompareWithWhole();
  const view::Picture& Picture() const { return picture_; }
  // Label pictures made since the start.
  int Rebuilds() const { return rebuilds_; }
  // Draws in a row that found the picture unchanged.
  int StillDraws() const { return stillDraws_; }

  // What the last frame drew of a label, in output pixels.
  struct DrawnText {
    view::Rect box;      // where its picture went
    float boxWidth = 0;  // the width it was fitted into
    int pixelSize = 0;   // the size it was drawn at
    bool outlined = false;
    bool clipped = false;  // it ends in an ellipsis
    std::string_view lines;
  };
  // False when the label was not drawn in the last frame.
  bool Drawn(const Text& text, DrawnText& out) const;

  // The canvas's text, measured by the page as it draws it.
  class Measure : public view::TextMeasure {
   public:
    float Width(std::string_view line, int pixelSize, bool bold) override;
    float LineHeight(int pixelSize, bool bold) override;
  };

 private:
  using Look = view::LabelLook;
  struct Label : view::LabelEntry {
    int slot = -1;  // the page's picture, -1 when there is none
    int width = 0, height = 0;
    int outlineWidth = 0;  // outlined labels: the outline's picture is this much larger on every side
  };
  const Label& LabelFor(const view::Item& item);
  static view::LabelBoxes Place(const view::Item& item, const Label& l);
  // Whether the page draws this piece as a copy of whole pixels, which a
  // clip cuts exactly.
  static bool CopiedWhole(const view::Item& item, const view::Piece& p);
  // The commands of the picture's items that touch what is drawn: the
  // boxes, or all of it when boxes is empty.
  void Commands(std::span<const view::PixelBox> boxes);
  // Those that touch one box, or all with nullptr.
  void Commands(const view::PixelBox* box);
  void Make(Label& e);
  // Gives the label's picture back to the page.
  void Drop(Label& e);
  void Sweep();
  void Sprite(const view::Item& item);
  template <class... V>
  void Put(V... values) {
    (commands_.push_back(static_cast<float>(values)), ...);
  }
  void Bitmap(int op, float id, int sx, int sy, int sw, int sh, view::Rect dst, float angle, view::Point pivot,
              view::Rgba8 c, bool add);

  view::Picture picture_;
  view::DamageWatch damage_;
  std::vector<const Label*> labelOf_;  // each label item's picture, by item
  std::vector<float> commands_;
  std::vector<bool> spriteMade_;
  std::unordered_map<view::LabelKey, Label, view::LabelKeyHash> labels_;
  Measure measure_;
  std::vector<int> freeSlots_;
  int nextSlot_ = 0;
  int rebuilds_ = 0;
  int stillDraws_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace quarry::web
