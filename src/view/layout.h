// The logical canvas on a screen of any shape: it keeps its 1440 units of
// width and takes the height the screen's safe area gives it, from the 2560
// the scenes are built for (9:16) up to 3520 (9:22); on a wider screen it
// stays 9:16 in the middle. Objects keep their place by their anchors as
// their parents grow, and a covering picture reaches the screen's edges.
#pragma once

#include "platform/object.h"

namespace quarry::view {

// The canvas as the scenes are built: 1440 x 2560 logical pixels, origin at
// its centre, y up.
inline constexpr float kLogicalWidth = 1440, kLogicalHeight = 2560;
// The tallest it grows, on a 9:22 screen.
inline constexpr float kTallestHeight = 3520;

struct Point {
  float x = 0, y = 0;
};
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

// What of an output notches, rounded corners and a home indicator cover,
// in output pixels; the canvas keeps inside the rest.
struct Insets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

// The canvas fitted into an output of outW x outH pixels (y down): centred
// in the output's safe area, as tall as its shape allows.
struct Screen {
  float scale = 1;                // output pixels per logical pixel
  float ox = 0, oy = 0;           // the output pixel of the canvas's top-left corner
  float height = kLogicalHeight;  // the canvas's logical height
  int outW = 0, outH = 0;

  static Screen Fit(int outW, int outH, Insets insets = {});
  // How much taller than built the canvas is.
  float Growth() const { return height - kLogicalHeight; }
  Point ToScreen(float x, float y) const {
    return {ox + (x + kLogicalWidth / 2) * scale, oy + (height / 2 - y) * scale};
  }
  Point ToLogical(float px, float py) const {
    return {(px - ox) / scale - kLogicalWidth / 2, height / 2 - (py - oy) / scale};
  }
};

// Where an object goes: its world centre and turn as laid out, its size,
// how much taller than built it has grown, and how far the layout moved it
// from where the game has it.
struct Placement {
  float x = 0, y = 0, rotation = 0;
  float w = 0, h = 0;
  float builtHeight = kLogicalHeight;  // h before growing
  float shiftX = 0, shiftY = 0;        // laid out minus the game's world position
  float Growth() const { return h - builtHeight; }
};

// The screen itself, as the parent of the scenes' root objects.
Placement ScreenPlacement(const Screen& screen);
// An object under its parent's placement. NaN and infinities pass through
// (the caller draws nothing for them).
Placement Place(const Object& o, const Placement& parent);
// An object's placement on the screen, through its parents.
Placement PlaceOnScreen(const Object& o, const Screen& screen);

}  // namespace quarry::view
