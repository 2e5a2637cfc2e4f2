// Worked examples of the number forms and label styles, and a brute-force
// cross-check of the fixed forms against an independent exact expansion.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "economy/number_format.h"

namespace quarry {
namespace {

// Two tables of inputs and expected strings pin down FormatNumber and FormatLargeNumber, and a
// third route checks the fixed forms F0, F1 and F2 in bulk. ReferenceFixed rebuilds those strings
// from a float's exact decimal digits, rounding first to seven significant digits and then to the
// wanted decimals. The last test compares the two over random bit patterns and over runs of
// neighbouring floats near rounding bounds. The tests share no state, and the fixed random seed
// makes a mismatch repeatable.
struct FormCase {
  NumberForm form;
  float value;
  const char* text;
};

// The F rows depend on rounding twice. 999.995f is really 999.994995..., which becomes 999.9950 at
// seven digits and only then 1000.00 at two decimals; one direct rounding would give 999.99. The
// Whole rows instead send halves to the even neighbour (2.5 gives 2, 3.5 gives 4) and stop at the
// limits of a 32-bit integer.
TEST(NumberFormReferenceTest, WorkedExamples) {
  const FormCase cases[] = {
      {NumberForm::F2, 1.005f, "1.01"},  // the float just below 1.005 rounds up through seven digits
      {NumberForm::F2, 26.04f, "26.04"},
      {NumberForm::F2, 999.995f, "1000.00"},
      {NumberForm::F2, 0.0f, "0.00"},
      {NumberForm::F2, 0.004f, "0.00"},
      {NumberForm::F2, 0.005f, "0.01"},
      {NumberForm::F2, 123456789.0f, "123456800.00"},  // digits past the seventh print as zeros
      {NumberForm::F1, 19.983334f, "20.0"},
      {NumberForm::F1, 0.05f, "0.1"},
      {NumberForm::F0, 999.4f, "999"},
      {NumberForm::F0, 999.5f, "1000"},
      {NumberForm::F0, 0.5f, "1"},
      {NumberForm::F0, 2.5f, "3"},  // halves away from zero, unlike the whole-number form
      {NumberForm::TwoDigit, 7.0f, "07"},
      {NumberForm::TwoDigit, 59.0f, "59"},
      {NumberForm::TwoDigit, 123.0f, "123"},
      {NumberForm::TwoDigit, 0.0f, "00"},
      {NumberForm::Whole, 0.5f, "0"},
      {NumberForm::Whole, 1.5f, "2"},
      {NumberForm::Whole, 2.5f, "2"},
      {NumberForm::Whole, 3.5f, "4"},
      {NumberForm::Whole, -2.5f, "-2"},
      {NumberForm::Whole, 3e9f, "2147483647"},
      {NumberForm::Whole, -3e9f, "-2147483648"},
      {NumberForm::Whole, 2147483520.0f, "2147483520"},
      {NumberForm::General, 12.0f, "12"},
      {NumberForm::General, 0.5f, "0.5"},
      {NumberForm::General, 12345678.0f, "1.234568E+07"},
      {NumberForm::General, 1234567.0f, "1234567"},
      {NumberForm::General, 0.0001f, "0.0001"},
      {NumberForm::General, 0.00001f, "0.00001"},  // exponent -5 is not below -5
      {NumberForm::General, 0.000001f, "1E-06"},
      {NumberForm::General, 100.0f, "100"},
      {NumberForm::General, 0.0f, "0"},
      {NumberForm::General, 1e20f, "1E+20"},
  };
  for (const FormCase& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.form).View(), c.text) << "value " << c.value << " form " << int(c.form);
}

// FLT_MAX is 3.40282347e38, so its seven kept digits are 3402823 and the other 32 integer places
// print as zeros. Infinities and NaN come out as words in each form tried here.
TEST(NumberFormReferenceTest, ExtremeNegativeAndNonFiniteInputs) {
  const FormCase cases[] = {
      {NumberForm::F2, FLT_MAX, "340282300000000000000000000000000000000.00"},
      {NumberForm::F0, FLT_MAX, "340282300000000000000000000000000000000"},
      {NumberForm::F2, std::numeric_limits<float>::denorm_min(), "0.00"},
      {NumberForm::General, std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {NumberForm::General, FLT_MIN, "1.175494E-38"},
      {NumberForm::F2, -5.0f, "-5.00"},
      {NumberForm::F2, -0.001f, "0.00"},  // no sign when every digit is zero
      {NumberForm::F0, -0.0f, "0"},
      {NumberForm::General, -0.5f, "-0.5"},
      {NumberForm::F2, INFINITY, "Infinity"},
      {NumberForm::F0, -INFINITY, "-Infinity"},
      {NumberForm::Whole, NAN, "NaN"},
      {NumberForm::General, NAN, "NaN"},
  };
  for (const FormCase& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.form).View(), c.text) << "value " << c.value << " form " << int(c.form);
  // The third argument replaces the decimal point.
  EXPECT_EQ(FormatNumber(1.5f, NumberForm::F2, ',').View(), "1,50");
  EXPECT_EQ(FormatNumber(0.25f, NumberForm::General, ',').View(), "0,25");
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value cannot
  // be spelled as one negated int literal. It has no positive counterpart either, so a formatter
  // that simply negates its input would overflow here.
  EXPECT_EQ(FormatInt(-2147483647 - 1).View(), "-2147483648");
}

struct StyleCase {
  SuffixStyle style;
  float value;
  const char* text;
  // Left empty for the styles that put the unit inside the text, so those rows also assert that
  // nothing is returned in the separate suffix. Only Counter rows expect a unit here.
  const char* suffix = "";
};

// The styles disagree on purpose at the same value. Exactly 1000 stays 1000.00 as a Price but is
// 1.00K as Money, and 1e6 is 1000K as Damage but 1.00M as Money. The unit is picked from the value
// before rounding, which is why a Price of 999.995f prints 1000.00 with no K. Halves differ too:
// 2500 gives 2 K/s for PerSecond and 3K for Damage.
TEST(LargeNumberReferenceTest, EveryStyleAtItsBounds) {
  const StyleCase cases[] = {
      {SuffixStyle::Price, 26.04f, "26.04"},
      {SuffixStyle::Price, 999.99f, "999.99"},
      {SuffixStyle::Price, 999.995f, "1000.00"},
      {SuffixStyle::Price, 1000.0f, "1000.00"},
      {SuffixStyle::Price, 1000.5f, "1.00K"},
      {SuffixStyle::Price, 1005.0f, "1.01K"},
      {SuffixStyle::Price, 1e6f, "1000000.00"},
      {SuffixStyle::Price, 1000001.0f, "1.00M"},
      {SuffixStyle::Price, 2.5e18f, "2.50Qi"},
      {SuffixStyle::Price, 46168268800.0f, "46.17B"},
      {SuffixStyle::Money, 1000.0f, "1.00K"},
      {SuffixStyle::Money, 1e6f, "1.00M"},
      {SuffixStyle::Money, 1e18f, "1000.00Qa"},
      {SuffixStyle::Money, 999.99f, "999.99"},
      {SuffixStyle::Money, 2.5e15f, "2.50Qa"},
      {SuffixStyle::Counter, 999.4f, "999", ""},
      {SuffixStyle::Counter, 999.5f, "1000", ""},
      {SuffixStyle::Counter, 1000.0f, "1.00", "K"},
      {SuffixStyle::Counter, 1e6f, "1.00", "M"},
      {SuffixStyle::Counter, 1e15f, "1.00", "Qa"},
      {SuffixStyle::Counter, 3e18f, "3000.00", "Qa"},
      {SuffixStyle::PerSecond, 1.0f, "1 /s"},
      {SuffixStyle::PerSecond, 2.5f, "2 /s"},
      {SuffixStyle::PerSecond, 1000.0f, "1000 /s"},
      {SuffixStyle::PerSecond, 1500.0f, "2 K/s"},
      {SuffixStyle::PerSecond, 2500.0f, "2 K/s"},
      {SuffixStyle::PerSecond, 5e13f, "50 T/s"},
      {SuffixStyle::PerSecond, 1.5e15f, "1500 T/s"},
      {SuffixStyle::Power, 1.0f, "Power: 1"},
      {SuffixStyle::Power, 1.5625f, "Power: 2"},
      {SuffixStyle::Power, 999999.0f, "Power: 1000 K"},
      {SuffixStyle::Power, 1e6f, "Power: 1000000"},
      {SuffixStyle::Power, 1009.74f, "Power: 1 K"},
      {SuffixStyle::HitPoints, 0.0f, "0"},
      {SuffixStyle::HitPoints, 999.6f, "1000"},
      {SuffixStyle::HitPoints, 1000.0f, "1000"},
      {SuffixStyle::HitPoints, 1234.0f, "1.23 K"},
      {SuffixStyle::HitPoints, 1500.0f, "1.50 K"},
      {SuffixStyle::HitPoints, 2500000.0f, "2.50 M"},
      {SuffixStyle::HitPoints, 1e15f, "1000000000000000"},
      {SuffixStyle::HitPoints, 2e15f, "2.00 Qa"},
      {SuffixStyle::Damage, 999.0f, "999"},
      {SuffixStyle::Damage, 999.4f, "999"},
      {SuffixStyle::Damage, 1000.0f, "1K"},
      {SuffixStyle::Damage, 1500.0f, "2K"},
      {SuffixStyle::Damage, 2500.0f, "3K"},
      {SuffixStyle::Damage, 1e6f, "1000K"},
      {SuffixStyle::Damage, 1000001.0f, "1M"},
      {SuffixStyle::Damage, 2400000.0f, "2M"},
      {SuffixStyle::Damage, 1.5e15f, "2 Qa"},
      {SuffixStyle::Damage, 2e15f, "2 Qa"},
  };
  for (const StyleCase& c : cases) {
    const FormattedNumber f = FormatLargeNumber(c.value, c.style);
    EXPECT_EQ(f.text.View(), c.text) << "style " << int(c.style) << " value " << c.value;
    EXPECT_EQ(f.suffix, c.suffix) << "style " << int(c.style) << " value " << c.value;
  }
}

// The number behind the text is returned as well, divided by the chosen unit but not rounded for
// display. A value below the first bound comes back unchanged, and 1e6 as Damage is still counted
// in thousands, hence 1000.
TEST(LargeNumberReferenceTest, ScaledValueIsTheDisplayCopy) {
  EXPECT_EQ(FormatLargeNumber(1500.0f, SuffixStyle::HitPoints).scaled, 1.5f);
  EXPECT_EQ(FormatLargeNumber(999.0f, SuffixStyle::HitPoints).scaled, 999.0f);
  EXPECT_EQ(FormatLargeNumber(1e6f, SuffixStyle::Damage).scaled, 1000.0f);
  // The expected value is the same float division, not a literal 3, so exact equality holds
  // whatever rounding the quotient carries.
  EXPECT_EQ(FormatLargeNumber(3e12f, SuffixStyle::Money).scaled, 3e12f / 1e12f);
}

// Negative values get no unit however large their magnitude: -1500 as Money stays -1500.00, where
// 1500 would be scaled. Only the text is compared here, not the suffix.
TEST(LargeNumberReferenceTest, NonFiniteAndNegativeValuesStayReadable) {
  const StyleCase cases[] = {
      {SuffixStyle::Price, INFINITY, "Infinity"},       {SuffixStyle::Money, NAN, "NaN"},
      {SuffixStyle::Counter, -INFINITY, "-Infinity"},   {SuffixStyle::PerSecond, INFINITY, "Infinity /s"},
      {SuffixStyle::Power, NAN, "Power: NaN"},          {SuffixStyle::HitPoints, INFINITY, "Infinity"},
      {SuffixStyle::Damage, INFINITY, "Infinity"},      {SuffixStyle::Money, -1500.0f, "-1500.00"},
      {SuffixStyle::Counter, -3.0f, "-3"},              {SuffixStyle::PerSecond, -2.5f, "-2 /s"},
  };
  for (const StyleCase& c : cases)
    EXPECT_EQ(FormatLargeNumber(c.value, c.style).text.View(), c.text) << "style " << int(c.style);
}

// Reference: glibc prints a double's exact value; a float widens exactly. The
// two roundings are then done on the decimal string.
std::string ReferenceFixed(float v, int n) {
  // Negative zero compares equal to zero, so it leaves here too and gets no sign.
  if (v == 0.0f) return n ? "0." + std::string(n, '0') : "0";
  char buf[256];
  // 120 significant digits are more than any float needs for its exact value, so printf itself
  // rounds nothing. The sign is dropped here and put back at the end.
  std::snprintf(buf, sizeof buf, "%.119e", static_cast<double>(std::fabs(v)));
  std::string mant;
  const char* p = buf;
  // Stops on the 'e', which leaves p just before the exponent that is read next.
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mant.push_back(*p);
  const int exp10 = std::atoi(p + 1);  // value = d.ddd x 10^exp10
  // Seven significant digits, halves away from zero.
  std::string seven = mant.substr(0, 7);
  // For 26.04 the exponent is 1, so e is 2. For 0.05 it is -2, so e is -1, meaning one zero
  // between the point and the first digit.
  int e = exp10 + 1;  // digits before the point
  // The digits are exact, so the eighth one alone decides the rounding: a 5 or more means at least
  // half.
  if (mant[7] >= '5') {
    int i = 6;
    while (i >= 0 && seven[i] == '9') seven[i--] = '0';
    // The carry ran through all seven nines. 0.01f is really 0.00999999977..., so its digits
    // 9999999 become 1000000 and e goes from -2 to -1.
    if (i < 0) {
      seven = "1000000";
      ++e;
    } else {
      ++seven[i];
    }
  }
  // Place the point: integer digits then decimals, zero padded.
  std::string digits = seven;
  // Integer places beyond the seventh digit are zeros: 123456789.0f gives 1234568 with e at 9,
  // hence 123456800.
  if (e > 7) digits += std::string(e - 7, '0');
  int intDigits = e;
  // Below 1 the zeros after the point become real digits, so digits starts right at the point and
  // there is no integer part.
  if (e <= 0) {
    digits = std::string(-e, '0') + digits;
    intDigits = 0;
  }
  // Padding makes sure the digit just past the kept ones exists, even when the integer part uses
  // all seven digits.
  digits += std::string(n + 2, '0');
  std::string kept = digits.substr(0, intDigits + n);
  const char next = digits[intDigits + n];
  // Happens for F0 below 1. The zero gives the rounding a digit to raise, so 0.5 becomes 1.
  if (kept.empty()) kept.assign(1, '0');
  // This second rounding looks at digits already rounded once. 0.005f is slightly under 0.005, but
  // its seven digits are 5000000, so the next digit is 5 and the result is 0.01.
  if (next >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    // All kept digits were nines, so the number gains a place: 99999 for 999.99 becomes 100000.
    if (i < 0) kept = "1" + kept;
    else ++kept[i];
  }
  // Measured after the carry, so a gained digit lands in the integer part: 100000 with two
  // decimals splits into 1000 and 00.
  int intLen = static_cast<int>(kept.size()) - n;
  std::string whole = intLen > 0 ? kept.substr(0, intLen) : "0";
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  std::string frac = intLen >= 0 ? kept.substr(intLen) : std::string(-intLen, '0') + kept;
  std::string out = whole + (n ? "." + frac : "");
  // Tested on the finished text, not on the value, so -0.001 at two decimals prints 0.00 with no
  // minus.
  const bool allZero = out.find_first_not_of("0.") == std::string::npos;
  if (v < 0 && !allZero) out = "-" + out;
  return out;
}

TEST(NumberFormReferenceTest, FixedFormsMatchAnExactReferenceOverRandomFloats) {
  std::mt19937 gen(12345);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const uint32_t bits = static_cast<uint32_t>(gen());
    // Using raw bits spreads the samples evenly over exponents and both signs, so tiny and huge
    // values turn up as often as ordinary ones.
    const float v = std::bit_cast<float>(bits);
    if (!std::isfinite(v)) continue;
    for (int n = 0; n <= 2; ++n) {
      const NumberForm form = n == 0 ? NumberForm::F0 : n == 1 ? NumberForm::F1 : NumberForm::F2;
      const std::string expected = ReferenceFixed(v, n);
      const std::string got(FormatNumber(v, form).View());
      // Stops at the first mismatch and prints the bits in hex, since the decimal value may not
      // identify the float.
      ASSERT_EQ(got, expected) << "bits 0x" << std::hex << bits << " value " << v << " F" << n;
    }
    ++checked;
  }
  // Values where the roundings matter most: around halves and unit bounds.
  for (float base : {0.005f, 0.015f, 1.005f, 2.675f, 999.995f, 1000.0f, 1e6f, 16777216.0f}) {
    float v = base;
    // Walks 64 consecutive floats upward from the base, so the base itself is tested and values
    // below it are not.
    for (int k = 0; k < 64; ++k, v = std::nextafter(v, INFINITY))
      for (int n = 0; n <= 2; ++n) {
        const NumberForm form = n == 0 ? NumberForm::F0 : n == 1 ? NumberForm::F1 : NumberForm::F2;
        ASSERT_EQ(std::string(FormatNumber(v, form).View()), ReferenceFixed(v, n)) << v << " F" << n;
      }
  }
  // About 1 pattern in 256 is infinite or NaN, some 780 of 200000, so a much lower count would
  // mean the loop was skipping real work.
  EXPECT_GT(checked, 190000);
}

}  // namespace
}  // namespace quarry
