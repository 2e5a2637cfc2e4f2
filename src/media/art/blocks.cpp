// The minable blocks, the boss and the bonus target.
#include <algorithm>
#include <vector>

#include "media/art/painters.h"
#include "media/art/shapes.h"

namespace quarry::art {

namespace {

// A soft drop shadow, then the dark outline of a rounded block.
void BlockBase(Canvas& c, float m, float r, Rgba outline) {
  // Only the width is read, so the proportions hold for a square canvas; the shadow goes first and
  // the outline then hides all but its lowest strip.
  float s = static_cast<float>(c.Width());
  RoundRect(c, m, m + s * 0.03f, s - 2 * m, s - 2 * m, r, Solid{Hex(0x000000, 0.22f)});
  RoundRect(c, m, m, s - 2 * m, s - 2 * m, r, Solid{outline});
}

// Light along the top and a shadow along the bottom of a rounded face.
void Bevel(Canvas& c, Box b, float r) {
  // Centre and half extents, the form SdRoundRect takes.
  float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f, hw = (b.x1 - b.x0) * 0.5f, hh = (b.y1 - b.y0) * 0.5f;
  FillShape(
      c, b,
      [=](float px, float py) {
        float outer = SdRoundRect(px, py, cx, cy, hw, hh, r);
        // Taking the larger of outer and -inner keeps what is inside outer but outside inner.
        // Moving the centre down 5 and cutting the half height by 5 leaves the bottom edge where
        // it was and lowers the top edge by 10, so a strip up to 10 pixels deep remains along the
        // top. These are pixels, not fractions of the canvas.
        float inner = SdRoundRect(px, py, cx, cy + 5, hw, hh - 5, r);
        return std::max(outer, -inner);
      },
      Solid{Hex(0xFFFFFF, 0.30f)});
  FillShape(
      c, b,
      [=](float px, float py) {
        float outer = SdRoundRect(px, py, cx, cy, hw, hh, r);
        // The mirror case: the top edge stays at cy - hh and the bottom one rises to cy + hh - 12,
        // leaving a dark strip up to 12 pixels deep.
        float inner = SdRoundRect(px, py, cx, cy - 6, hw, hh - 6, r);
        return std::max(outer, -inner);
      },
      Solid{Hex(0x000000, 0.25f)});
}
void Bevel(Canvas& c, float inset, float r) {
  float s = static_cast<float>(c.Width());
  Bevel(c, {inset, inset, s - inset, s - inset}, r);
}

}  // namespace

// Works from back to front: base, four planks, knots, nails, and the bevel last so that its light
// and shadow fall over all of them.
void PaintWoodBlock(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  // The outline stays visible for 0.03 of the width: at 200 pixels, m is 8 and the face starts at
  // 14. Taking the same 0.03 off the radius keeps the face's corners parallel to the outline's.
  const float m = s * 0.04f, r = s * 0.11f, inset = m + s * 0.03f;
  BlockBase(c, m, r, Hex(0x5A3518));
  const float cx = s * 0.5f, cy = s * 0.5f, hw = (s - 2 * inset) * 0.5f;
  const int planks = 4;
  const float plankH = (s - 2 * inset) / planks;
  for (int i = 0; i < planks; ++i) {
    float top = inset + plankH * static_cast<float>(i);
    // (i * 5) % 3 runs 0, 2, 1, 0, so the mix is 0, 1, 0.5, 0 and no two neighbouring planks share
    // a tone.
    Rgba base = Mix(Hex(0xC98A4B), Hex(0xB5763A), static_cast<float>((i * 5) % 3) / 2.0f);
    // A seed of its own (11, 18, 25, 32) keeps the grain from repeating from plank to plank.
    auto seed = static_cast<uint32_t>(11 + i * 7);
    FillShape(
        c, {inset, top, s - inset, top + plankH},
        [=](float px, float py) {
          // The larger of the two distances is the overlap of both shapes, so the top and bottom
          // planks follow the block's rounded corners.
          float block = SdRoundRect(px, py, cx, cy, hw, hw, r - s * 0.03f);
          // The extra 4 pixels push the plank's own rounded ends past the block's sides. The 1.5
          // taken off above and below leaves a 3 pixel gap between planks, where the dark base
          // shows.
          float plank = SdRoundRect(px, py, cx, top + plankH * 0.5f, hw + 4, plankH * 0.5f - 1.5f, 3);
          return std::max(block, plank);
        },
        [=](float px, float py) {
          // The noise changes far more slowly along x than along y, which stretches it into
          // streaks along the plank.
          float n = Fbm(px * 0.012f, py * 0.09f, seed, 3);
          // Bands across y, bent by the noise shifting their phase by up to 14 radians; the result
          // lies in 0 to 1.
          float grain = 0.5f + 0.5f * std::sin(py * 0.55f + n * 14.0f);
          // Ranges from about 0.77 to 1.09; Shade clamps the channels that pass 1.
          float f = 0.82f + 0.22f * grain + 0.1f * (n - 0.5f);
          return Shade(base, f);
        });
  }
  // Knots and nails.
  const P knots[] = {{s * 0.32f, inset + plankH * 0.55f}, {s * 0.68f, inset + plankH * 2.45f}};
  // The heights count in planks: 0.55 falls in the first and 2.45 in the third.
  for (P k : knots) {
    Ellipse(c, k.x, k.y, s * 0.055f, s * 0.03f, Solid{Hex(0x7A4A22)});
    Ellipse(c, k.x, k.y, s * 0.028f, s * 0.014f, Solid{Hex(0x5A3518)});
  }
  for (int i = 0; i < planks; ++i) {
    float y = inset + plankH * (static_cast<float>(i) + 0.5f);
    for (float x : {inset + s * 0.07f, s - inset - s * 0.07f}) {
      Circle(c, x, y, s * 0.022f, Solid{Hex(0x6E6A66)});
      // The glint sits up and to the left, the side the light comes from.
      Circle(c, x - 1.5f, y - 1.5f, s * 0.01f, Solid{Hex(0xD8D4CE)});
    }
  }
  Bevel(c, inset, r - s * 0.03f);
}

// Lays mortar over the whole face, then bricks on top of it with gaps, so the joints are simply
// what the bricks leave uncovered.
void PaintBrickBlock(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  const float m = s * 0.04f, r = s * 0.11f, inset = m + s * 0.03f;
  BlockBase(c, m, r, Hex(0x5C2418));
  const float cx = s * 0.5f, cy = s * 0.5f, hw = (s - 2 * inset) * 0.5f, ir = r - s * 0.03f;
  // Shared by the mortar, which fills this shape, and by the bricks, which are clipped to it.
  auto blockSd = [=](float px, float py) { return SdRoundRect(px, py, cx, cy, hw, hw, ir); };
  FillShape(c, {inset, inset, s - inset, s - inset}, blockSd,
            [=](float px, float py) { return Shade(Hex(0xE4D3BC), 0.9f + 0.15f * Fbm(px * 0.05f, py * 0.05f, 3, 2)); });
  const int rows = 5;
  // The gap is taken off every side of a brick, so the joint between two bricks is twice as wide,
  // 0.036 of the width.
  const float rowH = (s - 2 * inset) / rows, brickW = (s - 2 * inset) / 2.5f, gap = s * 0.018f;
  for (int row = 0; row < rows; ++row) {
    float top = inset + rowH * static_cast<float>(row);
    // Odd rows start half a brick to the left. With 2.5 bricks to a row, the half brick then falls
    // at the left end instead of the right.
    float shift = (row % 2) ? -brickW * 0.5f : 0.0f;
    for (int k = -1; k < 4; ++k) {
      float left = inset + shift + brickW * static_cast<float>(k);
      float bx = left + brickW * 0.5f, by = top + rowH * 0.5f;
      // The smallest value is 40 - 5 = 35, so the cast never meets a negative number, and no two
      // bricks share a seed.
      auto seed = static_cast<uint32_t>(row * 17 + k * 5 + 40);
      // Sampled once per brick, not per pixel: one even tone for the brick, the same at every
      // painting.
      float tone = ValueNoise(static_cast<float>(row) * 3.1f, static_cast<float>(k) * 1.7f, 9);
      Rgba base = Mix(Hex(0xC4553B), Hex(0xA8412E), tone);
      FillShape(
          c, {left, top, left + brickW, top + rowH},
          [=](float px, float py) {
            float brick = SdRoundRect(px, py, bx, by, brickW * 0.5f - gap, rowH * 0.5f - gap, s * 0.02f);
            // Adding gap to the block's distance shrinks it by that much, which leaves a rim of
            // mortar along the outer edge as well.
            return std::max(brick, blockSd(px, py) + gap);
          },
          [=](float px, float py) {
            float n = Fbm(px * 0.08f, py * 0.08f, seed, 3);
            // The top quarter of the row is 8% lighter, as if lit from above.
            float lift = (py < by - rowH * 0.25f) ? 1.08f : 1.0f;
            return Shade(base, (0.85f + 0.3f * n) * lift);
          });
    }
  }
  Bevel(c, inset, ir);
}

// Brushed face, raised plate, shine, rivets, then the bevel over everything.
void PaintSteelBlock(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  const float m = s * 0.04f, r = s * 0.08f, inset = m + s * 0.03f;
  BlockBase(c, m, r, Hex(0x2E3640));
  const float cx = s * 0.5f, cy = s * 0.5f, hw = (s - 2 * inset) * 0.5f, ir = r - s * 0.02f;
  FillShape(
      c, {inset, inset, s - inset, s - inset},
      [=](float px, float py) { return SdRoundRect(px, py, cx, cy, hw, hw, ir); },
      [=](float px, float py) {
        // Both points have the same x, so the colour changes with y alone.
        Rgba g = Gradient{{0, inset}, {0, s - inset}, Hex(0xC9D3DC), Hex(0x7D8B98)}(px, py);
        // Very slow along x and fast along y: long, thin horizontal brush marks.
        float brushed = Fbm(px * 0.004f, py * 0.6f, 21, 3);
        return Shade(g, 0.9f + 0.18f * brushed);
      });
  // A raised inner plate.
  const float plate = hw - s * 0.12f;
  // The plate's shadow lies 3 pixels lower and must come before the plate that covers the rest of
  // it.
  RoundRect(c, cx - plate, cy - plate + 3, plate * 2, plate * 2, s * 0.04f, Solid{Hex(0x4A5663, 0.55f)});
  FillShape(
      c, {cx - plate, cy - plate, cx + plate, cy + plate},
      [=](float px, float py) { return SdRoundRect(px, py, cx, cy, plate, plate, s * 0.04f); },
      [=](float px, float py) {
        Rgba g = Gradient{{cx - plate, cy - plate}, {cx + plate, cy + plate}, Hex(0xDDE5EC), Hex(0x8E9CA9)}(px, py);
        return Shade(g, 0.92f + 0.12f * Fbm(px * 0.005f, py * 0.5f, 33, 3));
      });
  // A diagonal shine across the plate.
  FillShape(
      c, {cx - plate, cy - plate, cx + plate, cy + plate},
      [=](float px, float py) {
        // The distance to the line dx + dy = -0.08 s, which rises to the right and passes above
        // and left of the centre. Dividing by the square root of 2 turns the sum into pixels;
        // taking off 0.05 s gives a band 0.1 s wide.
        float band = std::fabs((px - cx) + (py - cy) + s * 0.08f) / 1.41421356f - s * 0.05f;
        return std::max(band, SdRoundRect(px, py, cx, cy, plate, plate, s * 0.04f));
      },
      Solid{Hex(0xFFFFFF, 0.28f)});
  // Halfway between the plate's edge at 0.31 s from the centre and the face's edge at 0.43 s.
  const float ro = hw - s * 0.06f;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      float x = cx + sx * ro, y = cy + sy * ro;
      Circle(c, x + 1, y + 2, s * 0.032f, Solid{Hex(0x2E3640, 0.5f)});
      Circle(c, x, y, s * 0.032f, Gradient{{x - 6, y - 6}, {x + 6, y + 6}, Hex(0xF2F5F8), Hex(0x6B7886)});
    }
  Bevel(c, inset, ir);
}

// The block fills only the part from 0.2 to 0.95 of the height, which leaves room above for the
// horns. They are painted first, so the body hides their roots.
void PaintBoss(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  const float cx = s * 0.5f;
  const float top = s * 0.2f, bottom = s * 0.95f, left = s * 0.07f, right = s * 0.93f;
  const float r = s * 0.1f;
  // Horns behind the block.
  for (float side : {-1.0f, 1.0f}) {
    float bx = cx + side * s * 0.3f;
    // Multiplying each x offset by side mirrors the horn. That also reverses the order of the
    // points, which the even-odd fill does not mind.
    std::vector<P> horn = {{bx - side * s * 0.08f, top + s * 0.08f},
                           {bx + side * s * 0.16f, s * 0.02f},
                           {bx + side * s * 0.1f, top + s * 0.1f}};
    Polygon(c, horn, Solid{Hex(0x2A1E3A)});
    std::vector<P> hornIn = {{bx - side * s * 0.05f, top + s * 0.07f},
                             {bx + side * s * 0.13f, s * 0.05f},
                             {bx + side * s * 0.07f, top + s * 0.07f}};
    Polygon(c, hornIn, Gradient{{0, s * 0.02f}, {0, top}, Hex(0xFFF1D0), Hex(0xC9B48A)});
  }
  const float hw = (right - left) * 0.5f, hh = (bottom - top) * 0.5f, cy = (top + bottom) * 0.5f;
  RoundRect(c, left, top + s * 0.03f, right - left, bottom - top, r, Solid{Hex(0x000000, 0.25f)});
  RoundRect(c, left, top, right - left, bottom - top, r, Solid{Hex(0x1E1430)});
  const float in = s * 0.025f;
  FillShape(
      c, {left, top, right, bottom},
      [=](float px, float py) { return SdRoundRect(px, py, cx, cy, hw - in, hh - in, r - in); },
      [=](float px, float py) {
        Rgba g = Gradient{{0, top}, {0, bottom}, Hex(0x7A5BA8), Hex(0x3D2B5C)}(px, py);
        // The same scale on both axes gives blotches like stone, not streaks.
        float n = Fbm(px * 0.02f, py * 0.02f, 77, 4);
        return Shade(g, 0.8f + 0.4f * n);
      });
  // Cracks.
  const P crack1[] = {{left + s * 0.06f, top + s * 0.18f},
                      {left + s * 0.14f, top + s * 0.24f},
                      {left + s * 0.12f, top + s * 0.33f},
                      {left + s * 0.19f, top + s * 0.4f}};
  const P crack2[] = {{right - s * 0.05f, bottom - s * 0.25f},
                      {right - s * 0.13f, bottom - s * 0.19f},
                      {right - s * 0.11f, bottom - s * 0.1f}};
  // Joins each point to the next, so four points give three strokes; their round ends close the
  // corners.
  for (size_t i = 0; i + 1 < std::size(crack1); ++i)
    Line(c, crack1[i], crack1[i + 1], s * 0.012f, Solid{Hex(0x21162F)});
  for (size_t i = 0; i + 1 < std::size(crack2); ++i)
    Line(c, crack2[i], crack2[i + 1], s * 0.012f, Solid{Hex(0x21162F)});
  // Glowing angry eyes with slanted brows.
  const float eyeY = top + s * 0.27f;
  for (float side : {-1.0f, 1.0f}) {
    float ex = cx + side * s * 0.17f;
    Ellipse(c, ex, eyeY, s * 0.105f, s * 0.085f, Solid{Hex(0xFFB347, 0.35f)});
    Ellipse(c, ex, eyeY, s * 0.085f, s * 0.068f, Solid{Hex(0xFFF6E0)});
    // Moved against side, so both pupils sit closer to the middle of the face.
    Circle(c, ex - side * s * 0.02f, eyeY + s * 0.01f, s * 0.038f, Solid{Hex(0xD8261C)});
    Circle(c, ex - side * s * 0.02f, eyeY + s * 0.01f, s * 0.018f, Solid{Hex(0x1A0A0A)});
    Circle(c, ex - side * s * 0.03f, eyeY - s * 0.005f, s * 0.008f, Solid{pal::kWhite});
    // The inner end is the lower one (0.055 s above the eye's centre against 0.125 s), which gives
    // the scowl.
    Line(c, {ex - side * s * 0.1f, eyeY - s * 0.055f}, {ex + side * s * 0.08f, eyeY - s * 0.125f}, s * 0.045f,
         Solid{Hex(0x140C20)});
  }
  // A wide mouth with teeth.
  const float mouthY = top + s * 0.52f, mw = s * 0.24f, mh = s * 0.085f;
  RoundRect(c, cx - mw, mouthY - mh, mw * 2, mh * 2, s * 0.06f, Solid{Hex(0x1A0F24)});
  RoundRect(c, cx - mw * 0.8f, mouthY + mh * 0.2f, mw * 1.6f, mh * 0.7f, s * 0.03f, Solid{Hex(0x9E2A3A)});
  const int teeth = 6;
  for (int i = 0; i < teeth; ++i) {
    // Splits 1.7 mw into six equal slots and centres a tooth in each: the first at -0.71 mw from
    // the middle, the last at +0.71 mw.
    float tx = cx - mw * 0.85f + (mw * 1.7f) * (static_cast<float>(i) + 0.5f) / teeth;
    // Half a tooth's width; at 0.42 of a slot, teeth fill 84% of it.
    float tw = mw * 1.7f / teeth * 0.42f;
    std::vector<P> tooth = {{tx - tw, mouthY - mh + 3}, {tx + tw, mouthY - mh + 3}, {tx, mouthY - mh * 0.1f}};
    Polygon(c, tooth, Solid{Hex(0xFFF6E0)});
  }
  Bevel(c, {left + in, top + in, right - in, bottom - in}, r - in);
}

// Discs are painted from the largest to the smallest, each covering the middle of the one before,
// so that only rings remain.
void PaintBonusTarget(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  const float cx = s * 0.5f, cy = s * 0.5f;
  Circle(c, cx, cy + s * 0.03f, s * 0.45f, Solid{Hex(0x000000, 0.2f)});
  const Rgba rings[] = {pal::kRed, pal::kWhite, pal::kRed, pal::kWhite};
  for (int i = 0; i < 4; ++i) {
    // Radii of 0.45, 0.355, 0.26 and 0.165 of the width.
    float rr = s * (0.45f - 0.095f * static_cast<float>(i));
    // The outermost disc is a dark rim; the red of the first ring goes over it, slightly smaller.
    Circle(c, cx, cy, rr, Solid{i == 0 ? Hex(0x8E2A1E) : rings[i]});
    if (i == 0) Circle(c, cx, cy, rr - s * 0.02f, Solid{rings[0]});
  }
  // The angle is minus a quarter turn, which points up because y grows downwards.
  std::vector<P> star = Star(cx, cy, s * 0.17f, s * 0.075f, 5, -1.5707963f);
  std::vector<P> shadow = Star(cx, cy + s * 0.015f, s * 0.17f, s * 0.075f, 5, -1.5707963f);
  Polygon(c, shadow, Solid{Hex(0x7A4A00, 0.5f)});
  Polygon(c, star, Gradient{{cx, cy - s * 0.17f}, {cx, cy + s * 0.15f}, Hex(0xFFE98A), Hex(0xF0A821)});
  Ellipse(c, cx - s * 0.16f, cy - s * 0.22f, s * 0.12f, s * 0.06f, Solid{Hex(0xFFFFFF, 0.35f)});
}

}  // namespace quarry::art
