// A second brute-force cross-check of the fixed forms, against glibc's
// scientific expansion, with a sweep of the floats next to rounding edges.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "format/number_format.h"
#include "platform/bits.h"

namespace quarry {
namespace {

// Reference: glibc prints a double's exact value; a float widens exactly. The
// two roundings are then done on the decimal string.
std::string ReferenceFixed(float v, int n) {
  if (v == 0.0f) return n ? "0." + std::string(n, '0') : "0";
  char buf[256];
  std::snprintf(buf, sizeof buf, "%.119e", static_cast<double>(std::fabs(v)));
  std::string mant;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mant.push_back(*p);
  const int exp10 = std::atoi(p + 1);  // value = d.ddd x 10^exp10
  // Seven significant digits, halves away from zero.
  std::string seven = mant.substr(0, 7);
  int e = exp10 + 1;  // digits before the point
  if (mant[7] >= '5') {
    int i = 6;
    while (i >= 0 && seven[i] == '9') seven[i--] = '0';
    if (i < 0) {
      seven = "1000000";
      ++e;
    } else {
      ++seven[i];
    }
  }
  // Place the point: integer digits then decimals, zero padded.
  std::string digits = seven;
  if (e > 7) digits += std::string(e - 7, '0');
  int intDigits = e;
  if (e <= 0) {
    digits = std::string(-e, '0') + digits;
    intDigits = 0;
  }
  digits += std::string(n + 2, '0');
  std::string kept = digits.substr(0, intDigits + n);
  const char next = digits[intDigits + n];
  if (kept.empty()) kept.assign(1, '0');
  if (next >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0)
      kept = "1" + kept;
    else
      ++kept[i];
  }
  int intLen = static_cast<int>(kept.size()) - n;
  std::string whole = intLen > 0 ? kept.substr(0, intLen) : "0";
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  std::string frac = intLen >= 0 ? kept.substr(intLen) : std::string(-intLen, '0') + kept;
  std::string out = whole + (n ? "." + frac : "");
  const bool allZero = out.find_first_not_of("0.") == std::string::npos;
  if (v < 0 && !allZero) out = "-" + out;
  return out;
}

TEST(NumberFormReferenceTest, FixedFormsMatchAnExactReferenceOverRandomFloats) {
  std::mt19937 gen(12345);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const uint32_t bits = static_cast<uint32_t>(gen());
    const float v = BitsFloat(bits);
    if (!std::isfinite(v)) continue;
    for (int n = 0; n <= 2; ++n) {
      const NumberForm form = n == 0 ? NumberForm::F0 : n == 1 ? NumberForm::F1 : NumberForm::F2;
      const std::string expected = ReferenceFixed(v, n);
      const std::string got(FormatNumber(v, form).View());
      ASSERT_EQ(got, expected) << "bits 0x" << std::hex << bits << " value " << v << " F" << n;
    }
    ++checked;
  }
  // Values where the roundings matter most: around halves and unit bounds.
  for (float base : {0.005f, 0.015f, 1.005f, 2.675f, 999.995f, 1000.0f, 1e6f, 16777216.0f}) {
    float v = base;
    for (int k = 0; k < 64; ++k, v = std::nextafter(v, INFINITY))
      for (int n = 0; n <= 2; ++n) {
        const NumberForm form = n == 0 ? NumberForm::F0 : n == 1 ? NumberForm::F1 : NumberForm::F2;
        ASSERT_EQ(std::string(FormatNumber(v, form).View()), ReferenceFixed(v, n)) << v << " F" << n;
      }
  }
  EXPECT_GT(checked, 190000);
}

}  // namespace
}  // namespace quarry
