// Line charts in the panel's own widgets: the axes' ranges and ticks, where a
// value lands in the plot, and the labels of the ticks in the game's number
// forms. The lines and labels are scene objects, so every front end draws
// them as it draws the rest.
#pragma once

#include <array>
#include <span>

#include "format/number_format.h"
#include "platform/object.h"

namespace quarry {

// An axis from low to high, with ticks every step from first on.
struct ChartAxis {
  float low = 0;
  float high = 1;
  float first = 0;
  float step = 1;
  int ticks = 2;
};

// At most this many steps (so one more tick) on an axis of counts or time;
// an axis of runs has one tick a run.
inline constexpr int kChartMaxSteps = 5;
inline constexpr int kChartMaxTicks = 10;

// From 0 up to at least top, in steps of 1, 2 or 5 times a power of ten, no
// finer than whole (counts: levels, points).
ChartAxis CountAxis(float top);
// From 0 up to at least top seconds, in steps of whole seconds, minutes,
// hours or days.
ChartAxis TimeAxis(float top);
// Whole numbers from first to last, one tick each (runs); a single one sits
// in the middle.
ChartAxis IndexAxis(int32_t first, int32_t last);

// The plot: a box in world coordinates (centre and size).
struct ChartBox {
  float x = 0, y = 0, w = 0, h = 0;
};
// Where (vx, vy) lands in the box; a value outside its axis lands outside.
Vec2 ChartPlace(const ChartBox& box, const ChartAxis& x, const ChartAxis& y, float vx, float vy);

// Tick labels: a count below ten thousand in whole digits, a larger one in
// the general form of its thousands, millions, ... with the game's suffix
// ("25K", "1.5M"); a time in its largest whole unit ("0", "30 s", "5 min",
// "2 h", "3 d").
NumberText CountTick(float value);
NumberText TimeTick(float seconds);

}  // namespace quarry
