// The pickaxe skins, varied by head shape, colours and handle, and the hidden
// picture shown once the special code is accepted.
#include <vector>

#include "media/art/painters.h"
#include "media/art/shapes.h"

namespace quarry::art {

namespace {

// PaintPickaxe takes the head, grip and gem colours from this one table, wrapping its indices with
// a literal 12, so adding or removing an entry means changing those remainders too. Reordering
// entries recolours existing skins.
constexpr Rgba kMetals[] = {Hex(0x9AA4AE), Hex(0xF2C84B), Hex(0xD9814A), Hex(0x3FBF7F), Hex(0xE04455), Hex(0x3F7FE0),
                            Hex(0xA066D9), Hex(0x4A4258), Hex(0xA8E6F0), Hex(0xF06A2A), Hex(0xF29BC0), Hex(0x9BE8C8)};
// Indexed modulo a literal 5 in PaintPickaxe, which must match the number of entries.
constexpr Rgba kHandles[] = {Hex(0xB07A45), Hex(0x7A4B26), Hex(0x3A3A42), Hex(0xEDE3CF), Hex(0xB83A3A)};

// PaintPickaxe casts a number from 0 to 3 straight to this type, so the order decides which skins
// get which head, and a new shape also needs its remainder raised and a case in HeadOutline.
enum Shape { kPick, kPickAxe, kMattock, kCrystal };

// PaintCodeSkin fills this by position, so the order of the fields matters. gemColour is used only
// when gem is set.
struct Look {
  Shape shape;
  Rgba head, handle, grip;
  bool gem;
  Rgba gemColour;
};

// Returns the head's closed outline, still upright and centred on h, for PaintLook to turn. Sizes
// are fractions of the canvas width s, and L is half the head's length: on a 256 pixel canvas
// about 95 pixels.
std::vector<P> HeadOutline(Shape shape, float s, P h) {
  std::vector<P> pts;
  const float L = s * 0.37f;
  switch (shape) {
    case kPick: {
      // Both edges are parabolas in t, which runs from -1 to 1. At the middle they stand up above
      // and down below h.y; at the tips both reach h.y + droop, so they meet in a point and the
      // head curves downwards.
      const float up = s * 0.075f, down = s * 0.045f, droop = s * 0.07f;
      for (int i = 0; i <= 24; ++i) {
        float t = -1.0f + static_cast<float>(i) / 12.0f;
        pts.push_back({h.x + t * L, h.y - up * (1 - t * t) + droop * t * t});
      }
      // The lower edge runs back from right to left, so that the points go round the outline
      // without crossing it.
      for (int i = 24; i >= 0; --i) {
        float t = -1.0f + static_cast<float>(i) / 12.0f;
        pts.push_back({h.x + t * L, h.y + down * (1 - t * t) + droop * t * t});
      }
      break;
    }
    case kPickAxe: {
      const float up = s * 0.07f, down = s * 0.045f, droop = s * 0.07f;
      // Only the left half of the pick's curve, t from -1 to 0; the five points after it form the
      // axe blade on the right, and the last loop returns along the lower edge.
      for (int i = 0; i <= 10; ++i) {
        float t = -1.0f + static_cast<float>(i) / 10.0f;
        pts.push_back({h.x + t * L, h.y - up * (1 - t * t) + droop * t * t});
      }
      pts.push_back({h.x + s * 0.08f, h.y - up});
      pts.push_back({h.x + L * 0.92f, h.y - s * 0.15f});
      pts.push_back({h.x + L * 1.0f, h.y - s * 0.02f});
      pts.push_back({h.x + L * 0.92f, h.y + s * 0.12f});
      pts.push_back({h.x + s * 0.08f, h.y + down});
      for (int i = 10; i >= 0; --i) {
        float t = -1.0f + static_cast<float>(i) / 10.0f;
        pts.push_back({h.x + t * L, h.y + down * (1 - t * t) + droop * t * t});
      }
      break;
    }
    case kMattock: {
      // The ends are taller than the waist, b against a, and c cuts their corners: at 256 pixels
      // the half heights are about 22 and 13, and the cut is about 5.
      const float a = s * 0.05f, b = s * 0.085f, c = s * 0.02f;
      pts = {{h.x - L + c, h.y - b}, {h.x - s * 0.08f, h.y - a}, {h.x + s * 0.08f, h.y - a},
             {h.x + L - c, h.y - b}, {h.x + L, h.y - b + c},     {h.x + L, h.y + b - c},
             {h.x + L - c, h.y + b}, {h.x + s * 0.08f, h.y + a}, {h.x - s * 0.08f, h.y + a},
             {h.x - L + c, h.y + b}, {h.x - L, h.y + b - c},     {h.x - L, h.y - b + c}};
      break;
    }
    case kCrystal: {
      // PaintLook repeats the upper points of this shape as literals for its light facet, so
      // change both together.
      const float a = s * 0.11f;
      pts = {{h.x - L, h.y + s * 0.03f}, {h.x - s * 0.14f, h.y - a}, {h.x, h.y - a * 1.2f}, {h.x + s * 0.14f, h.y - a},
             {h.x + L, h.y + s * 0.03f}, {h.x + s * 0.14f, h.y + a}, {h.x, h.y + a * 0.8f}, {h.x - s * 0.14f, h.y + a}};
      break;
    }
  }
  return pts;
}

// Lays everything out upright and turns each point about the canvas centre. Later shapes cover
// earlier ones, so the order is handle, head, socket, gem. Only the width is read, so the canvas
// is taken to be square.
void PaintLook(Canvas& c, const Look& look) {
  const float s = static_cast<float>(c.Width());
  const P centre{s * 0.5f, s * 0.5f};
  const float turn = 0.78539816f;  // a quarter turn's half: head up and to the right
  // After the turn this point lies near 0.67 s across and 0.33 s down, about (171, 85) on a 256
  // pixel canvas.
  const P head{s * 0.5f, s * 0.26f};
  auto R = [&](P p) { return RotatedPoint(p, centre, turn); };
  auto Rs = [&](std::vector<P> pts) { return Rotated(std::move(pts), centre, turn); };

  // Handle, with a shadow, a rounded grip and a pommel.
  const P hTop = R({head.x, head.y}), hBottom = R({head.x, s * 0.93f});
  const float hw = s * 0.075f;
  // The gradient's ends lie on the two sides of the handle, so the shading runs across it; the
  // grip bands reuse them to be lit from the same side.
  const P across0 = R({head.x - hw * 0.5f, s * 0.6f}), across1 = R({head.x + hw * 0.5f, s * 0.6f});
  // The offset is added after the turn, so the shadow falls down and to the right on the screen,
  // not along the tilted handle.
  Line(c, {hTop.x + 3, hTop.y + 5}, {hBottom.x + 3, hBottom.y + 5}, hw, Solid{Hex(0x000000, 0.2f)});
  Line(c, hTop, hBottom, hw + 6, Solid{pal::kInk});
  Line(c, hTop, hBottom, hw, Gradient{across0, across1, Shade(look.handle, 1.25f), Shade(look.handle, 0.75f)});
  // Four bands, each 0.03 s long and starting 0.055 s apart, let the handle show between them; the
  // last ends at 0.895 s, short of the pommel's centre at 0.93 s.
  for (int i = 0; i < 4; ++i) {
    float y = s * 0.7f + s * 0.055f * static_cast<float>(i);
    Line(c, R({head.x, y}), R({head.x, y + s * 0.03f}), hw + 2,
         Gradient{across0, across1, Shade(look.grip, 1.2f), Shade(look.grip, 0.7f)});
  }
  Circle(c, hBottom.x, hBottom.y, hw * 0.75f, Solid{pal::kInk});
  Circle(c, hBottom.x, hBottom.y, hw * 0.75f - 3, Solid{Shade(look.grip, 0.9f)});

  // Head, outlined, shaded top to bottom, with a shine and a socket.
  std::vector<P> outline = Rs(HeadOutline(look.shape, s, head));
  const float lit = look.shape == kCrystal ? 1.35f : 1.3f;
  // These ends are turned with the head, so its light side is its own upper edge; the socket
  // shares them.
  const P g0 = R({head.x, head.y - s * 0.1f}), g1 = R({head.x, head.y + s * 0.09f});
  FillShape(
      c, Bounds(outline), [&](float px, float py) { return SdPolygon(px, py, outline) - 3.5f; }, Solid{pal::kInk});
  Polygon(c, outline, Gradient{g0, g1, Shade(look.head, lit), Shade(look.head, 0.7f)});
  // The facet's upper points match the crystal outline's top, 0.132 s being 0.11 s times 1.2, and
  // its lowest point is the head's centre.
  if (look.shape == kCrystal) {
    std::vector<P> facet = Rs({{head.x - s * 0.14f, head.y - s * 0.11f},
                               {head.x, head.y - s * 0.132f},
                               {head.x + s * 0.14f, head.y - s * 0.11f},
                               {head.x, head.y}});
    Polygon(c, facet, Solid{Hex(0xFFFFFF, 0.3f)});
  } else {
    // The right end of the shine runs under the socket, which is painted later.
    Line(c, R({head.x - s * 0.2f, head.y - s * 0.035f}), R({head.x + s * 0.05f, head.y - s * 0.05f}), s * 0.018f,
         Solid{Hex(0xFFFFFF, 0.5f)});
  }
  std::vector<P> socket = Rs({{head.x - s * 0.055f, head.y - s * 0.085f},
                              {head.x + s * 0.055f, head.y - s * 0.085f},
                              {head.x + s * 0.055f, head.y + s * 0.085f},
                              {head.x - s * 0.055f, head.y + s * 0.085f}});
  // The same rectangle is filled twice, grown by 5 pixels in ink and then by 2 in metal, which
  // leaves a rim 3 pixels wide.
  FillShape(
      c, Bounds(socket), [&](float px, float py) { return SdPolygon(px, py, socket) - 5.0f; }, Solid{pal::kInk});
  FillShape(
      c, Bounds(socket), [&](float px, float py) { return SdPolygon(px, py, socket) - 2.0f; },
      Gradient{g0, g1, Shade(look.head, 1.05f), Shade(look.head, 0.55f)});
  if (look.gem) {
    P gc = R(head);
    Circle(c, gc.x, gc.y, s * 0.04f, Solid{pal::kInk});
    // The gradient's offsets are not turned, so the gem is lit from the screen's upper left
    // whatever the head's tilt.
    Circle(
        c, gc.x, gc.y, s * 0.03f,
        Gradient{{gc.x - 6, gc.y - 6}, {gc.x + 6, gc.y + 6}, Shade(look.gemColour, 1.4f), Shade(look.gemColour, 0.7f)});
  }
}

}  // namespace

// Derives the whole look from the number, so a skin always looks the same. Skin 30 gives shape 2,
// the mattock, head 6, handle 212 % 5 = 2, grip 157 % 12 = 1 and gem colour 0. The steps chosen
// for grip and gem never land on the head's own colour.
void PaintPickaxe(Canvas& c, int skin) {
  // A negative number would leave a negative remainder and index before the tables.
  if (skin < 0) skin = 0;
  Look look{};
  look.shape = static_cast<Shape>((skin / 12) % 4);
  look.head = kMetals[skin % 12];
  look.handle = kHandles[(skin * 7 + skin / 12) % 5];
  look.grip = kMetals[(skin * 5 + 7) % 12];
  look.gem = skin >= 24;
  look.gemColour = kMetals[(skin + 6) % 12];
  PaintLook(c, look);
}

void PaintCodeSkin(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  const float cx = s * 0.5f, cy = s * 0.5f;
  // Eight faint discs of shrinking radius overlap, so the glow is strongest at the centre and
  // fades to a single layer at 0.48 s. It must come before PaintLook to stay behind the pickaxe.
  for (int i = 8; i >= 1; --i) {
    float r = s * 0.06f * static_cast<float>(i);
    Circle(c, cx, cy, r, Solid{Hex(0xFFE27A, 0.07f)});
  }
  Look look{kCrystal, Hex(0xE070F0), Hex(0xF2C84B), Hex(0x3FBFDF), true, Hex(0x7CF2A8)};
  PaintLook(c, look);
  const P sparks[] = {{s * 0.2f, s * 0.22f}, {s * 0.82f, s * 0.7f}, {s * 0.28f, s * 0.78f}, {s * 0.78f, s * 0.14f}};
  // Each spark is 0.85 times the size of the one before: about 18, 15, 13 and 11 pixels on a 256
  // pixel canvas, in the order of the list.
  float size = s * 0.07f;
  for (P p : sparks) {
    Polygon(c, Star(p.x, p.y, size, size * 0.28f, 4, 0), Solid{Hex(0xFFFFFF, 0.95f)});
    size *= 0.85f;
  }
}

}  // namespace quarry::art
