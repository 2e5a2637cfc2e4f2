// The portrait backgrounds for day, morning and night: sky, hills and a
// terraced quarry in the foreground.
#include <algorithm>
#include <vector>

#include "media/art/painters.h"
#include "media/art/shapes.h"

namespace quarry::art {

namespace {

struct Scenery {
  Rgba skyTop, skyBottom, farHill, nearHill, grass, rockLight, rockDark, tree, cloud, light;
  bool sunUp, stars;
  float sunX, sunY;
};

const Scenery kScenery[] = {
    {Hex(0x5EB8F0), Hex(0xD4F1FF), Hex(0x9CCFB0), Hex(0x74B86E), Hex(0x82C65F), Hex(0xD6B089), Hex(0x9A7352),
     Hex(0x3F8F4F), Hex(0xFFFFFF, 0.9f), Hex(0xFFE27A), true, false, 0.78f, 0.12f},
    {Hex(0x8C9CDB), Hex(0xFFD09C), Hex(0xC79FA4), Hex(0x93A873), Hex(0x9CBB66), Hex(0xDDAA86), Hex(0x9C6F5A),
     Hex(0x557F52), Hex(0xFFE4E0, 0.85f), Hex(0xFFB36B), true, false, 0.25f, 0.4f},
    {Hex(0x0C1430), Hex(0x34447A), Hex(0x2A3C5E), Hex(0x223A4A), Hex(0x2C4C40), Hex(0x625B70), Hex(0x38334A),
     Hex(0x17302F), Hex(0x8A9AC8, 0.16f), Hex(0xF4F0D8), false, true, 0.76f, 0.13f},
};

float Hill(float x, float w, float base, float amp, uint32_t seed) {
  return base - amp * Fbm(x / w * 3.0f, 0.5f, seed, 3);
}

// The hill's edge for every pixel column of the canvas, worked out once; the
// picture's left edge is ox pixels into the canvas, w its width.
std::vector<float> HillColumns(int width, int ox, float w, float base, float amp, uint32_t seed) {
  std::vector<float> ys(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    ys[static_cast<size_t>(x)] = Hill(static_cast<float>(x - ox) + 0.5f, w, base, amp, seed);
  return ys;
}

void Cloud(Canvas& c, float x, float y, float size, Rgba col) {
  const float parts[][3] = {{0, 0, 1.0f}, {0.9f, 0.15f, 0.75f}, {-0.9f, 0.2f, 0.7f}, {0.4f, -0.45f, 0.7f}};
  for (const auto& p : parts) Circle(c, x + p[0] * size, y + p[1] * size, size * p[2], Solid{col});
}

// The places of the scenery the size of the picture, around it: tile (0, 0)
// is the picture itself, x to the right, y downwards.
struct Tile {
  int x, y;
  // A number of its own for its noise (0 for the picture itself).
  float key;
};

}  // namespace

void PaintBackground(Canvas& c, int timeOfDay) {
  PaintScenery(c, timeOfDay, {0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())});
}

void PaintScenery(Canvas& c, int timeOfDay, Box frame) {
  const Scenery& sc = kScenery[std::clamp(timeOfDay, 0, 2)];
  // Shapes are placed in the picture's own pixels, which start at the
  // frame's corner; the canvas reaches from left to right and top to bottom
  // of them.
  const int ox = static_cast<int>(frame.x0), oy = static_cast<int>(frame.y0);
  c.SetOrigin(ox, oy);
  const float w = frame.x1 - frame.x0, h = frame.y1 - frame.y0;
  const float left = static_cast<float>(-ox), top = static_cast<float>(-oy);
  const float right = static_cast<float>(c.Width() - ox), bottom = static_cast<float>(c.Height() - oy);
  // Sizes given in pixels (the noise's grain, a star) are those of a picture
  // kSceneryWidth pixels wide.
  const float unit = kSceneryWidth / w;
  const float horizon = h * 0.58f;
  auto inside = [](float, float) { return -1.0f; };
  FillShape(c, {left, top, right, bottom}, inside, Gradient{{0, 0}, {0, horizon}, sc.skyTop, sc.skyBottom});
  // Above the picture the sky deepens on towards the zenith.
  if (top < 0)
    FillShape(
        c, {left, top, right, -1}, [](float, float py) { return py; },
        Gradient{{0, 0}, {0, -h * 0.5f}, sc.skyTop, Shade(sc.skyTop, 0.8f)});

  // The tiles of sky the canvas shows: stars and clouds are scattered over
  // each; the sun and the picture's own clouds and trees are the picture's.
  std::vector<Tile> sky;
  const int firstX = static_cast<int>(std::floor(left / w)), lastX = static_cast<int>(std::ceil(right / w)) - 1;
  for (int ty = std::min(static_cast<int>(std::floor(top / h)), 0); ty <= 0; ++ty)
    for (int tx = firstX; tx <= lastX; ++tx)
      sky.push_back({tx, ty, tx == 0 && ty == 0 ? 0.0f : static_cast<float>(1 + (tx + 16) + 33 * (ty + 16))});

  if (sc.stars) {
    for (const Tile& t : sky) {
      const float tileX = w * static_cast<float>(t.x), tileY = h * static_cast<float>(t.y);
      for (int i = 0; i < 90; ++i) {
        // Noise read at whole coordinates is a plain hash: scattered points.
        auto fi = static_cast<float>(i);
        float sx = ValueNoise(fi, t.key, 5) * w;
        // Above the picture the whole tile is sky, but for a strip that
        // keeps its stars off the picture.
        float sy = t.y < 0 ? ValueNoise(fi, t.key, 6) * (h - 8) : ValueNoise(fi, t.key, 6) * horizon * 0.8f;
        float sr = 1.0f + 2.2f * ValueNoise(fi, t.key, 7);
        Circle(c, tileX + sx, tileY + sy, sr / unit, Solid{Hex(0xFFFFFF, 0.5f + 0.5f * ValueNoise(fi, t.key, 8))});
      }
    }
  }
  const float sunX = sc.sunX * w, sunY = sc.sunY * h, sunR = w * 0.09f;
  for (int i = 5; i >= 1; --i)
    Circle(c, sunX, sunY, sunR * (1.0f + 0.35f * static_cast<float>(i)), Solid{WithAlpha(sc.light, 0.07f)});
  if (sc.sunUp) {
    Circle(c, sunX, sunY, sunR, Solid{sc.light});
  } else {
    const float biteX = sunX + sunR * 0.45f, biteY = sunY - sunR * 0.3f, biteR = sunR * 0.85f;
    FillShape(
        c, {sunX - sunR, sunY - sunR, sunX + sunR, sunY + sunR},
        [=](float px, float py) {
          return std::max(SdCircle(px, py, sunX, sunY, sunR), -SdCircle(px, py, biteX, biteY, biteR));
        },
        Solid{sc.light});
  }

  Cloud(c, w * 0.22f, h * 0.16f, w * 0.07f, sc.cloud);
  Cloud(c, w * 0.62f, h * 0.27f, w * 0.055f, sc.cloud);
  Cloud(c, w * 0.9f, h * 0.42f, w * 0.05f, sc.cloud);
  for (const Tile& t : sky) {
    if (t.key == 0.0f) continue;
    // Two clouds a tile, clear of its lower edge (the picture's top, above it).
    for (int i = 0; i < 2; ++i) {
      const auto fi = static_cast<float>(i);
      const float fx = 0.15f + 0.7f * ValueNoise(fi, t.key, 9);
      const float fy = (t.y < 0 ? 0.15f : 0.1f) + 0.3f * ValueNoise(fi, t.key, 10);
      Cloud(c, w * (static_cast<float>(t.x) + fx), h * (static_cast<float>(t.y) + fy),
            w * (0.045f + 0.025f * ValueNoise(fi, t.key, 11)), sc.cloud);
    }
  }

  // Far and near hills: the edge is a noisy curve; distance is taken
  // vertically, which is close enough for gentle slopes.
  const std::vector<float> far = HillColumns(c.Width(), ox, w, horizon, h * 0.1f, 12);
  const std::vector<float> near = HillColumns(c.Width(), ox, w, horizon + h * 0.06f, h * 0.07f, 31);
  auto column = [ox](const std::vector<float>& ys, float px) {
    return ys[static_cast<size_t>(px + static_cast<float>(ox))];
  };
  FillShape(
      c, {left, horizon - h * 0.12f, right, horizon + h * 0.2f},
      [&](float px, float py) { return column(far, px) - py; },
      Gradient{{0, horizon - h * 0.1f}, {0, horizon + h * 0.05f}, Shade(sc.farHill, 1.08f), sc.farHill});
  const float nearBase = horizon + h * 0.06f;
  for (const Tile& t : sky) {
    if (t.y != 0) continue;
    const float tileX = w * static_cast<float>(t.x);
    for (int i = 0; i < 7; ++i) {
      const auto fi = static_cast<float>(i);
      float tx = tileX + (w * (0.06f + 0.145f * fi) + w * 0.03f * ValueNoise(fi, 2 + t.key, 3));
      float ty = Hill(tx, w, nearBase, h * 0.07f, 31) + h * 0.006f;
      float th = h * (0.045f + 0.02f * ValueNoise(fi, 4 + t.key, 4));
      std::vector<P> tree = {{tx, ty - th}, {tx + th * 0.32f, ty}, {tx - th * 0.32f, ty}};
      Polygon(c, tree, Solid{sc.tree});
    }
  }
  FillShape(
      c, {left, nearBase - h * 0.08f, right, h * 0.72f}, [&](float px, float py) { return column(near, px) - py; },
      Gradient{{0, nearBase - h * 0.06f}, {0, nearBase + h * 0.08f}, Shade(sc.nearHill, 1.1f), sc.nearHill});

  // The quarry: a grassy rim, then terraces stepping down towards the centre,
  // on down to the canvas's lower edge.
  const float rim = h * 0.7f;
  FillShape(
      c, {left, rim - 10 / unit, right, bottom}, [=](float, float py) { return rim - py; }, Solid{sc.grass});
  // Beside the picture the meadow gets a grain of its own, fading in from
  // the picture's sides so that they meet it as they are.
  if (left < 0 || right > w) {
    const Rgba tuft = Shade(sc.grass, 0.86f);
    auto away = [w](float px) { return px < 0 ? -px : px > w ? px - w : 0.0f; };
    FillShape(
        c, {left, rim, right, bottom}, [=](float px, float py) { return away(px) > 0 && py > rim ? -1.0f : 1.0f; },
        [=](float px, float py) {
          const float n = Fbm(px * unit * 0.012f, py * unit * 0.04f, 77, 3);
          const float fade = std::min(1.0f, away(px) / (w * 0.3f));
          return WithAlpha(tuft, std::clamp((n - 0.45f) * 2.2f, 0.0f, 0.6f) * fade);
        });
  }
  // The terraces overlap (each lies on the one above it), so they are
  // painted as layers: the parts that a lower terrace covers are not shaded.
  const int steps = 5;
  // Each terrace's rock, lighter at its ledge, with a grain of its own.
  struct Rock {
    Rgba colour;
    float ledgeEnd;
    uint32_t seed;
  };
  std::vector<Rock> rocks;
  std::vector<std::vector<P>> pieces;
  std::vector<int> pieceStep;
  for (int k = 0; k < steps; ++k) {
    float stepTop = rim + h * 0.018f + h * 0.058f * static_cast<float>(k);
    float half = w * (0.56f - 0.085f * static_cast<float>(k));
    rocks.push_back({Mix(sc.rockLight, sc.rockDark, static_cast<float>(k) / static_cast<float>(steps - 1)),
                     stepTop + h * 0.012f, static_cast<uint32_t>(50 + k)});
    // The sides lean in by a twentieth of the width down to just below the
    // picture, and on at that slope under it, where the canvas goes on.
    std::vector<P> terrace = {{w * 0.5f - half, stepTop},
                              {w * 0.5f + half, stepTop},
                              {w * 0.5f + half - w * 0.05f, h + 2},
                              {w * 0.5f - half + w * 0.05f, h + 2}};
    pieces.push_back(terrace);
    pieceStep.push_back(k);
    if (bottom > h) {
      const float end = bottom + 2, lean = w * 0.05f * ((end - (h + 2)) / (h + 2 - stepTop));
      pieces.push_back({terrace[3], terrace[2], {terrace[2].x - lean, end}, {terrace[3].x + lean, end}});
      pieceStep.push_back(k);
    }
  }
  std::vector<PolygonShape> shapes;
  std::vector<Box> boxes;
  for (const std::vector<P>& piece : pieces) {
    shapes.emplace_back(piece);
    boxes.push_back(Bounds(piece));
  }
  auto shade = [&](size_t i, float px, float py) {
    const Rock& rock = rocks[static_cast<size_t>(pieceStep[i])];
    const float n = Fbm(px * unit * 0.01f, py * unit * 0.03f, rock.seed, 2);
    return Shade(rock.colour, (0.88f + 0.24f * n) * (py < rock.ledgeEnd ? 1.15f : 1.0f));
  };
  FillOpaqueLayers<PolygonShape>(c, shapes, boxes, shade);
  // A dark floor hint and a few loose stones on the rim.
  const float floorY = rim + h * 0.018f + h * 0.058f * steps;
  Ellipse(c, w * 0.5f, floorY + h * 0.04f, w * 0.14f, h * 0.02f, Solid{Hex(0x000000, 0.15f)});
  const P stones[] = {{w * 0.12f, rim + h * 0.01f}, {w * 0.86f, rim + h * 0.008f}, {w * 0.3f, rim + h * 0.07f}};
  for (P p : stones) Ellipse(c, p.x, p.y, w * 0.025f, h * 0.008f, Solid{sc.rockDark});
}

namespace {

// The frame of a larger painting, given for its own size, on a canvas of any
// size.
Box FrameOn(const Canvas& c, Box frame, int width, int height) {
  const float kx = static_cast<float>(c.Width()) / static_cast<float>(width);
  const float ky = static_cast<float>(c.Height()) / static_cast<float>(height);
  return {frame.x0 * kx, frame.y0 * ky, frame.x1 * kx, frame.y1 * ky};
}

}  // namespace

void PaintTallBackground(Canvas& c, int timeOfDay) {
  PaintScenery(c, timeOfDay, FrameOn(c, kTallSceneryFrame, kTallSceneryWidth, kTallSceneryHeight));
}
void PaintWideBackground(Canvas& c, int timeOfDay) {
  PaintScenery(c, timeOfDay, FrameOn(c, kWideSceneryFrame, kWideSceneryWidth, kWideSceneryHeight));
}

}  // namespace quarry::art
