// A float as decimal text that reads back as the same float.
#pragma once

#include <string>

namespace quarry {

// Nine significant digits ("%.9g"): "0.100000001", "1e+10", "inf", "nan".
std::string FloatText(float v);

}  // namespace quarry
