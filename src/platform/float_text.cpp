// Exact decimal text for floats, for logs and the script's output.
#include "platform/float_text.h"

#include <cstdio>

namespace quarry {

// Nine significant digits name every float exactly; printf takes the float
// as a double, which holds it unchanged.
std::string FloatText(float v) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace quarry
