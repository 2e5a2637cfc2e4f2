// Fitting the canvas into the output's safe area, and the anchors' rule.
#include "view/layout.h"

#include <algorithm>
#include <cmath>

namespace quarry::view {

namespace {

constexpr float kDegToRad = 0.017453292f;

// An inset the page could not measure (or measured as nonsense) is none.
float Inset(float v, float limit) { return v > 0 ? std::min(v, limit) : 0; }

}  // namespace

Screen Screen::Fit(int outW, int outH, Insets insets) {
  Screen s;
  s.outW = outW;
  s.outH = outH;
  const float w = static_cast<float>(outW), h = static_cast<float>(outH);
  const float left = Inset(insets.left, w / 2), right = Inset(insets.right, w / 2);
  const float top = Inset(insets.top, h / 2), bottom = Inset(insets.bottom, h / 2);
  const float safeW = std::max(w - left - right, 1.0f), safeH = std::max(h - top - bottom, 1.0f);
  s.height = std::clamp(kLogicalWidth * safeH / safeW, kLogicalHeight, kTallestHeight);
  s.scale = std::min(safeW / kLogicalWidth, safeH / s.height);
  s.ox = left + (safeW - kLogicalWidth * s.scale) * 0.5f;
  s.oy = top + (safeH - s.height * s.scale) * 0.5f;
  return s;
}

Placement ScreenPlacement(const Screen& screen) {
  Placement p;
  p.w = kLogicalWidth;
  p.h = screen.height;
  return p;
}

Placement Place(const Object& o, const Placement& parent) {
  const float grown = parent.Growth();
  float shift = 0, growth = 0;
  if (grown != 0.0f) {
    switch (o.anchor) {
      case Anchor::Spread:
        if (parent.builtHeight > 0.0f) shift = o.position.y * grown / parent.builtHeight;
        break;
      case Anchor::Top:
        shift = grown * 0.5f;
        break;
      case Anchor::Bottom:
        shift = -grown * 0.5f;
        break;
      case Anchor::Stretch:
        growth = grown;
        break;
      case Anchor::Grow:
        growth = grown * 0.5f;
        break;
      case Anchor::Centre:
        break;
    }
  }
  const float rad = parent.rotation * kDegToRad;
  const float c = std::cos(rad), s = std::sin(rad);
  // Without a shift the arithmetic is the one the game's own placing does.
  const float y = shift != 0.0f ? o.position.y + shift : o.position.y;
  Placement p;
  p.x = parent.x + (o.position.x * c - y * s);
  p.y = parent.y + (o.position.x * s + y * c);
  // A turn in (-360, 360) is the same picture, and no front end sees an
  // angle too large for its own arithmetic.
  p.rotation = std::fmod(parent.rotation + o.rotation, 360.0f);
  p.w = o.size.x;
  p.builtHeight = o.size.y;
  p.h = growth != 0.0f ? o.size.y + growth : o.size.y;
  p.shiftX = parent.shiftX;
  p.shiftY = parent.shiftY;
  if (shift != 0.0f) {
    p.shiftX -= shift * s;
    p.shiftY += shift * c;
  }
  return p;
}

Placement PlaceOnScreen(const Object& o, const Screen& screen) {
  const Object* parent = o.Parent();
  return Place(o, parent ? PlaceOnScreen(*parent, screen) : ScreenPlacement(screen));
}

}  // namespace quarry::view
