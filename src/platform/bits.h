// A float's 32-bit pattern and back, for the save format and the number
// formats (std::bit_cast is missing from some of the standard libraries we
// build with).
#pragma once

#include <cstdint>
#include <cstring>

namespace quarry {

inline uint32_t FloatBits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

inline float BitsFloat(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace quarry
