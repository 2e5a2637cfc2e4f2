// Point lists for the painter's polygons: stars and rotated outlines.
#pragma once

#include <cmath>
#include <vector>

#include "media/art/canvas.h"

namespace quarry::art {

// An n-pointed star; the first point at angle start (radians, y down).
inline std::vector<P> Star(float cx, float cy, float outer, float inner, int n, float start) {
  std::vector<P> pts;
  for (int i = 0; i < n * 2; ++i) {
    float a = start + 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    float r = (i % 2) ? inner : outer;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// Turns points about a centre by an angle (radians, y down: clockwise).
inline std::vector<P> Rotated(std::vector<P> pts, P centre, float angle) {
  float cs = std::cos(angle), sn = std::sin(angle);
  for (P& p : pts) {
    float dx = p.x - centre.x, dy = p.y - centre.y;
    p = {centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
  }
  return pts;
}

inline P RotatedPoint(P p, P centre, float angle) { return Rotated({p}, centre, angle)[0]; }

}  // namespace quarry::art
