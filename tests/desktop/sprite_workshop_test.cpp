// The sprite workshop's threads: what they paint side by side, band by band,
// is what one thread paints, whichever thread takes it and however the
// requests come; and a workshop left with work queued stops cleanly.
#include "desktop/sprite_workshop.h"

#include <gtest/gtest.h>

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
  for (const art::SpriteInfo* info : sprites) expected.push_back(alone.Take(*info));
  {
    SpriteWorkshop workshop(3);
    // Queued in the background, then taken in another order, one of them
    // asked for again as urgent while its bands are being painted.
    for (const art::SpriteInfo* info : sprites) workshop.Request(*info, false);
    workshop.Request(*sprites[3], true);
    for (size_t i = sprites.size(); i-- > 0;) EXPECT_EQ(workshop.Take(*sprites[i]), expected[i]) << sprites[i]->name;
    // Asked for again once taken: painted again, on the spot.
    EXPECT_EQ(workshop.Take(*sprites[0]), expected[0]);
  }
  // Work left queued when the workshop goes: only the bands begun are waited for.
  SpriteWorkshop leaving(2);
  for (const art::SpriteInfo* info : sprites) leaving.Request(*info, false);
}

}  // namespace
}  // namespace quarry::desktop
