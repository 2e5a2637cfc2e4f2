// The sprite catalogue: every picture the scenes name, its size and painter.
#include "media/art/sprites.h"

#include <array>
#include <string>

#include "media/art/painters.h"

namespace quarry::art {

namespace {

// Lists the fixed sprites first and then adds one entry per pickaxe skin. The last value of an
// entry is handed to its painter as the second argument, and its meaning depends on the painter: a
// time of day, an IconKind, on or off, or a skin number.
std::vector<SpriteInfo> BuildCatalogue() {
  std::vector<SpriteInfo> all = {
      {"block_wood", 256, 256, 0, PaintWoodBlock, 0},
      {"block_brick", 256, 256, 0, PaintBrickBlock, 0},
      {"block_steel", 256, 256, 0, PaintSteelBlock, 0},
      {"boss", 384, 384, 0, PaintBoss, 0},
      {"bonus_target", 192, 192, 0, PaintBonusTarget, 0},
      {"code_skin", 256, 256, 0, PaintCodeSkin, 0},
      {"bg_day", 720, 1280, 0, PaintBackground, 0},
      {"bg_morning", 720, 1280, 0, PaintBackground, 1},
      {"bg_night", 720, 1280, 0, PaintBackground, 2},
      {"bg_day_tall", kTallSceneryWidth, kTallSceneryHeight, 0, PaintTallBackground, 0},
      {"bg_morning_tall", kTallSceneryWidth, kTallSceneryHeight, 0, PaintTallBackground, 1},
      {"bg_night_tall", kTallSceneryWidth, kTallSceneryHeight, 0, PaintTallBackground, 2},
      {"bg_day_wide", kWideSceneryWidth, kWideSceneryHeight, 0, PaintWideBackground, 0},
      {"bg_morning_wide", kWideSceneryWidth, kWideSceneryHeight, 0, PaintWideBackground, 1},
      {"bg_night_wide", kWideSceneryWidth, kWideSceneryHeight, 0, PaintWideBackground, 2},
      {"icon_shop", 128, 128, 0, PaintIcon, kShop},
      {"icon_rebuild", 128, 128, 0, PaintIcon, kRebuild},
      {"icon_skins", 128, 128, 0, PaintIcon, kSkins},
      {"icon_achievements", 128, 128, 0, PaintIcon, kAchievements},
      {"icon_code", 128, 128, 0, PaintIcon, kCode},
      {"icon_info", 128, 128, 0, PaintIcon, kInfo},
      {"icon_reset", 128, 128, 0, PaintIcon, kReset},
      {"icon_ad", 128, 128, 0, PaintIcon, kAd},
      {"icon_pickaxe", 128, 128, 0, PaintIcon, kPickaxeIcon},
      {"icon_autoclicker", 128, 128, 0, PaintIcon, kAutoClicker},
      {"music_on", 128, 128, 0, PaintMusicSwitch, 1},
      {"music_off", 128, 128, 0, PaintMusicSwitch, 0},
      {"sound_on", 128, 128, 0, PaintSoundSwitch, 1},
      {"sound_off", 128, 128, 0, PaintSoundSwitch, 0},
      {"switch_on", 128, 128, 0, PaintSwitch, 1},
      {"switch_off", 128, 128, 0, PaintSwitch, 0},
      {"glyph_music", 128, 128, 0, PaintSwitchGlyph, 0},
      {"glyph_sound", 128, 128, 0, PaintSwitchGlyph, 1},
      {"icon_clock", 128, 128, 0, PaintIcon, kClock},
      {"icon_gear", 128, 128, 0, PaintIcon, kGear},
      {"chest_locked", 256, 256, 0, PaintLockedChest, 0},
      {"sell_button", 256, 112, 0, PaintSellButton, 0},
      {"check_mark", 96, 96, 0, PaintCheckMark, 0},
      {"badge_dot", 64, 64, 0, PaintBadgeDot, 0},
      {"panel", 192, 192, 64, PaintPanel, 0},
      {"button", 192, 96, 44, PaintButton, 0},
      {"field", 192, 96, 40, PaintField, 0},
      {"coin", 128, 128, 0, PaintCoin, 0},
      {"wood_icon", 128, 128, 0, PaintWoodIcon, 0},
      {"brick_icon", 128, 128, 0, PaintBrickIcon, 0},
      {"steel_icon", 128, 128, 0, PaintSteelIcon, 0},
  };
  // The names must outlive the catalogue, which lives for the whole run.
  static const std::array<std::string, kPickaxeSkins> names = [] {
    // The array is filled completely before any entry refers to its strings, and its size is
    // fixed, so they never move afterwards.
    std::array<std::string, kPickaxeSkins> n;
    for (int i = 0; i < kPickaxeSkins; ++i) n[static_cast<size_t>(i)] = "pickaxe_" + std::to_string(i);
    return n;
  }();
  // The number in the name is also the variant, so "pickaxe_7" is painted as skin 7.
  for (int i = 0; i < kPickaxeSkins; ++i) all.push_back({names[static_cast<size_t>(i)], 256, 256, 0, PaintPickaxe, i});
  return all;
}

}  // namespace

// Built on the first call and never changed, so pointers to its entries stay valid and can serve
// as a sprite's identity, which ExtensionsOf relies on.
const std::vector<SpriteInfo>& SpriteCatalogue() {
  static const std::vector<SpriteInfo> catalogue = BuildCatalogue();
  return catalogue;
}

// Searches in order for an exact match; with duplicate names the first would win. Returns null for
// an unknown name.
const SpriteInfo* FindSprite(std::string_view name) {
  for (const SpriteInfo& info : SpriteCatalogue())
    if (info.name == name) return &info;
  return nullptr;
}

// Gives the tall and wide paintings of an ordinary background, in that order, and an empty span
// for any other sprite, the larger paintings included. The sprite is recognised by address, so
// info must be the catalogue's own entry, not a copy.
std::span<const Extension> ExtensionsOf(const SpriteInfo& info) {
  struct Entry {
    const SpriteInfo* picture;
    std::array<Extension, 2> larger;
  };
  // Looked up once, on the first call. The names and the two suffixes must match the catalogue's,
  // since FindSprite answers null otherwise.
  static const std::array<Entry, 3> entries = [] {
    std::array<Entry, 3> e{};
    const char* names[] = {"bg_day", "bg_morning", "bg_night"};
    for (size_t i = 0; i < e.size(); ++i) {
      const std::string name = names[i];
      // Turns the box's corners into a position and a size: the tall frame becomes 720 by 1280 at
      // (0, 320), and the wide one 360 by 640 at (720, 160), half the scale.
      auto frame = [](const SpriteInfo* sprite, Box b) {
        return Extension{sprite, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      };
      e[i] = {
          FindSprite(name),
          {frame(FindSprite(name + "_tall"), kTallSceneryFrame), frame(FindSprite(name + "_wide"), kWideSceneryFrame)}};
    }
    return e;
  }();
  // The loop must go by reference: the returned span points into the static entry, and a copy
  // would be gone on return.
  for (const Entry& e : entries)
    if (e.picture == &info) return e.larger;
  return {};
}

Canvas PaintSprite(const SpriteInfo& info) {
  Canvas c(info.width, info.height);
  info.paint(c, info.variant);
  return c;
}

// The sprite's own size, passed on to the longer overload.
Canvas PaintSpriteRows(const SpriteInfo& info, int first, int end) {
  return PaintSpriteRows(info, info.width, info.height, first, end);
}

// Recognises the scenery by its painter, so a new background painter must be added here. Other
// painters may use fixed pixel amounts, as PaintLook does for its rims and shadow, and those do
// not grow with the canvas.
bool PaintsAtAnySize(const SpriteInfo& info) {
  return info.paint == PaintBackground || info.paint == PaintTallBackground || info.paint == PaintWideBackground;
}

// The row range goes only to the canvas; the painter is called just as for a whole picture.
// Whether the sprite suits another size is not checked here, so ask PaintsAtAnySize first.
Canvas PaintSpriteRows(const SpriteInfo& info, int width, int height, int first, int end) {
  Canvas c(width, height, first, end);
  info.paint(c, info.variant);
  return c;
}

// An unknown name gives a default-constructed canvas instead of an error.
Canvas PaintSprite(std::string_view name) {
  const SpriteInfo* info = FindSprite(name);
  return info ? PaintSprite(*info) : Canvas{};
}

}  // namespace quarry::art
