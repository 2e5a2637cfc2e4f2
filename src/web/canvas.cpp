// The frame's commands for the page: records of floats, each led by its kind.
//   1 fill   x y w h  r g b a
//   2 quad   x0 y0 x1 y1 x2 y2 x3 y3  r g b a
//   3 image  sprite sx sy sw sh  dx dy dw dh  angle pivotX pivotY  r g b a  add
//   4 label  slot   0 0 0 0      dx dy dw dh  angle pivotX pivotY  r g b a  0
//   5 the outline of an outlined label, in the same form
//   6 clip     x y w h: what follows draws inside this box only
//   7 the end of the clip
#include "web/canvas.h"

#include <cmath>
#include <cstdint>

#include "media/art/sprites.h"
#include "web/page_js.h"

namespace quarry::web {

float CanvasRenderer::Measure::Width(std::string_view line, int pixelSize, bool bold) {
  return static_cast<float>(quarry_text_width(line.data(), static_cast<int>(line.size()), pixelSize, bold ? 1 : 0));
}

// The page draws its lines this far apart; DejaVu Sans's own spacing is
// about 1.16 of its size.
float CanvasRenderer::Measure::LineHeight(int pixelSize, bool) {
  return std::ceil(static_cast<float>(pixelSize) * 1.17f);
}

CanvasRenderer::CanvasRenderer() {
  commands_.reserve(65536);
  labelOf_.reserve(1024);
  spriteMade_.resize(art::SpriteCatalogue().size(), false);
  labels_.reserve(512);
  freeSlots_.reserve(512);
}

void CanvasRenderer::Draw(World& world, int outW, int outH, const Text* caretLabel, view::Insets insets) {
  ++frame_;
  picture_.Build(world, outW, outH, caretLabel, insets);
  const std::vector<view::Item>& items = picture_.Items();
  // Every label's picture is kept up to date, drawn or not.
  labelOf_.assign(items.size(), nullptr);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == view::ItemKind::Label) labelOf_[i] = &LabelFor(items[i]);
  Sweep();
  // The page keeps what it drew last, unless the browser cleared the canvas
  // since (a new size, a lost context).
  if (quarry_page_cleared() != 0) damage_.Invalidate();
  damage_.Compare(picture_, [&](size_t i) {
    const view::Item& item = items[i];
    return item.kind == view::ItemKind::Label ? view::LabelBounds(item, Place(item, *labelOf_[i]))
                                              : view::ItemBounds(picture_, item);
  });
  // The canvas's clip leaves exactly what it would draw only where the
  // drawing is a copy of whole pixels (the large pieces, copied 1:1 at whole
  // pixels) or a fill of whole pixels; every other part is drawn uncut.
  damage_.HoldWhole(picture_, [&](size_t i, auto&& take) {
    const view::Item& item = items[i];
    switch (item.kind) {
      case view::ItemKind::Fill: {
        const view::Rect& r = item.box;
        if (r.x != std::round(r.x) || r.y != std::round(r.y) || r.w != std::round(r.w) || r.h != std::round(r.h))
          take(r);
        break;
      }
      case view::ItemKind::Quad:
        take(view::ItemBounds(picture_, item));
        break;
      case view::ItemKind::Sprite:
        for (uint32_t k = 0; k < item.pieceCount; ++k) {
          const view::Piece& p = picture_.Pieces()[item.firstPiece + k];
          if (!CopiedWhole(item, p))
            take(view::TurnedBounds(p.dst, {p.dst.x + p.pivot.x, p.dst.y + p.pivot.y}, item.angle));
        }
        break;
      case view::ItemKind::Label:
        take(view::LabelBounds(item, Place(item, *labelOf_[i])));
        break;
    }
  });
  if (!damage_.Changed()) {
    ++stillDraws_;
    return;
  }
  stillDraws_ = 0;
  Commands(damage_.Full() ? std::span<const view::PixelBox>() : damage_.Boxes());
  damage_.Shown();
  quarry_present(commands_.data(), static_cast<int>(commands_.size()));
}

int CanvasRenderer::CompareWithWhole() {
  Commands({});
  return quarry_compare_whole(commands_.data(), static_cast<int>(commands_.size()));
}

void CanvasRenderer::Commands(std::span<const view::PixelBox> boxes) {
  commands_.clear();
  if (boxes.empty()) return Commands(nullptr);
  // One box at a time, each clipped to its own rectangle: a clip of several
  // may change how an antialiased edge inside one of them is drawn.
  for (const view::PixelBox& b : boxes) {
    Put(6, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    Commands(&b);
    Put(7);
  }
}

void CanvasRenderer::Commands(const view::PixelBox* box) {
  const std::vector<view::Item>& items = picture_.Items();
  auto drawn = [&](size_t i) { return !box || damage_.BoxOf(i).Touches(*box); };
  for (size_t i = 0; i < items.size(); ++i) {
    if (!drawn(i)) continue;
    const view::Item& item = items[i];
    const view::Rgba8 c = item.color;
    switch (item.kind) {
      case view::ItemKind::Fill:
        Put(1, item.box.x, item.box.y, item.box.w, item.box.h, c.r, c.g, c.b, c.a);
        break;
      case view::ItemKind::Quad: {
        const view::Point(&p)[4] = item.corners;
        Put(2, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, c.r, c.g, c.b, c.a);
        break;
      }
      case view::ItemKind::Sprite:
        Sprite(item);
        break;
      case view::ItemKind::Label: {
        const Label& l = *labelOf_[i];
        const view::LabelBoxes at = Place(item, l);
        if (l.slot >= 0 && item.visible) {
          const float slot = static_cast<float>(l.slot);
          if (item.outline && l.outlineWidth > 0)
            Bitmap(5, slot, 0, 0, 0, 0, at.outline, item.angle, at.outlinePivot, item.outlineColor, false);
          else if (item.shadow)
            Bitmap(4, slot, 0, 0, 0, 0, at.shadow, item.angle, at.pivot, at.shadowColor, false);
          Bitmap(4, slot, 0, 0, 0, 0, at.text, item.angle, at.pivot, c, false);
        }
        if (item.caret) {
          const view::Rgba8 p = item.plain;
          Put(1, at.caret.x, at.caret.y, at.caret.w, at.caret.h, p.r, p.g, p.b, 255);
        }
        break;
      }
    }
  }
}

view::LabelBoxes CanvasRenderer::Place(const view::Item& item, const Label& l) {
  return view::PlaceLabel(item, static_cast<float>(l.width), static_cast<float>(l.height), l.slot >= 0,
                          static_cast<float>(l.outlineWidth));
}

bool CanvasRenderer::CopiedWhole(const view::Item& item, const view::Piece& p) {
  // The page copies an unturned piece this large 1:1 at whole pixels, from a
  // picture made at its size (see library_quarry.js).
  return item.angle == 0 && static_cast<double>(p.dst.w) * static_cast<double>(p.dst.h) > 40000;
}

void CanvasRenderer::Bitmap(int op, float id, int sx, int sy, int sw, int sh, view::Rect d, float angle,
                            view::Point pivot, view::Rgba8 c, bool add) {
  Put(static_cast<float>(op), id, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sw),
      static_cast<float>(sh), d.x, d.y, d.w, d.h, angle, pivot.x, pivot.y, c.r, c.g, c.b, c.a, add ? 1.0f : 0.0f);
}

void CanvasRenderer::Sprite(const view::Item& item) {
  const size_t index = static_cast<size_t>(item.sprite - art::SpriteCatalogue().data());
  if (!spriteMade_[index]) {
    // Painted on first use, like the desktop's textures, and kept.
    const art::Canvas canvas = art::PaintSprite(*item.sprite);
    quarry_sprite_make(static_cast<int>(index), canvas.Pixels().data(), canvas.Width(), canvas.Height());
    spriteMade_[index] = true;
  }
  for (int pass = 0; pass < (item.glow ? 2 : 1); ++pass) {
    view::Rgba8 c = item.color;
    if (pass == 1) c.a = item.glowAlpha;
    for (uint32_t i = 0; i < item.pieceCount; ++i) {
      const view::Piece& p = picture_.Pieces()[item.firstPiece + i];
      Bitmap(3, static_cast<float>(index), p.sx, p.sy, p.sw, p.sh, p.dst, item.angle, p.pivot, c, pass == 1);
    }
  }
}

const CanvasRenderer::Label& CanvasRenderer::LabelFor(const view::Item& item) {
  Label& e = labels_[view::LabelKeyOf(item.text->GetObject())];
  if (e.NeedsPicture(item, frame_)) Make(e);
  return e;
}

void CanvasRenderer::Drop(Label& e) {
  if (e.slot < 0) return;
  quarry_label_drop(e.slot);
  freeSlots_.push_back(e.slot);
  e.slot = -1;
}

void CanvasRenderer::Make(Label& e) {
  Drop(e);
  e.width = e.height = e.outlineWidth = 0;
  if (e.text.empty()) return;
  const Look& look = e.look;
  e.Fit(measure_);
  if (e.fitted.lines.empty()) return;
  if (freeSlots_.empty()) {
    e.slot = nextSlot_++;
  } else {
    e.slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  ++rebuilds_;
  const int px = e.fitted.pixelSize;
  e.outlineWidth = look.outline ? view::OutlineWidth(px) : 0;
  // The lines are the fitted ones: the page breaks only where they do.
  const int size = quarry_label_make(e.slot, e.fitted.lines.data(), static_cast<int>(e.fitted.lines.size()), px,
                                     static_cast<int>(measure_.LineHeight(px, look.bold)), look.bold ? 1 : 0,
                                     static_cast<int>(look.align), e.outlineWidth);
  e.width = size / 65536;
  e.height = size % 65536;
}

bool CanvasRenderer::Drawn(const Text& text, DrawnText& out) const {
  const Object& owner = text.GetObject();
  const auto it = labels_.find(view::LabelKeyOf(owner));
  if (it == labels_.end() || it->second.usedFrame != frame_ || it->second.slot < 0) return false;
  const Label& l = it->second;
  for (const view::Item& item : picture_.Items()) {
    if (item.kind != view::ItemKind::Label || item.text != &text) continue;
    const view::LabelBoxes at = view::PlaceLabel(item, static_cast<float>(l.width), static_cast<float>(l.height), true,
                                                 static_cast<float>(l.outlineWidth));
    out.box = at.text;
    out.boxWidth = item.boxWidth;
    out.pixelSize = l.fitted.pixelSize;
    out.outlined = item.outline && l.outlineWidth > 0;
    out.clipped = l.fitted.clipped;
    out.lines = l.fitted.lines;
    return true;
  }
  return false;
}

void CanvasRenderer::Sweep() {
  // Labels drawn in neither this frame nor the last give their pictures back.
  view::SweepLabels(labels_, frame_, [this](Label& e) { Drop(e); });
}

}  // namespace quarry::web
