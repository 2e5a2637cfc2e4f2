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
