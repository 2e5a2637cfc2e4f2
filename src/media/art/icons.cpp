// Interface pictures: bottom-bar icons, sound switches, the sell button,
// panels and buttons (stretchable in nine pieces), the coin and resources.
#include <vector>

#include "media/art/painters.h"
#include "media/art/shapes.h"

namespace quarry::art {

namespace {

// Angles below are in radians and y grows downwards, so -kPi * 0.5f points up and growing angles
// turn clockwise on screen.
constexpr float kPi = 3.14159265f;

// A rounded, glossy badge filling the canvas, for pictograms to sit on.
void Badge(Canvas& c, Rgba colour) {
  // Sized by the width alone, like the pictograms, so the canvas is meant to be square.
  const float s = static_cast<float>(c.Width());
  const float m = s * 0.04f, r = s * 0.26f;
  RoundRect(c, m, m + s * 0.035f, s - 2 * m, s - 2 * m, r, Solid{Hex(0x000000, 0.25f)});
  RoundRect(c, m, m, s - 2 * m, s - 2 * m, r, Solid{Shade(colour, 0.55f)});
  const float in = s * 0.035f;
  // The face stops 0.03 s short at the bottom. On 100 pixels the rim is 3.5 wide at the sides but
  // 6.5 below, which reads as thickness.
  RoundRect(c, m + in, m + in, s - 2 * (m + in), s - 2 * (m + in) - s * 0.03f, r - in,
            Gradient{{0, m}, {0, s - m}, Shade(colour, 1.18f), Shade(colour, 0.9f)});
  // A faint white strip in the upper part of the face gives the gloss.
  RoundRect(c, m + in * 2, m + in * 1.6f, s - 2 * (m + in * 2), s * 0.3f, r - in * 2, Solid{Hex(0xFFFFFF, 0.18f)});
}

// A colour source rather than a plain colour, so it can be handed straight to the shape templates.
const Solid kWhite{pal::kWhite};

void Note(Canvas& c, float s) {
  // The stems below stand 0.09 s to the right of each head's centre, just within its radius of 0.1
  // s, so head and stem overlap.
  Ellipse(c, s * 0.36f, s * 0.68f, s * 0.1f, s * 0.08f, kWhite);
  Ellipse(c, s * 0.66f, s * 0.6f, s * 0.1f, s * 0.08f, kWhite);
  Line(c, {s * 0.45f, s * 0.68f}, {s * 0.45f, s * 0.3f}, s * 0.06f, kWhite);
  Line(c, {s * 0.75f, s * 0.6f}, {s * 0.75f, s * 0.24f}, s * 0.06f, kWhite);
  // Runs from 0.42 to 0.78, the outer edges of the two stems, and covers their round tops.
  std::vector<P> beam = {{s * 0.42f, s * 0.27f}, {s * 0.78f, s * 0.19f}, {s * 0.78f, s * 0.3f}, {s * 0.42f, s * 0.38f}};
  Polygon(c, beam, kWhite);
}

void Speaker(Canvas& c, float s) {
  RoundRect(c, s * 0.22f, s * 0.4f, s * 0.14f, s * 0.2f, s * 0.03f, kWhite);
  // Starts at 0.32, inside the box that ends at 0.36; the overlap leaves no soft seam between the
  // two.
  std::vector<P> cone = {{s * 0.32f, s * 0.4f}, {s * 0.52f, s * 0.24f}, {s * 0.52f, s * 0.76f}, {s * 0.32f, s * 0.6f}};
  Polygon(c, cone, kWhite);
}

void Slash(Canvas& c, float s) {
  // The same stroke twice: the wider dark one stays visible as a rim 0.0225 s wide on both sides.
  Line(c, {s * 0.22f, s * 0.22f}, {s * 0.78f, s * 0.78f}, s * 0.1f, Solid{Hex(0xB83A2E)});
  Line(c, {s * 0.22f, s * 0.22f}, {s * 0.78f, s * 0.78f}, s * 0.055f, Solid{Hex(0xFF6A55)});
}

}  // namespace

// Paints the badge in the kind's colour, then a white pictogram on it. Details that look cut out
// of the white are painted in a shade of the badge, not left transparent.
void PaintIcon(Canvas& c, int kind) {
  const float s = static_cast<float>(c.Width());
  const Rgba colours[] = {pal::kOrange, pal::kTeal,  pal::kPurple,  pal::kGold, Hex(0x6C7A96), pal::kBlue,
                          pal::kRed,    pal::kGreen, Hex(0x8C6A4F), pal::kBlue, Hex(0x5A78C8), Hex(0x6C7A96)};
  // The remainder keeps the index within the table whatever the kind; a new kind needs an entry
  // here, in the order of the kinds, as well as a case below.
  Rgba badge = colours[static_cast<size_t>(kind) % std::size(colours)];
  Badge(c, badge);
  // Slightly darker than the badge's base colour, for holes and gaps in the white shapes.
  const Solid inBadge{Shade(badge, 0.85f)};
  switch (kind) {
    case kShop: {  // a shopping cart
      Line(c, {s * 0.18f, s * 0.28f}, {s * 0.3f, s * 0.28f}, s * 0.06f, kWhite);
      std::vector<P> basket = {
          {s * 0.28f, s * 0.34f}, {s * 0.8f, s * 0.34f}, {s * 0.72f, s * 0.6f}, {s * 0.36f, s * 0.6f}};
      // Taking 2 off the distance grows the basket by 2 pixels and rounds its corners. Capturing
      // by reference is fine because the fill finishes before basket goes away.
      FillShape(
          c, Bounds(basket), [&](float px, float py) { return SdPolygon(px, py, basket) - 2.0f; }, kWhite);
      Line(c, {s * 0.36f, s * 0.6f}, {s * 0.34f, s * 0.68f}, s * 0.05f, kWhite);
      Line(c, {s * 0.34f, s * 0.68f}, {s * 0.74f, s * 0.68f}, s * 0.05f, kWhite);
      for (float x : {0.4f, 0.68f}) Circle(c, s * x, s * 0.77f, s * 0.06f, kWhite);
      // These bars must follow the basket, since they are the gaps in it.
      for (float x : {0.45f, 0.56f, 0.67f}) Line(c, {s * x, s * 0.4f}, {s * x, s * 0.54f}, s * 0.035f, inBadge);
      break;
    }
    case kRebuild: {
      Line(c, {s * 0.32f, s * 0.76f}, {s * 0.6f, s * 0.42f}, s * 0.09f, kWhite);
      // A level rectangle turned about its own centre (0.57, 0.32). The handle rises by 0.34 over
      // 0.28, so the line square to it slopes by atan(0.28 / 0.34), about 0.69 radians.
      std::vector<P> head =
          Rotated({{s * 0.36f, s * 0.24f}, {s * 0.78f, s * 0.24f}, {s * 0.78f, s * 0.4f}, {s * 0.36f, s * 0.4f}},
                  {s * 0.57f, s * 0.32f}, 0.69f);
      Polygon(c, head, kWhite);
      break;
    }
    case kSkins: {
      Ellipse(c, s * 0.5f, s * 0.52f, s * 0.28f, s * 0.24f, kWhite);
      // The thumb hole, in the badge's shade.
      Circle(c, s * 0.6f, s * 0.64f, s * 0.06f, inBadge);
      const Rgba dots[] = {pal::kRed, pal::kBlue, pal::kGreen, pal::kGold};
      // Fractions of the width, scaled in the loop; each dot takes the colour of the same index.
      const P at[] = {{0.36f, 0.46f}, {0.48f, 0.36f}, {0.62f, 0.4f}, {0.38f, 0.62f}};
      for (int i = 0; i < 4; ++i) Circle(c, s * at[i].x, s * at[i].y, s * 0.055f, Solid{dots[i]});
      break;
    }
    case kAchievements: {
      std::vector<P> cup = {{s * 0.3f, s * 0.24f},  {s * 0.7f, s * 0.24f},  {s * 0.66f, s * 0.46f},
                            {s * 0.56f, s * 0.56f}, {s * 0.44f, s * 0.56f}, {s * 0.34f, s * 0.46f}};
      Polygon(c, cup, kWhite);
      // From a quarter to three quarters of a turn passes through pi, so this is the left half of
      // a ring; the next one is the right half.
      Arc(c, {s * 0.3f, s * 0.35f}, s * 0.08f, kPi * 0.5f, kPi * 1.5f, s * 0.045f, kWhite);
      Arc(c, {s * 0.7f, s * 0.35f}, s * 0.08f, -kPi * 0.5f, kPi * 0.5f, s * 0.045f, kWhite);
      // The stem starts above the cup's lower edge and ends below the foot's upper edge, so the
      // three parts join without a seam.
      RoundRect(c, s * 0.45f, s * 0.54f, s * 0.1f, s * 0.14f, s * 0.02f, kWhite);
      RoundRect(c, s * 0.33f, s * 0.66f, s * 0.34f, s * 0.1f, s * 0.03f, kWhite);
      Polygon(c, Star(s * 0.5f, s * 0.37f, s * 0.08f, s * 0.035f, 5, -kPi * 0.5f), inBadge);
      break;
    }
    case kCode:
      // The two strokes of each bracket share their middle point, and the round ends make a smooth
      // tip there.
      Line(c, {s * 0.38f, s * 0.32f}, {s * 0.22f, s * 0.5f}, s * 0.07f, kWhite);
      Line(c, {s * 0.22f, s * 0.5f}, {s * 0.38f, s * 0.68f}, s * 0.07f, kWhite);
      Line(c, {s * 0.62f, s * 0.32f}, {s * 0.78f, s * 0.5f}, s * 0.07f, kWhite);
      Line(c, {s * 0.78f, s * 0.5f}, {s * 0.62f, s * 0.68f}, s * 0.07f, kWhite);
      Line(c, {s * 0.55f, s * 0.26f}, {s * 0.45f, s * 0.74f}, s * 0.06f, kWhite);
      break;
    case kInfo:
      Circle(c, s * 0.5f, s * 0.3f, s * 0.07f, kWhite);
      RoundRect(c, s * 0.44f, s * 0.42f, s * 0.12f, s * 0.34f, s * 0.05f, kWhite);
      break;
    case kReset: {
      const P centre{s * 0.5f, s * 0.52f};
      // The arc runs from -0.1 pi to 1.6 pi, 1.7 pi in all, leaving a gap of 0.3 pi (54 degrees)
      // for the arrow head.
      const float r = s * 0.2f, a1 = kPi * 1.6f;
      Arc(c, centre, r, -kPi * 0.1f, a1, s * 0.08f, kWhite);
      // The arc's end on its centre line; the arrow is built around this point.
      P tip{centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)};
      // Drawn pointing towards +x, then turned about tip. A quarter turn more than a1 is the
      // direction in which the arc is travelling at its end, so the head continues the stroke. A
      // change to a1 moves and turns the head with it.
      std::vector<P> arrow = Rotated(
          {{tip.x - s * 0.1f, tip.y - s * 0.09f}, {tip.x + s * 0.1f, tip.y}, {tip.x - s * 0.1f, tip.y + s * 0.09f}},
          tip, a1 + kPi * 0.5f);
      Polygon(c, arrow, kWhite);
      break;
    }
    case kAd:
      RoundRect(c, s * 0.22f, s * 0.28f, s * 0.56f, s * 0.42f, s * 0.07f, kWhite);
      // The list is a temporary, which lives until the end of this statement; the fill is done by
      // then, so the span into it stays valid.
      Polygon(c, std::vector<P>{{s * 0.44f, s * 0.38f}, {s * 0.6f, s * 0.49f}, {s * 0.44f, s * 0.6f}}, inBadge);
      RoundRect(c, s * 0.4f, s * 0.72f, s * 0.2f, s * 0.05f, s * 0.02f, kWhite);
      break;
    case kPickaxeIcon: {
      // The head is an arc about a point down the handle, crossing its top.
      const P top{s * 0.66f, s * 0.34f};
      Line(c, {s * 0.28f, s * 0.8f}, top, s * 0.08f, kWhite);
      // (dx, dy) is the handle's direction at unit length: (0.38, -0.46) divided by 0.597. The
      // three must agree, so moving either end of the handle means working it out again.
      const float dx = 0.637f, dy = -0.771f, r = s * 0.45f, a = std::atan2(dy, dx);
      // Stepping back from top by exactly r puts the centre on the handle's line and the arc
      // through top. It reaches 0.55 radians to either side, so the head is even about the handle.
      Arc(c, {top.x - dx * r, top.y - dy * r}, r, a - 0.55f, a + 0.55f, s * 0.08f, kWhite);
      break;
    }
    case kAutoClicker: {
      const P centre{s * 0.5f, s * 0.56f};
      Circle(c, centre.x, centre.y, s * 0.27f, kWhite);
      // Covers the middle of the white disc and leaves a ring 0.07 s wide as the rim.
      Circle(c, centre.x, centre.y, s * 0.2f, inBadge);
      RoundRect(c, s * 0.44f, s * 0.18f, s * 0.12f, s * 0.1f, s * 0.02f, kWhite);
      // Both hands start at the centre, and their round ends merge there.
      Line(c, centre, {centre.x, centre.y - s * 0.15f}, s * 0.045f, kWhite);
      Line(c, centre, {centre.x + s * 0.11f, centre.y + s * 0.04f}, s * 0.045f, kWhite);
      break;
    }
    case kClock: {
      const P centre{s * 0.5f, s * 0.52f};
      Circle(c, centre.x, centre.y, s * 0.29f, kWhite);
      Circle(c, centre.x, centre.y, s * 0.23f, inBadge);
      // Steps of three hours: i = 0, 3, 6 and 9 give marks at 0, 90, 180 and 270 degrees.
      for (int i = 0; i < 12; i += 3) {
        const float a = kPi * static_cast<float>(i) / 6.0f;
        const P dir{std::cos(a), std::sin(a)};
        // With its round cap a mark ends at 0.2275 s, just inside the ring that starts at 0.23 s.
        Line(c, {centre.x + dir.x * s * 0.17f, centre.y + dir.y * s * 0.17f},
             {centre.x + dir.x * s * 0.21f, centre.y + dir.y * s * 0.21f}, s * 0.035f, kWhite);
      }
      Line(c, centre, {centre.x, centre.y - s * 0.15f}, s * 0.05f, kWhite);
      Line(c, centre, {centre.x + s * 0.1f, centre.y + s * 0.05f}, s * 0.05f, kWhite);
      // Painted after the hands so that the hub covers where they meet.
      Circle(c, centre.x, centre.y, s * 0.035f, kWhite);
      break;
    }
    case kGear: {  // eight square teeth round a wheel with a hole
      const P centre{s * 0.5f, s * 0.52f};
      std::vector<P> wheel;
      constexpr int kTeeth = 8;
      // Four points a tooth, 32 in all, 11.25 degrees apart.
      for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: two corners out, two in, a quarter of its step each.
        const float a = 2.0f * kPi * (static_cast<float>(i) - 0.5f) / (kTeeth * 4);
        // Of each four points the middle two lie on the outer radius and the others on the inner
        // one: 0.23, 0.31, 0.31, 0.23. The tooth's sides run between the two radii.
        const float r = s * ((i % 4 == 1 || i % 4 == 2) ? 0.31f : 0.23f);
        wheel.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
      }
      // With 32 edges the wheel is past the limit of PolygonShape's quick test, so every pixel of
      // its box takes the full distance.
      Polygon(c, wheel, kWhite);
      Circle(c, centre.x, centre.y, s * 0.1f, inBadge);
      break;
    }
    // A kind without a case stays a bare badge.
    default:
      break;
  }
}

// The face of a switch button; its pictogram is a picture of its own on top.
// Off is grey with a red cross in the corner.
void PaintSwitch(Canvas& c, int on) {
  const float s = static_cast<float>(c.Width());
  Badge(c, on ? pal::kTeal : Hex(0x8F8A86));
  // The on state is the plain badge; only off gets the mark in the corner.
  if (on) return;
  const P at{s * 0.77f, s * 0.77f};
  Circle(c, at.x, at.y + s * 0.02f, s * 0.16f, Solid{Hex(0x000000, 0.25f)});
  Circle(c, at.x, at.y, s * 0.16f, Solid{Hex(0xB83A2E)});
  Circle(c, at.x, at.y, s * 0.13f, Solid{pal::kRed});
  // Half the cross's span: its arms stay well within the red disc of 0.13 s.
  const float d = s * 0.06f;
  Line(c, {at.x - d, at.y - d}, {at.x + d, at.y + d}, s * 0.045f, kWhite);
  Line(c, {at.x + d, at.y - d}, {at.x - d, at.y + d}, s * 0.045f, kWhite);
}

// White pictograms on nothing, for the switch buttons: 0 a note, 1 a speaker.
void PaintSwitchGlyph(Canvas& c, int kind) {
  const float s = static_cast<float>(c.Width());
  // Any kind but 0 gets the speaker.
  if (kind == 0) {
    Note(c, s);
    return;
  }
  Speaker(c, s);
  // Two arcs about one centre, open by 54 degrees above and below the direction to the right,
  // spread like waves from the cone.
  Arc(c, {s * 0.5f, s * 0.5f}, s * 0.12f, -kPi * 0.3f, kPi * 0.3f, s * 0.05f, kWhite);
  Arc(c, {s * 0.5f, s * 0.5f}, s * 0.23f, -kPi * 0.3f, kPi * 0.3f, s * 0.05f, kWhite);
}

// A wooden chest with iron bands and a padlock: the code panel's picture
// until the code opens it.
void PaintLockedChest(Canvas& c, int) {
  // Painted from back to front: ground shadow, lid, box, bands, padlock. Each dark shape is
  // followed by a smaller lighter one, which leaves an outline 0.02 s wide on the lid and box.
  const float s = static_cast<float>(c.Width());
  const Rgba wood = Hex(0xA8652F), woodDark = Hex(0x6E3D1B), band = Hex(0x5B5F66), gold = pal::kGold;
  Ellipse(c, s * 0.5f, s * 0.86f, s * 0.4f, s * 0.06f, Solid{Hex(0x000000, 0.25f)});
  // The lid, a rounded top over the box.
  RoundRect(c, s * 0.12f, s * 0.2f, s * 0.76f, s * 0.3f, s * 0.12f, Solid{woodDark});
  RoundRect(c, s * 0.14f, s * 0.22f, s * 0.72f, s * 0.26f, s * 0.1f,
            Gradient{{0, s * 0.22f}, {0, s * 0.48f}, Shade(wood, 1.2f), wood});
  // The box starts at 0.44 while the lid's outline reaches down to 0.5, so the box hides the lid's
  // rounded lower corners.
  RoundRect(c, s * 0.12f, s * 0.44f, s * 0.76f, s * 0.4f, s * 0.04f, Solid{woodDark});
  RoundRect(c, s * 0.14f, s * 0.46f, s * 0.72f, s * 0.36f, s * 0.03f,
            Gradient{{0, s * 0.46f}, {0, s * 0.82f}, wood, Shade(wood, 0.8f)});
  // Two dark lines part the front into three boards; the bands painted later cross over them.
  for (float y : {0.58f, 0.7f}) Line(c, {s * 0.16f, s * y}, {s * 0.84f, s * y}, s * 0.012f, Solid{woodDark});
  // Iron bands across lid and box, and the seam between them.
  for (float x : {0.24f, 0.76f}) RoundRect(c, s * (x - 0.04f), s * 0.2f, s * 0.08f, s * 0.64f, s * 0.02f, Solid{band});
  RoundRect(c, s * 0.12f, s * 0.43f, s * 0.76f, s * 0.04f, s * 0.01f, Solid{band});
  // The padlock: a shackle over a gold body with a keyhole.
  Arc(c, {s * 0.5f, s * 0.5f}, s * 0.07f, kPi, kPi * 2.0f, s * 0.035f, Solid{Hex(0xC9CDD3)});
  // The shackle is the upper half of a ring whose ends lie at 0.5, the top of this body. Painting
  // the body afterwards hides the round caps of those ends.
  RoundRect(c, s * 0.41f, s * 0.5f, s * 0.18f, s * 0.16f, s * 0.03f, Solid{Shade(gold, 0.7f)});
  RoundRect(c, s * 0.42f, s * 0.51f, s * 0.16f, s * 0.13f, s * 0.025f,
            Gradient{{0, s * 0.51f}, {0, s * 0.64f}, Shade(gold, 1.1f), gold});
  // A round hole with a short slot below it makes the keyhole.
  Circle(c, s * 0.5f, s * 0.56f, s * 0.022f, Solid{woodDark});
  Line(c, {s * 0.5f, s * 0.57f}, {s * 0.5f, s * 0.61f}, s * 0.02f, Solid{woodDark});
}

// The slash goes last, across the note; the note stays white in both states.
void PaintMusicSwitch(Canvas& c, int on) {
  const float s = static_cast<float>(c.Width());
  Badge(c, on ? pal::kTeal : Hex(0x8F8A86));
  Note(c, s);
  if (!on) Slash(c, s);
}

void PaintSoundSwitch(Canvas& c, int on) {
  const float s = static_cast<float>(c.Width());
  Badge(c, on ? pal::kTeal : Hex(0x8F8A86));
  Speaker(c, s);
  if (on) {
    // The sound waves appear only when on; when off, a cross takes their place to the right of the
    // cone.
    Arc(c, {s * 0.5f, s * 0.5f}, s * 0.12f, -kPi * 0.3f, kPi * 0.3f, s * 0.05f, kWhite);
    Arc(c, {s * 0.5f, s * 0.5f}, s * 0.23f, -kPi * 0.3f, kPi * 0.3f, s * 0.05f, kWhite);
  } else {
    Line(c, {s * 0.6f, s * 0.4f}, {s * 0.78f, s * 0.6f}, s * 0.06f, kWhite);
    Line(c, {s * 0.78f, s * 0.4f}, {s * 0.6f, s * 0.6f}, s * 0.06f, kWhite);
  }
}

void PaintSellButton(Canvas& c, int) {
  // Margins, radius and rim come from the height, so a wider button keeps the same ends and only
  // its middle grows.
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float r = h * 0.45f, m = h * 0.06f;
  RoundRect(c, m, m + h * 0.06f, w - 2 * m, h - 2 * m, r, Solid{Hex(0x000000, 0.25f)});
  RoundRect(c, m, m, w - 2 * m, h - 2 * m, r, Solid{Hex(0x2F6E28)});
  const float in = h * 0.06f;
  // The face ends 0.05 h early, so more of the dark green rim shows below it than above.
  RoundRect(c, m + in, m + in, w - 2 * (m + in), h - 2 * (m + in) - h * 0.05f, r - in,
            Gradient{{0, m}, {0, h - m}, Hex(0x86D66E), Hex(0x4FA63E)});
  RoundRect(c, m + in * 3, m + in * 1.6f, w - 2 * (m + in * 3), h * 0.22f, h * 0.1f, Solid{Hex(0xFFFFFF, 0.25f)});
}

void PaintCheckMark(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  // The shadow is the same disc 0.03 s lower; the outline then covers all but its bottom edge.
  Circle(c, s * 0.5f, s * 0.53f, s * 0.45f, Solid{Hex(0x000000, 0.2f)});
  Circle(c, s * 0.5f, s * 0.5f, s * 0.45f, Solid{Hex(0x2F6E28)});
  Circle(c, s * 0.5f, s * 0.5f, s * 0.41f, Gradient{{0, s * 0.1f}, {0, s * 0.9f}, Hex(0x86D66E), Hex(0x4FA63E)});
  // Both strokes meet at (0.45, 0.67), where their round ends close the corner of the tick.
  Line(c, {s * 0.3f, s * 0.52f}, {s * 0.45f, s * 0.67f}, s * 0.11f, kWhite);
  Line(c, {s * 0.45f, s * 0.67f}, {s * 0.72f, s * 0.35f}, s * 0.11f, kWhite);
}

// The dot on a button that has something new: red, with a light rim that
// parts it from any face.
void PaintBadgeDot(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  Circle(c, s * 0.5f, s * 0.53f, s * 0.46f, Solid{Hex(0x000000, 0.25f)});
  Circle(c, s * 0.5f, s * 0.5f, s * 0.46f, Solid{pal::kCream});
  // A radius of 0.36 s over 0.46 s leaves a cream rim 0.1 s wide.
  Circle(c, s * 0.5f, s * 0.5f, s * 0.36f, Gradient{{0, s * 0.15f}, {0, s * 0.85f}, Hex(0xF26B55), Hex(0xC9382A)});
}

// Panels and buttons are light and neutral so that the scene's tint gives
// them their colour; the rim stays a shade darker than the face.
void PaintPanel(Canvas& c, int) {
  // Measures come from the width, even the vertical ones, so borders and corners keep their size
  // when the canvas is taller.
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float r = w * 0.2f, m = w * 0.03f;
  RoundRect(c, m, m + w * 0.03f, w - 2 * m, h - 2 * m - w * 0.02f, r, Solid{Hex(0x000000, 0.25f)});
  // The height gives up 0.02 w, which leaves room below for the shadow to show.
  RoundRect(c, m, m, w - 2 * m, h - 2 * m - w * 0.02f, r, Solid{Hex(0x9A9A9A)});
  const float in = w * 0.035f;
  // A flat face, so that stretching the middle changes nothing.
  RoundRect(c, m + in, m + in, w - 2 * (m + in), h - 2 * (m + in) - w * 0.02f, r - in, Solid{Hex(0xFFFFFF)});
}

void PaintButton(Canvas& c, int) {
  // lip is the apparent thickness: the shadow drops by it, and the face gives it up at the bottom.
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float r = h * 0.36f, m = h * 0.04f, lip = h * 0.08f;
  RoundRect(c, m, m + lip, w - 2 * m, h - 2 * m - lip, r, Solid{Hex(0x000000, 0.22f)});
  RoundRect(c, m, m, w - 2 * m, h - 2 * m - lip * 0.5f, r, Solid{Hex(0x7A7A7A)});
  const float in = h * 0.05f;
  // The face ends at 0.83 h and the rim at 0.92 h, so 0.09 h of rim shows below against 0.05 h at
  // the sides, like a raised key.
  RoundRect(c, m + in, m + in, w - 2 * (m + in), h - 2 * (m + in) - lip, r - in,
            Gradient{{0, m}, {0, h - m - lip}, Hex(0xFFFFFF), Hex(0xD6D6D6)});
  RoundRect(c, m + in * 3, m + in * 1.8f, w - 2 * (m + in * 3), h * 0.18f, h * 0.09f, Solid{Hex(0xFFFFFF, 0.35f)});
}

void PaintField(Canvas& c, int) {
  // The rim is equally wide on all sides and there is no shadow or gloss, so the field looks flat
  // beside the raised buttons.
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float r = h * 0.28f, m = h * 0.04f;
  RoundRect(c, m, m, w - 2 * m, h - 2 * m, r, Solid{Hex(0x8A8078)});
  const float in = h * 0.05f;
  RoundRect(c, m + in, m + in, w - 2 * (m + in), h - 2 * (m + in), r - in, Solid{Hex(0xFFFDF8)});
}

void PaintCoin(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  const float cx = s * 0.5f, cy = s * 0.5f, r = s * 0.44f;
  Circle(c, cx, cy + s * 0.03f, r, Solid{Hex(0x000000, 0.2f)});
  Circle(c, cx, cy, r, Solid{Hex(0xA8700E)});
  // Light above and darker below, for a raised rim.
  Circle(c, cx, cy, r * 0.9f, Gradient{{cx, cy - r}, {cx, cy + r}, Hex(0xFFE27A), Hex(0xF0A821)});
  Circle(c, cx, cy, r * 0.68f, Solid{Hex(0xE89A1C)});
  // Here the lighter colour is at the bottom, the reverse of the rim's gradient, which makes the
  // middle look sunken.
  Circle(c, cx, cy, r * 0.62f, Gradient{{cx, cy - r}, {cx, cy + r}, Hex(0xF7C744), Hex(0xFFE27A)});
  Polygon(c, Star(cx, cy, r * 0.42f, r * 0.18f, 5, -kPi * 0.5f), Solid{Hex(0xFFF6C8)});
  Ellipse(c, cx - r * 0.35f, cy - r * 0.5f, r * 0.25f, r * 0.12f, Solid{Hex(0xFFFFFF, 0.45f)});
}

void PaintWoodIcon(Canvas& c, int) {
  // A log lying on its side: the rounded body and its bark lines first, then the cut end over its
  // right end.
  const float s = static_cast<float>(c.Width());
  RoundRect(c, s * 0.12f, s * 0.36f, s * 0.66f, s * 0.36f, s * 0.12f, Solid{Hex(0x5A3518)});
  RoundRect(c, s * 0.14f, s * 0.38f, s * 0.62f, s * 0.32f, s * 0.1f,
            Gradient{{0, s * 0.38f}, {0, s * 0.7f}, Hex(0xC98A4B), Hex(0x8E5A2C)});
  Line(c, {s * 0.22f, s * 0.47f}, {s * 0.6f, s * 0.47f}, s * 0.02f, Solid{Hex(0x7A4A22, 0.6f)});
  Line(c, {s * 0.26f, s * 0.6f}, {s * 0.55f, s * 0.6f}, s * 0.02f, Solid{Hex(0x7A4A22, 0.6f)});
  const float ex = s * 0.74f, ey = s * 0.54f;
  // Four ellipses about one centre, each smaller than the last: the bark's edge, the wood and two
  // rings.
  Ellipse(c, ex, ey, s * 0.13f, s * 0.18f, Solid{Hex(0x5A3518)});
  Ellipse(c, ex, ey, s * 0.11f, s * 0.16f, Solid{Hex(0xF0C88E)});
  Ellipse(c, ex, ey, s * 0.07f, s * 0.1f, Solid{Hex(0xD9A465)});
  Ellipse(c, ex, ey, s * 0.03f, s * 0.045f, Solid{Hex(0xB07A45)});
}

void PaintBrickIcon(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  const float bw = s * 0.38f, bh = s * 0.2f;
  // Corners as fractions of the width: two bricks below with a gap of 0.04, and one above centred
  // over that gap (0.31 + 0.19 = 0.5).
  const P at[] = {{0.1f, 0.56f}, {0.52f, 0.56f}, {0.31f, 0.33f}};
  for (P p : at) {
    float x = s * p.x, y = s * p.y;
    RoundRect(c, x, y, bw, bh, s * 0.04f, Solid{Hex(0x5C2418)});
    // The border is 3 pixels on every side whatever the canvas size, so it looks thinner on a
    // larger one.
    RoundRect(c, x + 3, y + 3, bw - 6, bh - 6, s * 0.03f, Gradient{{0, y}, {0, y + bh}, Hex(0xE0735A), Hex(0xB0452F)});
  }
}

void PaintSteelIcon(Canvas& c, int) {
  const float s = static_cast<float>(c.Width());
  // The front face and the top face share the edge at 0.46, so they meet without a gap.
  std::vector<P> body = {{s * 0.1f, s * 0.72f}, {s * 0.24f, s * 0.46f}, {s * 0.76f, s * 0.46f}, {s * 0.9f, s * 0.72f}};
  std::vector<P> top = {{s * 0.24f, s * 0.46f}, {s * 0.34f, s * 0.3f}, {s * 0.66f, s * 0.3f}, {s * 0.76f, s * 0.46f}};
  // Both outlines, each grown by 3 pixels, come before either face. Painting outline and face one
  // shape at a time would draw the top's outline across the finished front.
  for (auto* pts : {&body, &top})
    FillShape(
        c, Bounds(*pts), [pts](float px, float py) { return SdPolygon(px, py, *pts) - 3.0f; }, Solid{Hex(0x2E3640)});
  Polygon(c, body, Gradient{{0, s * 0.46f}, {0, s * 0.72f}, Hex(0xA9B6C2), Hex(0x6B7886)});
  Polygon(c, top, Gradient{{s * 0.3f, s * 0.3f}, {s * 0.7f, s * 0.46f}, Hex(0xF0F4F8), Hex(0xB9C5D0)});
  // A short glint near the upper edge, painted last so that the top face does not cover it.
  Line(c, {s * 0.4f, s * 0.35f}, {s * 0.55f, s * 0.35f}, s * 0.025f, Solid{Hex(0xFFFFFF, 0.8f)});
}

}  // namespace quarry::art
