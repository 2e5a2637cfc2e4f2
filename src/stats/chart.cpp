// The charts' axes and their tick labels.
#include "stats/chart.h"

#include <algorithm>
#include <cmath>

namespace quarry {
namespace {

// From 0 to a whole number of steps, the first step of the list that needs
// no more than the most steps.
template <size_t N>
ChartAxis StepAxis(float top, const float (&steps)[N]) {
  ChartAxis axis;
  axis.low = 0;
  // A NaN, infinite or negative top counts as 0, which still gives an axis of one step.
  const float t = std::isfinite(top) && top > 0.0f ? top : 0.0f;
  // The coarsest step stands when none in the list fits. The count may then pass kChartMaxSteps:
  // high still covers top, but the ticks stay capped at six.
  float step = steps[N - 1];
  // The first fit wins, so the list must ascend. For a top of 400 seconds, 60 needs 7 steps and
  // 120 needs 4, giving an axis to 480 with 5 ticks.
  for (float s : steps)
    if (std::ceil(t / s) <= static_cast<float>(kChartMaxSteps)) {
      step = s;
      break;
    }
  const float count = std::fmax(1.0f, std::ceil(t / step));
  axis.step = step;
  axis.high = step * count;
  axis.ticks = static_cast<int>(std::fmin(count, static_cast<float>(kChartMaxSteps))) + 1;
  return axis;
}

}  // namespace

ChartAxis CountAxis(float top) {
  ChartAxis axis;
  const float t = std::isfinite(top) && top > 1.0f ? top : 1.0f;
  // The power of ten whose 1, 2 or 5 times makes at most the most steps.
  float power = std::pow(10.0f, std::floor(std::log10(t / kChartMaxSteps)));
  // Small tops would give a fractional power: 3 / 5 lies below 1 and yields 0.1, which is raised
  // to 1 to keep counts whole.
  if (!(power >= 1.0f)) power = 1.0f;
  // The 10 is needed when 5 falls short: for a top of 37 the power is 1, 5 needs 8 steps and 10
  // needs 4, so the axis ends at 40.
  for (float m : {1.0f, 2.0f, 5.0f, 10.0f}) {
    const float step = m * power;
    if (std::ceil(t / step) <= static_cast<float>(kChartMaxSteps)) {
      axis.step = step;
      break;
    }
  }
  const float count = std::fmax(1.0f, std::ceil(t / axis.step));
  axis.low = 0;
  axis.high = axis.step * count;
  axis.ticks = static_cast<int>(std::fmin(count, static_cast<float>(kChartMaxSteps))) + 1;
  return axis;
}

ChartAxis TimeAxis(float top) {
  static constexpr float kSteps[] = {1,       2,       5,       10,       15,       30,       60,
                                     120,     300,     600,     900,      1800,     3600,     7200,
                                     10800,   21600,   43200,   86400,    172800,   432000,   864000,
                                     1728000, 4320000, 8640000, 17280000, 43200000, 86400000, 864000000};
  return StepAxis(top, kSteps);
}

ChartAxis IndexAxis(int32_t first, int32_t last) {
  ChartAxis axis;
  axis.first = static_cast<float>(first);
  axis.step = 1;
  // A single run gets a unit of room on each side; with low equal to high, ChartPlace would divide
  // by zero.
  if (last <= first) {
    axis.low = axis.first - 1.0f;
    axis.high = axis.first + 1.0f;
    axis.ticks = 1;
  } else {
    axis.low = axis.first;
    axis.high = static_cast<float>(last);
    axis.ticks = std::min(last - first + 1, kChartMaxTicks);
  }
  return axis;
}

// The box is given by its centre, so half its size is taken off first. On an axis from 0 to 4, the
// value 3 in a box with x 10 and w 8 lands at 10 - 4 + 0.75 * 8 = 12.
Vec2 ChartPlace(const ChartBox& box, const ChartAxis& x, const ChartAxis& y, float vx, float vy) {
  const float fx = (vx - x.low) / (x.high - x.low), fy = (vy - y.low) / (y.high - y.low);
  return {box.x - box.w * 0.5f + fx * box.w, box.y - box.h * 0.5f + fy * box.h};
}

NumberText CountTick(float value) {
  if (!std::isfinite(value)) return FormatNumber(value, NumberForm::General);
  if (std::fabs(value) < 1e4f) return FormatInt(static_cast<int32_t>(std::lround(value)));
  static constexpr struct {
    float divisor;
    std::string_view suffix;
  } kUnits[] = {{1e15f, "Qa"}, {1e12f, "T"}, {1e9f, "B"}, {1e6f, "M"}, {1e3f, "K"}};
  // Largest divisor first, so the first one the value reaches is the right unit: 1.5e6 passes over
  // Qa, T and B and becomes "1.5M".
  for (const auto& unit : kUnits) {
    if (std::fabs(value) < unit.divisor) continue;
    NumberText text = FormatNumber(value / unit.divisor, NumberForm::General);
    text.Append(unit.suffix);
    return text;
  }
  return FormatNumber(value, NumberForm::General);
}

NumberText TimeTick(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return FormatInt(0);
  static constexpr struct {
    float size;
    std::string_view unit;
  } kUnits[] = {{86400, " d"}, {3600, " h"}, {60, " min"}, {1, " s"}};
  for (const auto& u : kUnits) {
    const float count = seconds / u.size;
    // Only a whole count of the unit is accepted: 5400 seconds is 1.5 hours, so it reads "90 min".
    // A time that is not whole even in seconds falls through to the end.
    if (count >= 1.0f && count == std::floor(count)) {
      NumberText text = FormatNumber(count, NumberForm::General);
      text.Append(u.unit);
      return text;
    }
  }
  NumberText text = FormatNumber(seconds, NumberForm::General);
  text.Append(" s");
  return text;
}

}  // namespace quarry
