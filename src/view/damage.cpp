// Lining up two pictures item by item and joining the places that differ.
#include "view/damage.h"

#include <algorithm>
#include <cmath>

#include "view/picture_change.h"

namespace quarry::view {

namespace {

// How far ahead the line-up looks for an item met again after some were
// added or taken away (a floating number born or gone, a panel opened).
constexpr size_t kLookAhead = 48;

Rect Around(const Point* points, size_t n) {
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, points[i].x);
    y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x);
    y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Join(const Rect& a, const Rect& b) {
  if (!(a.w > 0 || a.h > 0)) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

}  // namespace

PixelBox Unite(const PixelBox& a, const PixelBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return r.Empty() ? PixelBox{} : r;
}

PixelBox Cover(const Rect& r, int margin) {
  // Pictures never reach this far (Picture::Drawable); the clamp only keeps
  // the integers sound.
  static constexpr float kFar = 1 << 24;
  auto at = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  if (!(r.w >= 0 && r.h >= 0)) return {};
  return {at(std::floor(r.x)) - margin, at(std::floor(r.y)) - margin, at(std::ceil(r.x + r.w)) + margin,
          at(std::ceil(r.y + r.h)) + margin};
}

Rect TurnedBounds(const Rect& r, Point pivot, float degrees) {
  if (degrees == 0.0f) return r;
  const float rad = degrees * 0.017453292f, c = std::cos(rad), s = std::sin(rad);
  const Point corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  Point turned[4];
  for (int i = 0; i < 4; ++i) {
    const float dx = corners[i].x - pivot.x, dy = corners[i].y - pivot.y;
    turned[i] = {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
  }
  return Around(turned, 4);
}

Rect ItemBounds(const Picture& picture, const Item& item) {
  switch (item.kind) {
    case ItemKind::Fill:
      return item.box;
    case ItemKind::Quad:
      return Around(item.corners, 4);
    case ItemKind::Sprite: {
      // The outline too: a sprite without a picture is filled there.
      Rect r = Around(item.corners, 4);
      for (uint32_t i = 0; i < item.pieceCount; ++i) {
        const Piece& p = picture.Pieces()[item.firstPiece + i];
        r = Join(r, TurnedBounds(p.dst, {p.dst.x + p.pivot.x, p.dst.y + p.pivot.y}, item.angle));
      }
      return r;
    }
    case ItemKind::Label:
      break;
  }
  return {item.centre.x, item.centre.y, 0, 0};
}

Rect LabelBounds(const Item& label, const LabelBoxes& at) {
  Rect r = at.text;
  if (label.outline) r = Join(r, at.outline);
  if (label.shadow) r = Join(r, at.shadow);
  if (label.caret) r = Join(r, at.caret);
  return TurnedBounds(r, label.centre, label.angle);
}

void DamageWatch::Begin(const Picture& picture) {
  const std::vector<Item>& items = picture.Items();
  next_.resize(items.size());
  known_.assign(items.size(), false);
  boxes_.clear();
  for (size_t i = 0; i < items.size(); ++i) next_[i].fingerprint = ItemFingerprint(picture, items[i]);
  const Screen& layout = picture.Layout();
  full_ = invalid_ || layout.outW != outW_ || layout.outH != outH_ || picture.WorldId() != world_;
  if (full_) return;
  // Drawing order is kept: an item counts as on screen only if every item
  // lined up before it comes before it on screen too, so that any pixel
  // outside the boxes is covered by the same items in the same order.
  const size_t m = shown_.size(), n = next_.size();
  size_t i = 0, j = 0;
  auto gone = [&](size_t upTo) {
    for (; i < upTo; ++i) boxes_.push_back(shown_[i].box);
  };
  while (i < m && j < n) {
    if (shown_[i].fingerprint == next_[j].fingerprint) {
      known_[j] = true;
      next_[j++].box = shown_[i++].box;
      continue;
    }
    size_t old = i + 1, added = j + 1;
    while (old < m && old <= i + kLookAhead && shown_[old].fingerprint != next_[j].fingerprint) ++old;
    while (added < n && added <= j + kLookAhead && next_[added].fingerprint != shown_[i].fingerprint) ++added;
    const bool oldFound = old < m && old <= i + kLookAhead, addedFound = added < n && added <= j + kLookAhead;
    if (oldFound && (!addedFound || old - i <= added - j)) {
      gone(old);  // items taken away
    } else if (addedFound) {
      j = added;  // items added; their boxes come with their bounds
    } else {
      gone(i + 1);  // changed in place
      ++j;
    }
  }
  gone(m);
}

void DamageWatch::Finish(const Picture& picture) {
  outW_ = picture.Layout().outW;
  outH_ = picture.Layout().outH;
  world_ = picture.WorldId();
  invalid_ = false;
  if (!full_)
    for (size_t i = 0; i < next_.size(); ++i)
      if (!known_[i]) boxes_.push_back(next_[i].box);
  Settle();
}

void DamageWatch::Settle() {
  const PixelBox output{0, 0, outW_, outH_};
  for (PixelBox& b : boxes_) b = Intersect(b, output);
  boxes_.erase(std::remove_if(boxes_.begin(), boxes_.end(), [](const PixelBox& b) { return b.Empty(); }), boxes_.end());
  // A box over most of the output (an open panel's backdrop) makes the
  // joining pointless.
  const int64_t most = static_cast<int64_t>(kFullShare * static_cast<float>(output.Area()));
  full_ = full_ || std::any_of(boxes_.begin(), boxes_.end(), [&](const PixelBox& b) { return b.Area() > most; });
  if (!full_) Join();
  int64_t area = 0;
  for (const PixelBox& b : boxes_) area += b.Area();
  if (full_ || area > most) {
    full_ = true;
    boxes_.assign(1, output);
  }
}

void DamageWatch::Join() {
  // Boxes that overlap become one, so that no pixel is drawn twice; so do
  // boxes whose union adds less than a strip of pixels (a pass over the items
  // saved); then the cheapest pairs until few are left.
  constexpr int64_t kCheap = 4096;
  for (;;) {
    size_t bestA = 0, bestB = 0;
    int64_t bestCost = INT64_MAX;
    bool overlap = false;
    for (size_t a = 0; a < boxes_.size() && !overlap; ++a)
      for (size_t b = a + 1; b < boxes_.size(); ++b) {
        if (boxes_[a].Touches(boxes_[b])) {
          overlap = true;
          bestA = a;
          bestB = b;
          break;
        }
        const int64_t cost = Unite(boxes_[a], boxes_[b]).Area() - boxes_[a].Area() - boxes_[b].Area();
        if (cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    if (!overlap && (bestCost == INT64_MAX || (bestCost > kCheap && boxes_.size() <= kMaxBoxes))) return;
    boxes_[bestA] = Unite(boxes_[bestA], boxes_[bestB]);
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
}

void DamageWatch::Shown() {
  shown_.swap(next_);
  next_.clear();
}

}  // namespace quarry::view
