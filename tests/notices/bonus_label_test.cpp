// The bonus countdown carries its multiplier while a video's bonus runs, and
// the game's own countdown keeps its text.
#include <gtest/gtest.h>

#include "notices_fixture.h"

namespace quarry {
namespace {

class BonusLabelTest : public testing_support::NoticesFixture {};

TEST_F(BonusLabelTest, NamesTheMultiplierBesideTheCountdown) {
  EXPECT_EQ(TextOf("BonusMultiplier"), "");
  // Two rewards: each adds 0.3 and starts the five minutes again.
  for (const char* shown : {"x1.3 damage", "x1.6 damage"}) {
    S().DMG.DMGBonuss = S().DMG.DMGBonuss + 0.3f;
    S().DMG.timer = 300;
    Frames(2);
    EXPECT_EQ(TextOf("BonusMultiplier"), shown);
    EXPECT_EQ(TextOf("BonusTimeLabel"), "04 : 59");
  }
  S().DMG.timer = 0.01f;
  Frames(2);
  EXPECT_EQ(TextOf("BonusTimeLabel"), "");
  EXPECT_EQ(TextOf("BonusMultiplier"), "") << "gone with the countdown";
}

}  // namespace
}  // namespace quarry
