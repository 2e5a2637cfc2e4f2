// Which parts of the output a new picture changes against the one on screen:
// the items are told apart by their fingerprints, the picture on screen and
// the new one are lined up in drawing order, and the places of the items
// that differ (where an old one was, where a new one goes) are the boxes to
// draw again. Nothing assumes the canvas's shape: every box is in output
// pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "view/picture.h"

namespace quarry::view {

// Whole output pixels, x0 <= x < x1 and y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t Area() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
  bool Touches(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Holds(const PixelBox& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
  bool operator==(const PixelBox&) const = default;
};
PixelBox Unite(const PixelBox& a, const PixelBox& b);
PixelBox Intersect(const PixelBox& a, const PixelBox& b);
// The whole pixels a rectangle can colour, a margin wider for filtering and
// the front ends' rounding.
PixelBox Cover(const Rect& r, int margin = 2);

// The rectangle that holds r turned by degrees (clockwise on screen) about
// pivot, which is measured from the output's origin.
Rect TurnedBounds(const Rect& r, Point pivot, float degrees);
// What a fill, a quad or a sprite can colour, in output pixels. A label's
// place is known only to the front end that made its picture: LabelBounds.
Rect ItemBounds(const Picture& picture, const Item& item);
// A label placed at these boxes, its shadow, outline and caret included.
Rect LabelBounds(const Item& label, const LabelBoxes& at);

class DamageWatch {
 public:
  // Beyond this many boxes, the ones that join at the least cost are joined.
  static constexpr size_t kMaxBoxes = 8;
  // Boxes that cover more than this share of the output are drawn as a whole.
  static constexpr float kFullShare = 0.5f;

  // Lines up the picture with the one on screen. boundsOf(index) gives the
  // output rectangle of item index; it is asked only for items that are not
  // on screen as they are (for every item when the whole is drawn).
  template <class BoundsOf>
  void Compare(const Picture& picture, BoundsOf&& boundsOf) {
    Begin(picture);
    const std::vector<Item>& items = picture.Items();
    for (size_t i = 0; i < items.size(); ++i)
      if (!known_[i]) next_[i].box = Cover(boundsOf(i));
    Finish(picture);
  }
  // Widens the boxes until each holds whole every part it touches that the
  // front end could not draw cut by a clip exactly as it draws it uncut (an
  // antialiased edge, a scaled or turned picture, where a clip may change
  // the rasterizer's path): uncut(index, take) calls take(rect) for each such
  // part of item index. Boxes that come to overlap are joined; if they cover
  // most of the output, the whole is drawn.
  template <class Uncut>
  void HoldWhole(const Picture& picture, Uncut&& uncut) {
    if (full_) return;
    const PixelBox output{0, 0, outW_, outH_};
    for (bool grew = true; grew;) {
      grew = false;
      for (PixelBox& box : boxes_)
        for (size_t i = 0; i < picture.Items().size(); ++i) {
          if (!next_[i].box.Touches(box)) continue;
          uncut(i, [&](const Rect& r) {
            const PixelBox part = Intersect(Cover(r), output);
            if (!part.Touches(box) || box.Holds(part)) return;
            box = Unite(box, part);
            grew = true;
          });
        }
      if (grew) Settle();
    }
  }
  // Whether anything is to be drawn and presented.
  bool Changed() const { return full_ || !boxes_.empty(); }
  // The whole output is drawn (nothing on screen yet, a new size or world,
  // or most of it changed).
  bool Full() const { return full_; }
  // Otherwise only these, which do not overlap.
  std::span<const PixelBox> Boxes() const { return boxes_; }
  // Where item index of the compared picture can colour.
  const PixelBox& BoxOf(size_t index) const { return next_[index].box; }
  // The compared picture is on screen now.
  void Shown();
  // The screen lost its picture (exposed, resized, drawn over): the next
  // comparison draws the whole.
  void Invalidate() { invalid_ = true; }

 private:
  struct Entry {
    uint64_t fingerprint;
    PixelBox box;
  };
  void Begin(const Picture& picture);
  void Finish(const Picture& picture);
  // Keeps the boxes inside the output, joined, and the whole when they
  // cover most of it.
  void Settle();
  void Join();

  std::vector<Entry> shown_, next_;
  std::vector<bool> known_;  // next_[i] is on screen as it is, box and all
  std::vector<PixelBox> boxes_;
  int outW_ = 0, outH_ = 0;
  uint64_t world_ = 0;
  bool invalid_ = true;
  bool full_ = true;
};

}  // namespace quarry::view
