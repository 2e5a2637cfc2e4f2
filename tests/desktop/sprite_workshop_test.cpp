// The sprite workshop's threads: what they paint side by side, band by band,
// is what one thread paints, whichever thread takes it and however the
// requests come; a background asked for smaller is painted at that size; and
// a workshop left with work queued stops cleanly.
#include "desktop/sprite_workshop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace quarry::desktop {
namespace {

TEST(SpriteWorkshop, WorkersPaintWhatOneThreadPaintsAndStopWithWorkQueued) {
  // A background of fourteen bands, a boss of two, a block and icons of one.
  std::vector<const art::SpriteInfo*> sprites;
  for (std::string_view name : {"bg_day", "block_brick", "coin", "boss", "icon_shop"}) {
    const art::SpriteInfo* info = art::FindSprite(name);
    ASSERT_NE(info, nullptr) << name;
    sprites.push_back(info);
  }
  // Without workers, Take paints every band on the caller's thread.
  SpriteWorkshop alone(0);
  std::vector<std::vector<uint8_t>> expected;
  for (const art::SpriteInfo* info : sprites) expected.push_back(alone.Take(*info).pixels);
  {
    SpriteWorkshop workshop(3);
    // Queued in the background, then taken in another order, one of them
    // asked for again as urgent while its bands are being painted.
    for (const art::SpriteInfo* info : sprites) workshop.Request(*info, false);
    workshop.Request(*sprites[3], true);
    for (size_t i = sprites.size(); i-- > 0;)
      EXPECT_EQ(workshop.Take(*sprites[i]).pixels, expected[i]) << sprites[i]->name;
    // Asked for again once taken: painted again, on the spot.
    EXPECT_EQ(workshop.Take(*sprites[0]).pixels, expected[0]);
  }
  // Work left queued when the workshop goes: only the bands begun are waited for.
  SpriteWorkshop leaving(2);
  for (const art::SpriteInfo* info : sprites) leaving.Request(*info, false);
}

// A background drawn smaller is painted at that size, by the painter itself
// (so the picture is the same scene, not a shrunk copy); other sprites keep
// their own size, and a sprite queued already keeps the size it was queued at.
TEST(SpriteWorkshop, ABackgroundAskedForSmallerIsPaintedAtThatSize) {
  const art::SpriteInfo& bg = *art::FindSprite("bg_night_wide");
  const art::SpriteInfo& coin = *art::FindSprite("coin");
  const art::Canvas small = art::PaintSpriteRows(bg, 675, 360, 0, 360);
  SpriteWorkshop workshop(3);
  workshop.Request(bg, false, 675, 360);
  workshop.Request(bg, true, 900, 480);
  workshop.Request(coin, true, 64, 64);
  EXPECT_EQ(workshop.HeldBytes(), size_t{675} * 360 * 4 + size_t{128} * 128 * 4);
  const SpriteWorkshop::Painting painted = workshop.Take(bg);
  ASSERT_EQ(painted.width, 675);
  ASSERT_EQ(painted.height, 360);
  ASSERT_EQ(painted.pixels.size(), small.Pixels().size());
  // The same pixels in SDL's order: alpha, red, green, blue from the top byte.
  size_t differ = 0;
  for (size_t i = 0; i < painted.pixels.size(); i += 4) {
    uint32_t argb = 0;
    std::memcpy(&argb, &painted.pixels[i], 4);
    const uint8_t* rgba = &small.Pixels()[i];
    differ += argb != (uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2]);
  }
  EXPECT_EQ(differ, 0u);
  const SpriteWorkshop::Painting icon = workshop.Take(coin);
  EXPECT_EQ(icon.width, 128);
  EXPECT_EQ(icon.height, 128);
  // Not queued: at its own size.
  EXPECT_EQ(workshop.Take(bg).width, bg.width);
}

}  // namespace
}  // namespace quarry::desktop
