// The painting functions behind the sprite catalogue, one per sprite kind.
#pragma once

#include "media/art/canvas.h"

namespace quarry::art {

// The friendly palette shared by every picture.
namespace pal {
inline constexpr Rgba kInk = Hex(0x3B2A1F);
inline constexpr Rgba kCream = Hex(0xFFF4DE);
inline constexpr Rgba kOrange = Hex(0xF59A3A);
inline constexpr Rgba kTeal = Hex(0x2FA39A);
inline constexpr Rgba kGreen = Hex(0x5DBB4A);
inline constexpr Rgba kRed = Hex(0xE0533F);
inline constexpr Rgba kBlue = Hex(0x4C8FD6);
inline constexpr Rgba kPurple = Hex(0x8A64C8);
inline constexpr Rgba kGold = Hex(0xF7C744);
inline constexpr Rgba kWhite = Hex(0xFFFFFF);
}  // namespace pal

void PaintWoodBlock(Canvas& c, int);
void PaintBrickBlock(Canvas& c, int);
void PaintSteelBlock(Canvas& c, int);
void PaintBoss(Canvas& c, int);
void PaintBonusTarget(Canvas& c, int);

void PaintPickaxe(Canvas& c, int skin);
void PaintCodeSkin(Canvas& c, int);

// 0 day, 1 morning, 2 night.
void PaintBackground(Canvas& c, int timeOfDay);
// The same scenery over a larger canvas, for screens of other shapes: the
// picture itself lies in frame (in the canvas's pixels, at any scale), and
// the sky, the hills, the grass and the quarry's terraces go on around it.
void PaintScenery(Canvas& c, int timeOfDay, Box frame);
// The grain of the scenery's noise is that of a picture this wide.
inline constexpr float kSceneryWidth = 720;
// The two larger paintings: a quarter of the picture's height more above and
// below it (for screens up to 9:24), and, half as fine, twice its width more
// on either side as well (for wide screens). Their own sizes, and where the
// picture lies in each.
inline constexpr int kTallSceneryWidth = 720, kTallSceneryHeight = 1920;
inline constexpr int kWideSceneryWidth = 1800, kWideSceneryHeight = 960;
inline constexpr Box kTallSceneryFrame{0, 320, 720, 1600};    // in the tall painting
inline constexpr Box kWideSceneryFrame{720, 160, 1080, 800};  // in the wide painting
void PaintTallBackground(Canvas& c, int timeOfDay);
void PaintWideBackground(Canvas& c, int timeOfDay);

enum IconKind : int {
  kShop,
  kRebuild,
  kSkins,
  kAchievements,
  kCode,
  kInfo,
  kReset,
  kAd,
  kPickaxeIcon,
  kAutoClicker,
  kClock,
  kGear
};
void PaintIcon(Canvas& c, int kind);
void PaintMusicSwitch(Canvas& c, int on);
void PaintSoundSwitch(Canvas& c, int on);
void PaintSwitch(Canvas& c, int on);
void PaintSwitchGlyph(Canvas& c, int kind);
void PaintLockedChest(Canvas& c, int);
void PaintSellButton(Canvas& c, int);
void PaintCheckMark(Canvas& c, int);
void PaintBadgeDot(Canvas& c, int);
void PaintPanel(Canvas& c, int);
void PaintButton(Canvas& c, int);
void PaintField(Canvas& c, int);
void PaintCoin(Canvas& c, int);
void PaintWoodIcon(Canvas& c, int);
void PaintBrickIcon(Canvas& c, int);
void PaintSteelIcon(Canvas& c, int);

}  // namespace quarry::art
