// A tiny software painter for RGBA8 pixel buffers: anti-aliased shapes given
// by signed distance, gradients and value noise. Image space: x right, y down.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace quarry::art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
constexpr Rgba Hex(uint32_t rgb, float a = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // multiplies the colour channels, keeps alpha
Rgba WithAlpha(Rgba c, float a);

struct P {
  float x = 0, y = 0;
};

// Straight (not premultiplied) alpha, rows top to bottom, 4 bytes a pixel in
// the order R, G, B, A. A canvas may hold only a band of the picture's rows
// (rows first to end - 1): painting it paints just those rows, so that a
// large picture can be painted in bands side by side.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) : Canvas(width, height, 0, height) {}
  Canvas(int width, int height, int first, int end)
      : w_(width), h_(height), first_(first), end_(end), px_(static_cast<size_t>(width) * (end - first) * 4, 0) {}
  int Width() const { return w_; }
  int Height() const { return h_; }
  int FirstRow() const { return first_; }
  int EndRow() const { return end_; }
  // The band's rows, from FirstRow on.
  const std::vector<uint8_t>& Pixels() const { return px_; }
  std::vector<uint8_t>& Pixels() { return px_; }
  // y is a row of the picture, one of the band's.
  Rgba At(int x, int y) const;
  // Paints c over the pixel with the given coverage (0 to 1).
  void Blend(int x, int y, Rgba c, float coverage);
  // Fills everything, replacing what was there.
  void Clear(Rgba c);
  // Where the shapes' (0, 0) lies, in whole pixels: a picture painted over a
  // larger canvas at an origin is, pixel for pixel, the picture painted alone.
  void SetOrigin(int x, int y) {
    ox_ = x;
    oy_ = y;
  }
  int OriginX() const { return ox_; }
  int OriginY() const { return oy_; }

 private:
  int w_ = 0, h_ = 0, first_ = 0, end_ = 0;
  int ox_ = 0, oy_ = 0;
  std::vector<uint8_t> px_;
};

struct Box {
  float x0, y0, x1, y1;
};

// Paints every pixel of the box whose centre lies inside the shape, with
// coverage from the signed distance (negative inside) for a one-pixel soft
// edge. shade(x, y) gives the colour at a point.
template <class Sdf, class ShadeFn>
void FillShape(Canvas& c, Box box, Sdf sdf, ShadeFn shade) {
  const int ox = c.OriginX(), oy = c.OriginY();
  int x0 = static_cast<int>(std::floor(box.x0)) - 1 + ox, y0 = static_cast<int>(std::floor(box.y0)) - 1 + oy;
  int x1 = static_cast<int>(std::ceil(box.x1)) + 1 + ox, y1 = static_cast<int>(std::ceil(box.y1)) + 1 + oy;
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > c.Width()) x1 = c.Width();
  if (y0 < c.FirstRow()) y0 = c.FirstRow();
  if (y1 > c.EndRow()) y1 = c.EndRow();
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float px = static_cast<float>(x - ox) + 0.5f, py = static_cast<float>(y - oy) + 0.5f;
      float d = sdf(px, py);
      float cover = 0.5f - d;
      if (cover <= 0.0f) continue;
      if (cover > 1.0f) cover = 1.0f;
      c.Blend(x, y, shade(px, py), cover);
    }
  }
}

// Signed distances.
float SdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float radius);
float SdCircle(float px, float py, float cx, float cy, float r);
float SdEllipse(float px, float py, float cx, float cy, float rx, float ry);
float SdSegment(float px, float py, P a, P b);
float SdPolygon(float px, float py, std::span<const P> pts);
// An arc of a ring: centre, radius, angles in radians (a0 < a1, y down so
// angles run clockwise on screen), half thickness; round caps.
float SdArc(float px, float py, P c, float r, float a0, float a1, float halfWidth);

// Colour sources.
struct Solid {
  Rgba c;
  Rgba operator()(float, float) const { return c; }
};
struct Gradient {  // linear from point a (colour ca) to b (colour cb)
  P a, b;
  Rgba ca, cb;
  Rgba operator()(float x, float y) const;
};

// Smooth value noise in [0, 1], and a few octaves of it.
float ValueNoise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves);

// Convenience shapes; s is any colour source.
template <class S>
void RoundRect(Canvas& c, float x, float y, float w, float h, float r, S s) {
  float hw = w * 0.5f, hh = h * 0.5f, cx = x + hw, cy = y + hh;
  FillShape(
      c, {x, y, x + w, y + h}, [=](float px, float py) { return SdRoundRect(px, py, cx, cy, hw, hh, r); }, s);
}
template <class S>
void Circle(Canvas& c, float cx, float cy, float r, S s) {
  FillShape(
      c, {cx - r, cy - r, cx + r, cy + r}, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); }, s);
}
template <class S>
void Ellipse(Canvas& c, float cx, float cy, float rx, float ry, S s) {
  FillShape(
      c, {cx - rx, cy - ry, cx + rx, cy + ry}, [=](float px, float py) { return SdEllipse(px, py, cx, cy, rx, ry); },
      s);
}
template <class S>
void Line(Canvas& c, P a, P b, float width, S s) {
  float h = width * 0.5f;
  Box box{std::fmin(a.x, b.x) - h, std::fmin(a.y, b.y) - h, std::fmax(a.x, b.x) + h, std::fmax(a.y, b.y) + h};
  FillShape(
      c, box, [=](float px, float py) { return SdSegment(px, py, a, b) - h; }, s);
}
Box Bounds(std::span<const P> pts);
template <class S>
void Polygon(Canvas& c, std::span<const P> pts, S s) {
  FillShape(
      c, Bounds(pts), [pts](float px, float py) { return SdPolygon(px, py, pts); }, s);
}
template <class S>
void Arc(Canvas& c, P centre, float r, float a0, float a1, float width, S s) {
  float h = width * 0.5f;
  FillShape(
      c, {centre.x - r - h, centre.y - r - h, centre.x + r + h, centre.y + r + h},
      [=](float px, float py) { return SdArc(px, py, centre, r, a0, a1, h); }, s);
}

}  // namespace quarry::art
