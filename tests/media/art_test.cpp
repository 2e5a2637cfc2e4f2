// The painter's shapes and blending, and the sprite catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <span>
#include <string>

#include "media/art/sprites.h"

namespace quarry::art {
namespace {

uint8_t AlphaAt(const Canvas& c, int x, int y) { return c.Pixels()[(static_cast<size_t>(y) * c.Width() + x) * 4 + 3]; }

TEST(Painter, ShapesCoverInsideLeaveOutsideAndSoftenTheEdge) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> paint;
    int insideX, insideY, outsideX, outsideY, edgeX, edgeY;
  };
  const Solid white{Hex(0xFFFFFF)};
  const P tri[] = {{4, 4}, {60, 4}, {4, 60}};
  const Case cases[] = {
      // Edges run through pixel centres, so edge pixels are half covered. The
      // rounded corner leaves (11, 11) out although the box holds it.
      {"round rect", [&](Canvas& c) { RoundRect(c, 10, 10.5f, 40, 30, 12, white); }, 30, 25, 11, 11, 30, 10},
      {"circle", [&](Canvas& c) { Circle(c, 32, 32, 20.5f, white); }, 32, 32, 47, 47, 52, 32},
      {"line",
       [&](Canvas& c) {
         Line(c, {8, 32.5f}, {56, 32.5f}, 8, white);
       },
       30, 32, 30, 40, 30, 36},
      {"polygon", [&](Canvas& c) { Polygon(c, tri, white); }, 10, 10, 40, 40, 32, 31},
      {"arc",
       [&](Canvas& c) {
         Arc(c, {32, 32}, 20.5f, 0, 3.1415926f, 6, white);
       },
       32, 52, 32, 12, 32, 55},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c(64, 64);
    k.paint(c);
    EXPECT_EQ(AlphaAt(c, k.insideX, k.insideY), 255);
    EXPECT_EQ(AlphaAt(c, k.outsideX, k.outsideY), 0);
    uint8_t edge = AlphaAt(c, k.edgeX, k.edgeY);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
  }
}

TEST(Painter, BlendsStraightAlphaOverWhatIsThere) {
  Canvas c(2, 1);
  c.Clear({0, 0, 0, 1});
  c.Blend(0, 0, {1, 1, 1, 1}, 0.5f);
  Rgba over = c.At(0, 0);
  EXPECT_NEAR(over.r, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(over.a, 1.0f);
  // On a transparent pixel the colour is kept whole and only alpha is partial.
  Canvas clear(1, 1);
  clear.Blend(0, 0, {1, 0.5f, 0, 1}, 0.25f);
  Rgba alone = clear.At(0, 0);
  EXPECT_NEAR(alone.r, 1.0f, 0.01f);
  EXPECT_NEAR(alone.g, 0.5f, 0.01f);
  EXPECT_NEAR(alone.a, 0.25f, 0.01f);
}

TEST(Painter, NoiseStaysInRangeAndVariesSmoothly) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    float x = static_cast<float>(i) * 0.137f, y = static_cast<float>(i % 37) * 0.291f;
    float v = ValueNoise(x, y, 7);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    EXPECT_NEAR(v, ValueNoise(x + 0.001f, y, 7), 0.01f);
    EXPECT_EQ(v, ValueNoise(x, y, 7));
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.6f);
}

// Random polygons: triangles, quadrilaterals, concave ones, one with two
// points in one place and one of more edges than the fast test takes, near
// the origin and thousands of pixels from it.
std::vector<std::vector<P>> SomePolygons() {
  uint32_t state = 12345;
  auto next = [&state](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  };
  std::vector<std::vector<P>> polygons;
  for (int i = 0; i < 40; ++i) {
    std::vector<P> pts(3 + i % 4);
    for (P& p : pts) p = {next(-8, 72), next(-8, 72)};
    polygons.push_back(pts);
  }
  polygons.push_back({{5, 5}, {60, 8}, {60, 8}, {10, 58}});
  std::vector<P> many;
  for (int k = 0; k < 12; ++k) {
    const float a = static_cast<float>(k) * 0.5236f, r = k % 2 ? 30.0f : 14.0f;
    many.push_back({32 + r * std::cos(a), 32 + r * std::sin(a)});
  }
  polygons.push_back(many);
  return polygons;
}

// A polygon's fill decides most pixels by its edges' lines alone; it must
// give every byte the distance itself gives.
TEST(Painter, PolygonsFillExactlyAsTheirDistanceSays) {
  const Gradient paint{{0, 0}, {64, 64}, Hex(0x3366CC), Hex(0xEEAA22, 0.8f)};
  for (const int origin : {0, -3000}) {
    for (const std::vector<P>& pts : SomePolygons()) {
      std::vector<P> placed = pts;
      for (P& p : placed) p = {p.x - static_cast<float>(origin), p.y - static_cast<float>(origin)};
      Canvas fast(64, 64), exact(64, 64);
      fast.SetOrigin(origin, origin);
      exact.SetOrigin(origin, origin);
      Polygon(fast, placed, paint);
      FillShape(
          exact, Bounds(placed), [&](float px, float py) { return SdPolygon(px, py, placed); }, paint);
      ASSERT_TRUE(fast.Pixels() == exact.Pixels()) << placed.size() << " points, origin " << origin;
    }
  }
}

// Opaque layers skip what a later layer covers wholly; the picture must be
// the layers filled one after another, edges, bands and all.
TEST(Painter, OpaqueLayersPaintAsFilledOneAfterAnother) {
  const std::vector<std::vector<P>> polygons = SomePolygons();
  std::vector<PolygonShape> shapes;
  std::vector<Box> boxes;
  for (const std::vector<P>& pts : polygons) {
    shapes.emplace_back(pts);
    boxes.push_back(Bounds(pts));
  }
  auto shade = [](size_t i, float px, float py) {
    return Shade(Hex(0x40A0E0 + static_cast<uint32_t>(i) * 0x051321),
                 0.7f + 0.3f * ValueNoise(px * 0.2f, py * 0.2f, 3));
  };
  for (const auto& [first, end] : {std::pair{0, 64}, std::pair{17, 40}}) {
    SCOPED_TRACE(first);
    Canvas layered(64, 64, first, end), sequential(64, 64, first, end);
    for (Canvas* c : {&layered, &sequential}) {
      c->SetOrigin(3, -2);
      // Half see-through underneath, so that an edge's blend shows what it met.
      Circle(*c, 30, 30, 25, Solid{Hex(0x802040, 0.5f)});
    }
    FillOpaqueLayers<PolygonShape>(layered, shapes, boxes, shade);
    for (size_t i = 0; i < shapes.size(); ++i)
      FillShape(sequential, boxes[i], shapes[i], [&](float px, float py) { return shade(i, px, py); });
    EXPECT_TRUE(layered.Pixels() == sequential.Pixels());
  }
}

// Every sprite of the catalogue; the switches' glyphs, plain white, have a
// test of their own. That the scenes name only these is tests/scenes' part.
TEST(Sprites, EverySpriteIsAPictureOfItsSize) {
  for (const SpriteInfo& entry : SpriteCatalogue()) {
    if (entry.name.starts_with("glyph_")) continue;
    SCOPED_TRACE(entry.name);
    const SpriteInfo* info = FindSprite(entry.name);
    ASSERT_EQ(info, &entry) << "two sprites of one name";
    Canvas c = PaintSprite(*info);
    ASSERT_EQ(c.Width(), info->width);
    ASSERT_EQ(c.Height(), info->height);
    // Far from blank: plenty of painted pixels in many colours.
    size_t painted = 0;
    std::set<uint32_t> colours;
    const auto& px = c.Pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
      if (px[i + 3] == 0) continue;
      ++painted;
      colours.insert(static_cast<uint32_t>(px[i] >> 3) << 10 | static_cast<uint32_t>(px[i + 1] >> 3) << 5 |
                     px[i + 2] >> 3);
    }
    EXPECT_GT(painted, px.size() / 4 / 10);
    EXPECT_GT(colours.size(), 8u);
  }
  EXPECT_EQ(FindSprite("no_such_sprite"), nullptr);
  EXPECT_EQ(PaintSprite("no_such_sprite").Width(), 0);
}

// The switches' pictograms are plain white shapes, drawn over the switch face.
TEST(Sprites, SwitchGlyphsAreWhiteShapesOnNothing) {
  for (const char* name : {"glyph_music", "glyph_sound"}) {
    SCOPED_TRACE(name);
    Canvas c = PaintSprite(name);
    ASSERT_EQ(c.Width(), 128);
    size_t painted = 0, clear = 0;
    const auto& px = c.Pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
      if (px[i + 3] == 0) {
        ++clear;
        continue;
      }
      ++painted;
      EXPECT_EQ(px[i] & px[i + 1] & px[i + 2], 255) << "pixel " << i / 4;
    }
    EXPECT_GT(painted, px.size() / 4 / 20);
    EXPECT_GT(clear, px.size() / 4 / 2);
  }
}

TEST(Sprites, PaintingIsDeterministicAndSkinsDiffer) {
  EXPECT_EQ(PaintSprite("bg_night").Pixels(), PaintSprite("bg_night").Pixels());
  EXPECT_EQ(PaintSprite("boss").Pixels(), PaintSprite("boss").Pixels());
  auto fingerprint = [](const Canvas& c) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : c.Pixels()) h = (h ^ b) * 1099511628211ull;
    return h;
  };
  std::set<uint64_t> skins;
  for (int i = 0; i < kPickaxeSkins; ++i) skins.insert(fingerprint(PaintSprite("pickaxe_" + std::to_string(i))));
  skins.insert(fingerprint(PaintSprite("code_skin")));
  EXPECT_EQ(skins.size(), static_cast<size_t>(kPickaxeSkins) + 1);
}

// Large pictures are painted in bands side by side; the bands put together
// must be the whole picture, byte for byte, whatever the cuts.
TEST(Sprites, BandsPutTogetherAreTheWholePicture) {
  for (const char* name : {"bg_day", "bg_night", "bg_day_tall", "bg_night_wide", "boss", "pickaxe_5", "panel"}) {
    SCOPED_TRACE(name);
    const SpriteInfo& info = *FindSprite(name);
    const std::vector<uint8_t> whole = PaintSprite(info).Pixels();
    std::vector<uint8_t> joined;
    const int cuts[] = {0, 1, info.height / 3, info.height / 2 + 7, info.height};
    for (size_t k = 0; k + 1 < std::size(cuts); ++k) {
      const Canvas band = PaintSpriteRows(info, cuts[k], cuts[k + 1]);
      EXPECT_EQ(band.Pixels().size(), static_cast<size_t>(info.width) * (cuts[k + 1] - cuts[k]) * 4);
      joined.insert(joined.end(), band.Pixels().begin(), band.Pixels().end());
    }
    EXPECT_TRUE(joined == whole);
  }
}

// A background's larger paintings hold the picture itself where they say: the
// tall one, as fine as the picture, byte for byte; the wide one, half as
// fine, as the picture seen at half its size.
TEST(Sprites, LargerPaintingsHoldThePictureWhereTheySay) {
  for (const char* name : {"bg_day", "bg_morning", "bg_night"}) {
    SCOPED_TRACE(name);
    const SpriteInfo& info = *FindSprite(name);
    const Canvas picture = PaintSprite(info);
    const std::span<const Extension> larger = ExtensionsOf(info);
    ASSERT_EQ(larger.size(), 2u);
    for (const Extension& e : larger) {
      SCOPED_TRACE(e.sprite->name);
      const Canvas painting = PaintSprite(*e.sprite);
      const int step = static_cast<int>(std::lround(static_cast<float>(info.width) / e.w));
      ASSERT_EQ(static_cast<float>(info.height) / e.h, static_cast<float>(step));
      double difference = 0;
      size_t differing = 0;
      for (int y = 0; y < static_cast<int>(e.h); ++y)
        for (int x = 0; x < static_cast<int>(e.w); ++x)
          for (int k = 0; k < 3; ++k) {
            const int a = painting.Pixels()[((static_cast<size_t>(y + static_cast<int>(e.y)) * painting.Width()) +
                                             static_cast<size_t>(x + static_cast<int>(e.x))) *
                                                4 +
                                            k];
            const int b =
                picture
                    .Pixels()[((static_cast<size_t>(y * step) * picture.Width()) + static_cast<size_t>(x * step)) * 4 +
                              k];
            difference += std::abs(a - b);
            differing += a != b;
          }
      if (step == 1) {
        EXPECT_EQ(differing, 0u);
      } else {
        EXPECT_LT(difference / (e.w * e.h * 3), 6.0) << "mean difference per channel";
      }
      // What lies around the picture is scenery, not a flat fill.
      std::set<uint32_t> colours;
      for (size_t i = 0; i < painting.Pixels().size(); i += 4 * 97)
        colours.insert(static_cast<uint32_t>(painting.Pixels()[i]) << 16 | painting.Pixels()[i + 1] << 8 |
                       painting.Pixels()[i + 2]);
      EXPECT_GT(colours.size(), 200u);
    }
  }
  EXPECT_TRUE(ExtensionsOf(*FindSprite("boss")).empty());
}

// A stretchable sprite's middle must look the same wherever it is cut, so
// drawing it in nine pieces at any size shows no seams.
TEST(Sprites, StretchableMiddlesAreUniform) {
  for (const char* name : {"panel", "button", "field"}) {
    SCOPED_TRACE(name);
    const SpriteInfo* info = FindSprite(name);
    ASSERT_NE(info, nullptr);
    ASSERT_GT(info->border, 0);
    ASSERT_LT(info->border * 2, std::min(info->width, info->height));
    Canvas c = PaintSprite(*info);
    const int b = info->border;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = b; x < c.Width() - b; ++x)
        ASSERT_EQ(c.Pixels()[(static_cast<size_t>(y) * c.Width() + x) * 4],
                  c.Pixels()[(static_cast<size_t>(y) * c.Width() + b) * 4])
            << "row " << y << " changes at x " << x;
  }
  Canvas panel = PaintSprite("panel");
  const int b = FindSprite("panel")->border;
  for (int y = b; y < panel.Height() - b; ++y)
    ASSERT_EQ(panel.Pixels()[(static_cast<size_t>(y) * panel.Width() + 4) * 4 + 3],
              panel.Pixels()[(static_cast<size_t>(b) * panel.Width() + 4) * 4 + 3]);
}

}  // namespace
}  // namespace quarry::art
