// A tiny software painter for RGBA8 pixel buffers: anti-aliased shapes given
// by signed distance, gradients and value noise. Image space: x right, y down.
#pragma once

#include <algorithm>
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

// The canvas's pixels a fill of the box visits (x0 to x1 - 1, y0 to y1 - 1):
// the box a pixel wider on every side, within the canvas's band.
struct PixelRange {
  int x0, y0, x1, y1;
};
inline PixelRange PixelsOf(const Canvas& c, Box box) {
  const int ox = c.OriginX(), oy = c.OriginY();
  PixelRange r{static_cast<int>(std::floor(box.x0)) - 1 + ox, static_cast<int>(std::floor(box.y0)) - 1 + oy,
               static_cast<int>(std::ceil(box.x1)) + 1 + ox, static_cast<int>(std::ceil(box.y1)) + 1 + oy};
  if (r.x0 < 0) r.x0 = 0;
  if (r.y0 < 0) r.y0 = 0;
  if (r.x1 > c.Width()) r.x1 = c.Width();
  if (r.y0 < c.FirstRow()) r.y0 = c.FirstRow();
  if (r.y1 > c.EndRow()) r.y1 = c.EndRow();
  return r;
}

// A pixel's coverage from the signed distance at its centre (negative
// inside), for a one-pixel soft edge: 0 outside, 1 well inside.
inline float Coverage(float d) {
  float cover = 0.5f - d;
  if (cover <= 0.0f) return 0.0f;
  return cover > 1.0f ? 1.0f : cover;
}

// Paints every pixel of the box whose centre lies inside the shape, with
// coverage from the signed distance. shade(x, y) gives the colour at a point.
template <class Sdf, class ShadeFn>
void FillShape(Canvas& c, Box box, Sdf sdf, ShadeFn shade) {
  const int ox = c.OriginX(), oy = c.OriginY();
  const PixelRange r = PixelsOf(c, box);
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      float px = static_cast<float>(x - ox) + 0.5f, py = static_cast<float>(y - oy) + 0.5f;
      const float cover = Coverage(sdf(px, py));
      if (cover > 0.0f) c.Blend(x, y, shade(px, py), cover);
    }
  }
}

// Opaque shapes painted one over another: byte for byte what filling them
// one after another gives, when every colour shade(i, x, y) gives has an
// alpha of 1. A pixel that a later shape covers wholly is painted over by
// it whatever lay there, so the earlier ones neither shade nor blend it,
// which saves most of the work where large shapes overlap. At most 255
// shapes, each with its box.
template <class Sdf, class ShadeFn>
void FillOpaqueLayers(Canvas& c, std::span<const Sdf> shapes, std::span<const Box> boxes, ShadeFn shade) {
  const int ox = c.OriginX(), oy = c.OriginY();
  std::vector<PixelRange> ranges;
  ranges.reserve(boxes.size());
  int y0 = c.EndRow(), y1 = c.FirstRow();
  for (const Box& b : boxes) {
    ranges.push_back(PixelsOf(c, b));
    y0 = std::min(y0, ranges.back().y0);
    y1 = std::max(y1, ranges.back().y1);
  }
  // For each pixel of a row, 1 + the last shape covering it wholly (0: none).
  std::vector<uint8_t> top(static_cast<size_t>(c.Width()));
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y - oy) + 0.5f;
    std::fill(top.begin(), top.end(), uint8_t{0});
    for (size_t i = 0; i < shapes.size(); ++i) {
      const PixelRange& r = ranges[i];
      if (y < r.y0 || y >= r.y1) continue;
      for (int x = r.x0; x < r.x1; ++x)
        if (Coverage(shapes[i](static_cast<float>(x - ox) + 0.5f, py)) >= 1.0f)
          top[static_cast<size_t>(x)] = static_cast<uint8_t>(i + 1);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
      const PixelRange& r = ranges[i];
      if (y < r.y0 || y >= r.y1) continue;
      for (int x = r.x0; x < r.x1; ++x) {
        const size_t last = top[static_cast<size_t>(x)];
        if (last > i + 1) continue;
        const float px = static_cast<float>(x - ox) + 0.5f;
        const float cover = last == i + 1 ? 1.0f : Coverage(shapes[i](px, py));
        if (cover > 0.0f) c.Blend(x, y, shade(i, px, py), cover);
      }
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

// A polygon's signed distance as a fill needs it: a point more than half a
// pixel from every edge's line is wholly inside or wholly outside, so there
// the sign alone is given (-1 or 1, which the fill reads as it reads the
// distance itself); only the points near an edge pay for the distance.
class PolygonShape {
 public:
  explicit PolygonShape(std::span<const P> pts);
  float operator()(float px, float py) const;

 private:
  static constexpr size_t kMaxEdges = 8;
  std::span<const P> pts_;
  // Each edge's line as a * x + b * y + c, (a, b) of unit length.
  float lines_[kMaxEdges][3] = {};
  // False for a polygon of more edges or with an edge of no length.
  bool lines_valid_ = false;
};

template <class S>
void Polygon(Canvas& c, std::span<const P> pts, S s) {
  FillShape(c, Bounds(pts), PolygonShape(pts), s);
}
template <class S>
void Arc(Canvas& c, P centre, float r, float a0, float a1, float width, S s) {
  float h = width * 0.5f;
  FillShape(
      c, {centre.x - r - h, centre.y - r - h, centre.x + r + h, centre.y + r + h},
      [=](float px, float py) { return SdArc(px, py, centre, r, a0, a1, h); }, s);
}

}  // namespace quarry::art
