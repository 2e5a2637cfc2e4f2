// The painter's pixel blending, signed distances, gradients and noise.
#include "media/art/canvas.h"

#include <algorithm>

namespace quarry::art {

namespace {
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Adding 0.5 before the cut rounds to the nearest: 0.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
float Len(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

// t is not clamped here; callers keep it within 0 to 1.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba Shade(Rgba c, float f) { return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a}; }
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Rgba Canvas::At(int x, int y) const {
  // Rows are stored from first_ on, so y must be one of the band's rows; neither x nor y is
  // checked.
  const uint8_t* p = &px_[(static_cast<size_t>(y - first_) * w_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  uint8_t* p = &px_[(static_cast<size_t>(y - first_) * w_ + x) * 4];
  float sa = Clamp01(c.a) * Clamp01(coverage);
  // Returning here also keeps oa above zero for the divisions below.
  if (sa <= 0.0f) return;
  // Opaque over anything: the blend below gives the colour itself, exactly.
  if (sa >= 1.0f) {
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = 255;
    return;
  }
  float da = p[3] / 255.0f;
  // "Over" for straight alpha: the colours are weighted by alpha, then divided by the resulting
  // alpha. Black at half coverage on opaque white: sa 0.5, keep 0.5, oa 1, so each channel becomes
  // 128.
  float oa = sa + da * (1.0f - sa);
  float keep = da * (1.0f - sa);
  p[0] = ToByte((c.r * sa + p[0] / 255.0f * keep) / oa);
  p[1] = ToByte((c.g * sa + p[1] / 255.0f * keep) / oa);
  p[2] = ToByte((c.b * sa + p[2] / 255.0f * keep) / oa);
  p[3] = ToByte(oa);
}

void Canvas::Clear(Rgba c) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = ToByte(c.r);
    px_[i + 1] = ToByte(c.g);
    px_[i + 2] = ToByte(c.b);
    px_[i + 3] = ToByte(c.a);
  }
}

float SdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float r) {
  // A radius larger than the half extents would turn the shape inside out.
  r = std::min(r, std::min(hw, hh));
  // Measured from the inner rectangle whose corners are the centres of the roundings. With hw = hh
  // = 10 and r = 2, the centre has q = -8 and a distance of -8 - 2 = -10.
  float qx = std::fabs(px - cx) - hw + r, qy = std::fabs(py - cy) - hh + r;
  float outside = Len(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdCircle(float px, float py, float cx, float cy, float r) { return Len(px - cx, py - cy) - r; }

float SdEllipse(float px, float py, float cx, float cy, float rx, float ry) {
  // Scaled-circle approximation, corrected by the gradient length so the
  // edge stays about one pixel soft.
  float dx = (px - cx) / rx, dy = (py - cy) / ry;
  float k = Len(dx, dy);
  // At the very centre the gradient below would divide by zero.
  if (k == 0.0f) return -std::min(rx, ry);
  float gx = dx / rx, gy = dy / ry;
  float g = Len(gx, gy) / k;
  return (k - 1.0f) / g;
}

float SdSegment(float px, float py, P a, P b) {
  float bx = b.x - a.x, by = b.y - a.y, ax = px - a.x, ay = py - a.y;
  float ll = bx * bx + by * by;
  // Clamping keeps the nearest point on the segment; one of no length counts as a point.
  float t = ll > 0.0f ? Clamp01((ax * bx + ay * by) / ll) : 0.0f;
  return Len(ax - bx * t, ay - by * t);
}

namespace {
// Whether the point is inside by the even-odd rule: the edges crossed by a
// ray from it towards +x.
bool Inside(float px, float py, std::span<const P> v) {
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    // Being strict on one side only counts a shared corner once and skips level edges, so the
    // division below never meets zero.
    bool crosses = (v[i].y > py) != (v[j].y > py);
    if (crosses && px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
  }
  return inside;
}
}  // namespace

float SdPolygon(float px, float py, std::span<const P> v) {
  // Too few points for an area: so far away that nothing is painted.
  if (v.size() < 3) return 1e9f;
  float d = 1e30f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) d = std::min(d, SdSegment(px, py, v[j], v[i]));
  return Inside(px, py, v) ? -d : d;
}

PolygonShape::PolygonShape(std::span<const P> pts) : pts_(pts) {
  // Returning early leaves lines_valid_ false, and every call then takes the full distance. The
  // span is not a copy, so the points must outlive this object.
  if (pts.size() < 3 || pts.size() > kMaxEdges) return;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const float dx = pts[i].x - pts[j].x, dy = pts[i].y - pts[j].y, length = Len(dx, dy);
    if (!(length > 0.0f)) return;
    // The edge's unit normal; an edge from (0, 0) to (10, 0) gives the line value y.
    lines_[i][0] = -dy / length;
    lines_[i][1] = dx / length;
    lines_[i][2] = -(lines_[i][0] * pts[j].x + lines_[i][1] * pts[j].y);
  }
  lines_valid_ = true;
}

float PolygonShape::operator()(float px, float py) const {
  if (!lines_valid_) return SdPolygon(px, py, pts_);
  // A segment is never nearer than its line. The margin beyond half a pixel
  // covers the rounding of both distances for coordinates of a few
  // thousand pixels, so that the sign alone gives the very coverage the
  // distance would.
  constexpr float kDecided = 0.52f;
  for (size_t i = 0; i < pts_.size(); ++i)
    if (std::fabs(lines_[i][0] * px + lines_[i][1] * py + lines_[i][2]) < kDecided) return SdPolygon(px, py, pts_);
  return Inside(px, py, pts_) ? -1.0f : 1.0f;
}

float SdArc(float px, float py, P c, float r, float a0, float a1, float hw) {
  float dx = px - c.x, dy = py - c.y;
  // atan2 gives -pi to pi; the loops turn that into the range starting at a0, so -pi/2 reads as 3
  // pi/2 for an arc from pi to 2 pi.
  float ang = std::atan2(dy, dx);
  const float twoPi = 6.28318531f;
  while (ang < a0) ang += twoPi;
  while (ang > a0 + twoPi) ang -= twoPi;
  if (ang <= a1) return std::fabs(Len(dx, dy) - r) - hw;
  P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
  P e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
  // Beyond the sweep the nearer end counts, which makes the round caps.
  return std::min(Len(px - e0.x, py - e0.y), Len(px - e1.x, py - e1.y)) - hw;
}

Rgba Gradient::operator()(float x, float y) const {
  float dx = b.x - a.x, dy = b.y - a.y;
  float ll = dx * dx + dy * dy;
  // How far the point lies along a to b; past either end the end's colour holds, and equal points
  // give ca.
  float t = ll > 0.0f ? Clamp01(((x - a.x) * dx + (y - a.y) * dy) / ll) : 0.0f;
  return Mix(ca, cb, t);
}

namespace {
float Lattice(int32_t x, int32_t y, uint32_t seed) {
  // Unsigned arithmetic, so negative cells wrap in a defined way.
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits fit a float exactly; the result includes both 0 and 1.
  return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  // floor, not a cast, so that -0.3 falls in cell -1 at offset 0.7.
  float fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  float tx = Smooth(x - fx), ty = Smooth(y - fy);
  float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave has its own seed, twice the frequency and half the weight. Dividing by norm
    // brings the sum back to 0 to 1, so octaves must be at least 1.
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
    norm += amp;
    x *= 2.0f;
    y *= 2.0f;
    amp *= 0.5f;
  }
  return sum / norm;
}

Box Bounds(std::span<const P> pts) {
  // Starts inside out, so that the first point sets all four sides.
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const P& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

}  // namespace quarry::art
