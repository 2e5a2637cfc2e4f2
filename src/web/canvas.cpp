// The frame's commands for the page: records of floats, each led by its kind.
//   1 fill   x y w h  r g b a
//   2 quad   x0 y0 x1 y1 x2 y2 x3 y3  r g b a
//   3 image  sprite sx sy sw sh  dx dy dw dh  angle pivotX pivotY  r g b a  add
//   4 label  slot   0 0 0 0      dx dy dw dh  angle pivotX pivotY  r g b a  0
#include "web/canvas.h"

#include "media/art/sprites.h"
#include "web/page_js.h"

namespace quarry::web {

CanvasRenderer::CanvasRenderer() {
  commands_.reserve(65536);
  spriteMade_.resize(art::SpriteCatalogue().size(), false);
  labels_.reserve(512);
  freeSlots_.reserve(512);
}

void CanvasRenderer::Draw(World& world, int outW, int outH, const Text* caretLabel) {
  ++frame_;
  picture_.Build(world, outW, outH, caretLabel);
  commands_.clear();
  // The bars around the canvas; the canvas itself is the picture's first fill.
  const view::Rect c = picture_.Items().front().box;
  const float w = static_cast<float>(outW), h = static_cast<float>(outH), bottom = c.y + c.h, right = c.x + c.w;
  const view::Rgba8 bar = view::kBars;
  for (const view::Rect r : {view::Rect{0, 0, w, c.y}, view::Rect{0, bottom, w, h - bottom},
                             view::Rect{0, c.y, c.x, c.h}, view::Rect{right, c.y, w - right, c.h}})
    if (r.w > 0 && r.h > 0) Put(1, r.x, r.y, r.w, r.h, bar.r, bar.g, bar.b, 255);
  for (const view::Item& item : picture_.Items()) {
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
        const Label& l = LabelFor(*item.text, item.pixelSize, item.wrapWidth);
        const bool has = l.slot >= 0;
        const view::LabelBoxes at =
            view::PlaceLabel(item, static_cast<float>(l.width), static_cast<float>(l.height), has);
        if (has && item.visible) {
          if (item.shadow)
            Bitmap(4, static_cast<float>(l.slot), 0, 0, 0, 0, at.shadow, item.angle, at.pivot, at.shadowColor, false);
          Bitmap(4, static_cast<float>(l.slot), 0, 0, 0, 0, at.text, item.angle, at.pivot, c, false);
        }
        if (item.caret) {
          const view::Rgba8 p = item.plain;
          Put(1, at.caret.x, at.caret.y, at.caret.w, at.caret.h, p.r, p.g, p.b, 255);
        }
        break;
      }
    }
  }
  Sweep();
  quarry_present(commands_.data(), static_cast<int>(commands_.size()));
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

const CanvasRenderer::Label& CanvasRenderer::LabelFor(const Text& text, int pixelSize, int wrapWidth) {
  const Object& owner = text.GetObject();
  Label& e = labels_[Key{owner.GetWorld().Id(), owner.GetHandle()}];
  e.usedFrame = frame_;
  const bool sameLook =
      e.pixelSize == pixelSize && e.wrapWidth == wrapWidth && e.bold == text.bold && e.align == text.align;
  if (e.revision == text.Revision() && sameLook) return e;
  e.revision = text.Revision();
  // A new revision may only be a new colour, which needs no new picture.
  if (e.text == text.GetText() && sameLook) return e;
  e.text.assign(text.GetText());
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;
  e.bold = text.bold;
  e.align = text.align;
  if (e.slot >= 0) {
    quarry_label_drop(e.slot);
    freeSlots_.push_back(e.slot);
    e.slot = -1;
  }
  e.width = e.height = 0;
  if (e.text.empty()) return e;
  if (freeSlots_.empty()) {
    e.slot = nextSlot_++;
  } else {
    e.slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  ++rebuilds_;
  const int size = quarry_label_make(e.slot, e.text.data(), static_cast<int>(e.text.size()), pixelSize, wrapWidth,
                                     text.bold ? 1 : 0, static_cast<int>(text.align));
  e.width = size / 65536;
  e.height = size % 65536;
  return e;
}

void CanvasRenderer::Sweep() {
  // Labels drawn in neither this frame nor the last give their pictures back.
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (it->second.usedFrame + 1 < frame_) {
      if (it->second.slot >= 0) {
        quarry_label_drop(it->second.slot);
        freeSlots_.push_back(it->second.slot);
      }
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quarry::web
