// Moving a face out of the boxes it must keep clear of.
#include "notices/keep_clear.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarry {

Vec2 ClearOf(Vec2 c, Vec2 h, std::span<const std::pair<Vec2, Vec2>> avoid, Vec2 bounds) {
  const auto inside = [&](Vec2 p) { return std::fabs(p.x) <= bounds.x - h.x && std::fabs(p.y) <= bounds.y - h.y; };
  // Out of one box may be into the next: a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    bool moved = false;
    for (const auto& [centre, half] : avoid) {
      const float ex = half.x + h.x, ey = half.y + h.y;
      if (std::fabs(c.x - centre.x) >= ex || std::fabs(c.y - centre.y) >= ey) continue;
      // To the nearest side that stays inside the bounds.
      const std::array<Vec2, 4> sides = {Vec2{centre.x - ex, c.y}, Vec2{centre.x + ex, c.y}, Vec2{c.x, centre.y - ey},
                                         Vec2{c.x, centre.y + ey}};
      const Vec2* best = nullptr;
      float bestMove = 0;
      for (const Vec2& side : sides) {
        const float move = std::fabs(side.x - c.x) + std::fabs(side.y - c.y);
        if (inside(side) && (!best || move < bestMove)) {
          best = &side;
          bestMove = move;
        }
      }
      if (!best) continue;
      c = *best;
      moved = true;
    }
    if (!moved) break;
  }
  return c;
}

void KeepClear::OnBegin() {
  Object* face = Face.Get();
  Object& root = GetObject();
  if (!face) return;
  const Vec3 origin = root.Parent() ? root.Parent()->WorldPosition() : Vec3{};
  std::array<std::pair<Vec2, Vec2>, 8> boxes{};
  size_t count = 0;
  for (std::string_view name : Avoid) {
    const Object* o = W().FindByName(name);
    if (!o || count == boxes.size()) continue;
    const Vec3 at = o->WorldPosition();
    boxes[count++] = {{at.x - origin.x, at.y - origin.y}, {o->size.x * 0.5f + Margin, o->size.y * 0.5f + Margin}};
  }
  // The face turns with the target: its box reaches further when turned.
  const float rad = root.rotation * 0.017453292f, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const Vec2 half{(face->size.x * c + face->size.y * s) * 0.5f, (face->size.x * s + face->size.y * c) * 0.5f};
  if (!std::isfinite(half.x) || !std::isfinite(half.y)) return;
  const Vec2 at{root.position.x, root.position.y};
  const Vec2 to = ClearOf(at, half, std::span(boxes.data(), count), {Bounds.x * 0.5f, Bounds.y * 0.5f});
  // The offset in the target's own turned frame.
  const float dx = to.x - at.x, dy = to.y - at.y, cs = std::cos(-rad), sn = std::sin(-rad);
  face->position = Vec3{dx * cs - dy * sn, dx * sn + dy * cs, 0};
}

}  // namespace quarry
