// Repeated float additions by the power of two: inside one binade (one sign
// and one exponent) every value is a whole number of units in the last place,
// so a sum of x and d rounds to x plus the same number of units each time.
// Only a tie can make it differ, by the parity of x; but a tie rounds to an
// even unit, so once a sum of the run lies in the binade every later one
// moves by the same amount. The run takes single additions until two
// consecutive steps stay in one binade, measures the step and jumps to one
// unit short of the binade's ends, where rounding would change.
#include "away/float_run.h"

#include <cmath>
#include <cstring>

namespace quarry::away {
namespace {

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float FromBits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// An integer in the order of the floats (NaN aside): one apart for
// neighbouring values of one sign, and both zeros 0.
int64_t Key(float f) {
  const uint32_t b = Bits(f);
  return (b & 0x80000000u) != 0 ? -static_cast<int64_t>(b & 0x7fffffffu) : static_cast<int64_t>(b);
}

float FromKey(int64_t k) {
  return k < 0 ? FromBits(0x80000000u | static_cast<uint32_t>(-k)) : FromBits(static_cast<uint32_t>(k));
}

// The sign and the exponent: what one binade shares.
uint32_t Binade(float f) { return Bits(f) >> 23; }

// Normal and finite: the values whose units a jump counts.
bool Jumpable(float f) {
  const uint32_t e = (Bits(f) >> 23) & 0xffu;
  return e != 0 && e != 0xffu;
}

// How many more steps of `step` keys from `key` meet no end: the end is
// reached only by moving towards its limit.
int64_t StepsBeforeEnd(const RunEnd& end, int64_t key, int64_t step) {
  constexpr int64_t kAny = INT64_MAX;
  if (end.kind == RunEnd::Kind::None || std::isnan(end.limit)) return kAny;
  const int64_t limit = Key(end.limit);
  switch (end.kind) {
    case RunEnd::Kind::Above:
      return step > 0 ? (limit - key) / step : kAny;
    case RunEnd::Kind::Below:
      return step < 0 ? (key - limit) / -step : kAny;
    case RunEnd::Kind::NotAbove:
      return step < 0 ? (key - limit - 1) / -step : kAny;
    case RunEnd::Kind::None:
      break;
  }
  return kAny;
}

}  // namespace

bool RunEnd::Reached(float sum) const {
  switch (kind) {
    case Kind::None:
      return false;
    case Kind::Above:
      return sum > limit;
    case Kind::Below:
      return sum < limit;
    case Kind::NotAbove:
      return !(sum > limit);
  }
  return false;
}

Run AddRepeated(float x, float d, uint64_t most, RunEnd end) {
  uint64_t done = 0;
  float before = x;
  bool haveBefore = false;  // `before` came just before x in this run
  while (done < most) {
    const float sum = x + d;
    ++done;
    if (end.Reached(sum)) return {sum, done, true};
    if (Bits(sum) == Bits(x)) return {sum, most, false};
    if (haveBefore && done < most && Jumpable(before) && Binade(before) == Binade(x) && Binade(x) == Binade(sum)) {
      const int64_t key = Key(sum);
      const int64_t step = key - Key(x);
      const int64_t magnitude = static_cast<int64_t>(Bits(sum) & 0x7fffffffu);
      const int64_t exponent = magnitude >> 23;
      const bool outward = (step > 0) == (key > 0);
      // A unit from either end of the binade the sum still rounds in it.
      const int64_t room = outward ? ((exponent + 1) << 23) - 1 - magnitude : magnitude - ((exponent << 23) + 1);
      int64_t jumps = room / (step > 0 ? step : -step);
      const int64_t free = StepsBeforeEnd(end, key, step);
      if (free < jumps) jumps = free;
      if (jumps > 0 && static_cast<uint64_t>(jumps) > most - done) jumps = static_cast<int64_t>(most - done);
      if (jumps > 0) {
        x = FromKey(key + jumps * step);
        done += static_cast<uint64_t>(jumps);
        haveBefore = false;
        continue;
      }
    }
    before = x;
    haveBefore = true;
    x = sum;
  }
  return {x, done, false};
}

}  // namespace quarry::away
