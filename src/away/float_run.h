// Adding the same float many times over, exactly as a loop of single
// additions would round each sum, in a few steps per power of two crossed.
#pragma once

#include <cstdint>

namespace quarry::away {

// What ends a run early: the first sum above `limit` (Above), below it
// (Below), or not above it, NaN included (NotAbove).
struct RunEnd {
  enum class Kind : uint8_t { None, Above, Below, NotAbove };
  Kind kind = Kind::None;
  float limit = 0;

  static RunEnd Never() { return {}; }
  static RunEnd WhenAbove(float limit) { return {Kind::Above, limit}; }
  static RunEnd WhenBelow(float limit) { return {Kind::Below, limit}; }
  static RunEnd WhenNotAbove(float limit) { return {Kind::NotAbove, limit}; }
  bool Reached(float sum) const;
};

struct Run {
  float value;    // the last sum
  uint64_t adds;  // additions made: at most the number asked for
  bool reached;   // the run ended at the first sum that meets its end
};

// x = x + d, up to `most` times, stopping after the first sum that meets
// `end`. A sum that no longer changes stays so for good: the run then
// counts every addition asked for without making them.
Run AddRepeated(float x, float d, uint64_t most, RunEnd end = RunEnd::Never());

// The sum after n additions.
inline float SumAfter(float x, float d, uint64_t n) { return AddRepeated(x, d, n).value; }

}  // namespace quarry::away
