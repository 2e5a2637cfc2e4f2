// The catalogue of sprites painted by code at start-up, by name.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "media/art/canvas.h"

namespace quarry::art {

struct SpriteInfo {
  std::string_view name;
  int width, height;
  // For stretchable sprites, the width of the border kept unscaled when the
  // picture is drawn in nine pieces; 0 for the rest.
  int border;
  void (*paint)(Canvas&, int variant);
  int variant;
};

// A larger painting of a picture's scenery, for screens the picture does not
// cover: the picture itself lies in the box x, y, w, h of its pixels.
struct Extension {
  const SpriteInfo* sprite;
  float x, y, w, h;
};

const std::vector<SpriteInfo>& SpriteCatalogue();
// The picture's larger paintings, the finest first; none for most sprites.
std::span<const Extension> ExtensionsOf(const SpriteInfo& info);
const SpriteInfo* FindSprite(std::string_view name);
// An empty canvas for an unknown name.
Canvas PaintSprite(std::string_view name);
Canvas PaintSprite(const SpriteInfo& info);
// Rows first to end - 1 of the sprite, exactly as the whole painting has them.
Canvas PaintSpriteRows(const SpriteInfo& info, int first, int end);
// Whether the sprite paints the same picture on a canvas of any size (the
// backgrounds), so that it can be painted at the size it is drawn.
bool PaintsAtAnySize(const SpriteInfo& info);
// Rows first to end - 1 of such a sprite painted width x height.
Canvas PaintSpriteRows(const SpriteInfo& info, int width, int height, int first, int end);

inline constexpr int kPickaxeSkins = 37;

}  // namespace quarry::art
