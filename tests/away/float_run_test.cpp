// The repeated addition against a loop of single additions: same sum, same
// count at the first sum that meets the end, bit for bit.
#include "away/float_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace quarry::away {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

Run Loop(float x, float d, uint64_t most, RunEnd end) {
  for (uint64_t i = 1; i <= most; ++i) {
    x = x + d;
    if (end.Reached(x)) return {x, i, true};
  }
  return {x, most, false};
}

void ExpectSame(float x, float d, uint64_t most, RunEnd end) {
  const Run fast = AddRepeated(x, d, most, end);
  const Run slow = Loop(x, d, most, end);
  EXPECT_EQ(Bits(fast.value), Bits(slow.value))
      << x << " + " << d << " x " << most << ": " << fast.value << " against " << slow.value;
  EXPECT_EQ(fast.reached, slow.reached) << x << " + " << d << " x " << most;
  if (slow.reached) {
    EXPECT_EQ(fast.adds, slow.adds) << x << " + " << d << " x " << most;
  }
}

TEST(FloatRun, TheFramesTimersOverDaysMatchTheLoop) {
  constexpr uint64_t kThreeDays = 3ull * 24 * 3600 * 60;
  const struct {
    float x, d;
    RunEnd end;
  } cases[] = {
      {0.0f, kDt, RunEnd::Never()},                                // a timer counting up from 0
      {600.0f, -kDt, RunEnd::Never()},                             // the bonus running out and on below 0
      {600.0f, -kDt, RunEnd::WhenBelow(0.0f)},                     // the frame it runs out
      {20.0f - kDt, -kDt, RunEnd::WhenBelow(0.0f)},                // a boss's time
      {0.0f, kDt, RunEnd::WhenAbove(1.0f)},                        // an idle-damage second
      {0.0f, kDt, RunEnd::WhenAbove(0.099999994f)},                // the pause after a kill
      {-1e6f, kDt, RunEnd::WhenAbove(1.0f)},                       // far below, counting up
      {3e5f, kDt, RunEnd::Never()},                                // where a frame is lost to rounding
      {1e9f, -kDt, RunEnd::WhenBelow(0.0f)},                       // where it no longer moves
      {1.0e6f, -7.25f, RunEnd::WhenNotAbove(0.0f)},                // hit points under idle damage
      {3.0e38f, 1e31f, RunEnd::Never()},                           // up to infinity
      {-3.0e38f, -1e31f, RunEnd::WhenBelow(-kInf)},                // down to minus infinity
      {std::nanf(""), kDt, RunEnd::WhenNotAbove(0.0f)},            // NaN meets "not above" at once
      {std::nanf(""), -kDt, RunEnd::WhenBelow(0.0f)},              // and never "below"
      {kInf, -kDt, RunEnd::WhenBelow(0.0f)},                       // infinity stays
      {1e-40f, 1e-44f, RunEnd::Never()},                           // subnormals
      {1.0f, 3.0f * 0x1p-24f, RunEnd::Never()},                    // a tie in every sum, by parity
      {1.0f + 0x1p-23f, 0x1p-24f, RunEnd::Never()},                // a tie that sticks on an even unit
      {-1.0f, 5.0f * 0x1p-24f, RunEnd::WhenNotAbove(-0.5f)},       // ties moving inwards
      {1.0f + 100 * 0x1p-23f, -1.3f * 0x1p-23f, RunEnd::Never()},  // down through 1, where the units halve
  };
  for (const auto& c : cases) {
    for (uint64_t most : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{61}, uint64_t{216000}, kThreeDays})
      ExpectSame(c.x, c.d, most, c.end);
  }
}

TEST(FloatRun, RandomStartsStepsAndEndsMatchTheLoop) {
  std::mt19937 gen(20);
  std::uniform_int_distribution<uint32_t> bits;
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> unitDist(0.0f, 1.0f);
  auto anyFloat = [&] {
    // Ordinary magnitudes mostly, and now and then any bit pattern at all.
    if (gen() % 8 == 0) {
      const uint32_t b = bits(gen);
      float f;
      std::memcpy(&f, &b, sizeof f);
      return f;
    }
    return std::ldexp(unit(gen), exponent(gen));
  };
  for (int i = 0; i < 3000; ++i) {
    const float x = anyFloat();
    float d = anyFloat();
    if (gen() % 4 == 0) d = std::ldexp(static_cast<float>(gen() % 16 + 1), -static_cast<int>(gen() % 40));
    if (gen() % 4 == 0 && std::isnormal(x)) {
      // A step of a few units of x's place, from near a power of two: the
      // run crosses it within the steps taken.
      int e;
      std::frexp(x, &e);
      const float unit = std::ldexp(1.0f, e - 24);
      const float start = std::copysign(std::ldexp(1.0f, e - 1), x) + static_cast<float>(gen() % 2000) * unit;
      d = unit * (0.2f + 3.0f * unitDist(gen)) * (gen() % 2 ? 1.0f : -1.0f);
      ExpectSame(start, d, 1 + gen() % 20000, RunEnd::Never());
      continue;
    }
    const RunEnd ends[] = {RunEnd::Never(), RunEnd::WhenAbove(anyFloat()), RunEnd::WhenBelow(anyFloat()),
                           RunEnd::WhenNotAbove(anyFloat())};
    ExpectSame(x, d, 1 + gen() % 200000, ends[gen() % 4]);
  }
}

}  // namespace
}  // namespace quarry::away
