// The number forms and the large-number label styles: worked label values, rounding
// edges, extremes, non-finite and negative inputs, and a random cross-check of the
// digits against the C library's exact decimal expansion.
#include "format/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <string>

#include "diagnostics/heap_count.h"
#include "support/number_reference.h"

namespace quarry {
namespace {

using testing_support::ReferenceFixed;
using testing_support::ReferenceGeneral;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The smallest positive float, about 1.4e-45. Fixed forms round it to zero, while General still
// has to find its seven digits.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// The enumerator's value indexes the table, so its order must follow SuffixStyle. The strings are
// more than labels for failure messages: NumberFormNames feeds them to ParseSuffixStyle, so each
// must be spelled exactly as the parser accepts it.
const char* StyleName(SuffixStyle s) {
  static const char* names[] = {"Price", "Money", "Counter", "PerSecond", "Power", "HitPoints", "Damage"};
  return names[static_cast<int>(s)];
}

// Indexed like StyleName, and also used as parser input. NumberForm::TwoDigit goes by "00" here,
// because the parser knows that form by its pattern and refuses the enumerator's own spelling.
const char* FormName(NumberForm f) {
  static const char* names[] = {"F0", "F1", "F2", "00", "Whole", "General"};
  return names[static_cast<int>(f)];
}

// One row of a style table: a value and the label it must give. Rows that leave out the suffix
// expect an empty one, so a unit that moved from the text into the suffix would fail.
struct StyleCase {
  SuffixStyle style;
  float value;
  const char* text;
  const char* suffix = "";  // only Counter has a separate suffix
};

// Checks each row in the half-open range with one separator for all of them. The expectations
// don't stop the test, so one wrong label doesn't hide the rows after it. The scaled figure is not
// compared here; ScaledHoldsTheDividedValue covers it.
void ExpectStyles(const StyleCase* begin, const StyleCase* end, char sep = '.') {
  for (const StyleCase* c = begin; c != end; ++c) {
    const FormattedNumber f = FormatLargeNumber(c->value, c->style, sep);
    EXPECT_EQ(f.text.View(), c->text) << StyleName(c->style) << " of " << c->value;
    EXPECT_EQ(f.suffix, c->suffix) << StyleName(c->style) << " of " << c->value;
  }
}

// The rows pin how styles differ at a unit's bound. At exactly 1000 Price stays "1000.00" while
// Money already shows "1.00K", and Damage shows 1e6 as "1000K". The unit is picked before
// rounding: Power divides 999999 by a thousand and rounds 999.999 to "1000 K", not "1 M". Whole
// figures differ too: 2500 gives "2 K/s" in PerSecond, where ties go to even, but "3K" in Damage,
// where they go away from zero. Past a style's last unit the number just grows, as in "3000.00Qi".
TEST(FormatLargeNumber, LabelValuesOfEveryStyle) {
  const StyleCase cases[] = {
      {SuffixStyle::Price, 26.04f, "26.04"},
      {SuffixStyle::Price, 180.48f, "180.48"},
      {SuffixStyle::Price, 999.99f, "999.99"},
      {SuffixStyle::Price, 999.995f, "1000.00"},  // rounds up to 1000 but stays below the unit
      {SuffixStyle::Price, 1000.0f, "1000.00"},
      {SuffixStyle::Price, 1000.5f, "1.00K"},
      {SuffixStyle::Price, 1005.0f, "1.01K"},
      {SuffixStyle::Price, 1552.3f, "1.55K"},
      {SuffixStyle::Price, 1e6f, "1000000.00"},
      {SuffixStyle::Price, 1000001.0f, "1.00M"},
      {SuffixStyle::Price, 46.17e9f, "46.17B"},
      {SuffixStyle::Price, 12.54e9f, "12.54B"},
      {SuffixStyle::Price, 1e12f, "1000000000000.00"},
      {SuffixStyle::Price, 2.5e18f, "2.50Qi"},
      {SuffixStyle::Price, 3e21f, "3000.00Qi"},
      {SuffixStyle::Money, 999.99f, "999.99"},
      {SuffixStyle::Money, 1000.0f, "1.00K"},
      {SuffixStyle::Money, 1e6f, "1.00M"},
      {SuffixStyle::Money, 2.5e15f, "2.50Qa"},
      {SuffixStyle::Money, 1e18f, "1000.00Qa"},
      {SuffixStyle::Counter, 0.0f, "0"},
      {SuffixStyle::Counter, 999.4f, "999"},
      {SuffixStyle::Counter, 999.5f, "1000"},
      {SuffixStyle::Counter, 1000.0f, "1.00", "K"},
      {SuffixStyle::Counter, 1234567.0f, "1.23", "M"},
      {SuffixStyle::Counter, 1e6f, "1.00", "M"},
      {SuffixStyle::Counter, 1e15f, "1.00", "Qa"},
      {SuffixStyle::Counter, 3e18f, "3000.00", "Qa"},
      {SuffixStyle::PerSecond, 1.0f, "1 /s"},
      {SuffixStyle::PerSecond, 2.22f, "2 /s"},
      {SuffixStyle::PerSecond, 2.5f, "2 /s"},
      {SuffixStyle::PerSecond, 5.524248f, "6 /s"},
      {SuffixStyle::PerSecond, 35.96205f, "36 /s"},
      {SuffixStyle::PerSecond, 1000.0f, "1000 /s"},
      {SuffixStyle::PerSecond, 1185.74f, "1 K/s"},
      {SuffixStyle::PerSecond, 1500.0f, "2 K/s"},
      {SuffixStyle::PerSecond, 2500.0f, "2 K/s"},
      {SuffixStyle::PerSecond, 5e13f, "50 T/s"},
      {SuffixStyle::PerSecond, 1.5e15f, "1500 T/s"},
      {SuffixStyle::Power, 1.0f, "Power: 1"},
      {SuffixStyle::Power, 1.25f, "Power: 1"},
      {SuffixStyle::Power, 1.5625f, "Power: 2"},
      {SuffixStyle::Power, 9.313226f, "Power: 9"},
      {SuffixStyle::Power, 1500.0f, "Power: 2 K"},
      {SuffixStyle::Power, 999999.0f, "Power: 1000 K"},
      {SuffixStyle::Power, 1e6f, "Power: 1000000"},
      {SuffixStyle::HitPoints, 0.0f, "0"},
      {SuffixStyle::HitPoints, 999.6f, "1000"},
      {SuffixStyle::HitPoints, 1000.0f, "1000"},
      {SuffixStyle::HitPoints, 1234.0f, "1.23 K"},
      {SuffixStyle::HitPoints, 1500.0f, "1.50 K"},
      {SuffixStyle::HitPoints, 2.5e6f, "2.50 M"},
      {SuffixStyle::HitPoints, 1e15f, "1000000000000000"},
      {SuffixStyle::HitPoints, 2e15f, "2.00 Qa"},
      {SuffixStyle::Damage, 999.0f, "999"},
      {SuffixStyle::Damage, 999.4f, "999"},
      {SuffixStyle::Damage, 1000.0f, "1K"},
      {SuffixStyle::Damage, 1500.0f, "2K"},
      {SuffixStyle::Damage, 2500.0f, "3K"},
      {SuffixStyle::Damage, 1e6f, "1000K"},
      {SuffixStyle::Damage, 1000001.0f, "1M"},
      {SuffixStyle::Damage, 2.4e6f, "2M"},
      {SuffixStyle::Damage, 1e9f, "1000M"},
      {SuffixStyle::Damage, 1e12f, "1000B"},
      {SuffixStyle::Damage, 1e15f, "1000T"},
      {SuffixStyle::Damage, 1.5e15f, "2 Qa"},
      {SuffixStyle::Damage, 2e15f, "2 Qa"},
  };
  ExpectStyles(std::begin(cases), std::end(cases));
}

// The scaled field is the value over the unit its label uses, or the value itself when no unit
// applies: Price keeps 1000 as 1000, Money turns it into 1. The comparison is exact, so expected
// quotients are written as float divisions instead of decimal literals.
TEST(FormatLargeNumber, ScaledHoldsTheDividedValue) {
  const struct {
    SuffixStyle style;
    float value;
    float scaled;
  } cases[] = {
      {SuffixStyle::Price, 1500.0f, 1.5f},   {SuffixStyle::Price, 1000.0f, 1000.0f},
      {SuffixStyle::Money, 1000.0f, 1.0f},   {SuffixStyle::HitPoints, 2.5e6f, 2.5e6f / 1e6f},
      {SuffixStyle::Damage, 1e6f, 1000.0f},  {SuffixStyle::Damage, 1.5e15f, 1.5e15f / 1e15f},
      {SuffixStyle::Damage, 999.0f, 999.0f}, {SuffixStyle::Counter, 3e18f, 3e18f / 1e15f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatLargeNumber(c.value, c.style).scaled, c.scaled) << StyleName(c.style) << " of " << c.value;
}

// A negative value lies below every unit's bound, so -5000 prints in full as "-5000.00". The minus
// sign goes when the printed digits are all zero, as for -0.001 in Price. Words for infinities and
// NaN take no unit, yet PerSecond still adds " /s" and Power still puts "Power: " in front.
TEST(FormatLargeNumber, NegativesStayPlainAndNonFiniteTakeNoUnit) {
  const StyleCase cases[] = {
      {SuffixStyle::Price, -5000.0f, "-5000.00"},
      {SuffixStyle::Price, -0.001f, "0.00"},
      {SuffixStyle::Counter, -2e6f, "-2000000"},
      {SuffixStyle::PerSecond, -2.5f, "-2 /s"},
      {SuffixStyle::Power, -0.4f, "Power: 0"},
      {SuffixStyle::HitPoints, -12.3f, "-12"},
      {SuffixStyle::Damage, -1500.0f, "-1500"},
      {SuffixStyle::Price, kInf, "Infinity"},
      {SuffixStyle::Money, -kInf, "-Infinity"},
      {SuffixStyle::Counter, kInf, "Infinity"},
      {SuffixStyle::PerSecond, kInf, "Infinity /s"},
      {SuffixStyle::PerSecond, kNaN, "NaN /s"},
      {SuffixStyle::Power, kInf, "Power: Infinity"},
      {SuffixStyle::Power, -kInf, "Power: -Infinity"},
      {SuffixStyle::HitPoints, kNaN, "NaN"},
      {SuffixStyle::Damage, kInf, "Infinity"},
      {SuffixStyle::Damage, kNaN, "NaN"},
  };
  ExpectStyles(std::begin(cases), std::end(cases));
  // Infinity equals itself, so a plain comparison works here; a NaN would need a different check.
  EXPECT_EQ(FormatLargeNumber(kInf, SuffixStyle::Damage).scaled, kInf);
}

// Power divides the largest float by 1e12, which leaves about 3.4e26. That is beyond a 32-bit
// integer, so the whole figure clamps to 2147483647. HitPoints leaves negatives undivided and
// prints seven significant digits, 3402823, followed by zeros up to 39 digits.
TEST(FormatLargeNumber, ExtremesKeepExactDigits) {
  const StyleCase cases[] = {
      {SuffixStyle::Price, kTiny, "0.00"},
      {SuffixStyle::HitPoints, kTiny, "0"},
      {SuffixStyle::Power, FLT_MAX, "Power: 2147483647 T"},
      {SuffixStyle::HitPoints, -FLT_MAX, "-340282300000000000000000000000000000000"},
  };
  ExpectStyles(std::begin(cases), std::end(cases));
  // Runs through the enumerators by number, so the 7 must match the count of styles. NumberText
  // cuts at 64 characters, and a text of exactly 64 could have lost its end; the size must
  // therefore stay strictly below that.
  for (int s = 0; s < 7; ++s) {
    const FormattedNumber f = FormatLargeNumber(FLT_MAX, static_cast<SuffixStyle>(s));
    EXPECT_FALSE(f.text.Empty()) << StyleName(static_cast<SuffixStyle>(s));
    EXPECT_LT(f.text.Size(), 64u);
  }
}

// The separator replaces the point wherever a style prints decimals, before a unit or a separate
// suffix alike. Damage has no decimals, so its label is the same with a comma.
TEST(FormatLargeNumber, UsesTheGivenSeparator) {
  const StyleCase cases[] = {
      {SuffixStyle::Price, 26.04f, "26,04"},        {SuffixStyle::Price, 1500.0f, "1,50K"},
      {SuffixStyle::Counter, 1500.0f, "1,50", "K"}, {SuffixStyle::HitPoints, 1234.0f, "1,23 K"},
      {SuffixStyle::Damage, 1500.0f, "2K"},
  };
  ExpectStyles(std::begin(cases), std::end(cases), ',');
}

// Labels are formatted without touching the heap, whichever path a value takes: plain, divided,
// extreme or non-finite.
TEST(FormatLargeNumber, AllocatesNothing) {
  const float values[] = {0.0f, 26.04f, 1500.0f, 2.5e6f, 4.2e12f, 2e15f, 2.5e18f, FLT_MAX, kTiny, -3.0f, kInf, kNaN};
  // Between this reading and the comparison below only formatting may run. A std::string or a
  // stream built in between would be counted as well.
  const long long before = HeapAllocations();
  // Summing the sizes uses every result, and the final check on the sum shows that the calls did
  // produce text.
  size_t total = 0;
  for (int s = 0; s < 7; ++s)
    for (float v : values) total += FormatLargeNumber(v, static_cast<SuffixStyle>(s)).text.Size();
  for (int f = 0; f < 6; ++f)
    for (float v : values) total += FormatNumber(v, static_cast<NumberForm>(f)).Size();
  EXPECT_EQ(HeapAllocations(), before) << "formatting touched the heap";
  EXPECT_GT(total, 0u);
}

struct FormCase {
  NumberForm form;
  float value;
  const char* text;
};

// A kept result is the one a fresh call gives, whatever changed between
// calls: the value to the bit (a zero's sign, a NaN), the style, the separator.
TEST(FormatMemo, GivesWhatAFreshCallGives) {
  // Both memos live through the whole test, so each call meets whatever the previous one left
  // behind.
  LargeNumberMemo large;
  NumberMemo number;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The order of the rows matters: neighbours repeat a call or change one part of it, such as the
  // separator alone in the third row. Zero and minus zero compare equal with ==, and a NaN doesn't
  // even equal itself, so these rows cover values where == and a comparison of the bits disagree.
  const struct {
    float v;
    char sep;
  } calls[] = {{1234.5f, '.'}, {1234.5f, '.'}, {1234.5f, ','}, {0.0f, '.'},  {-0.0f, '.'},
               {nan, '.'},     {-nan, '.'},    {1e30f, '.'},   {1e30f, '.'}, {-5.0f, ','}};
  for (const auto& c : calls)
    for (SuffixStyle style : {SuffixStyle::Money, SuffixStyle::Counter, SuffixStyle::Money}) {
      // The style goes Money, Counter, Money for each value. For 1234.5 with a point that means
      // "1.23K" with no suffix, then "1.23" with "K", then the first again, so a suffix left over
      // from Counter would show.
      const FormattedNumber want = FormatLargeNumber(c.v, style, c.sep);
      const FormattedNumber& got = large(c.v, style, c.sep);
      EXPECT_EQ(got.text.View(), want.text.View()) << c.v;
      EXPECT_EQ(got.suffix, want.suffix);
      // Only the form changes between these two calls: 1234.5 is "1234.50" in F2 and "1235" in F0.
      for (NumberForm form : {NumberForm::F2, NumberForm::F0})
        EXPECT_EQ(number(c.v, form, c.sep).View(), FormatNumber(c.v, form, c.sep).View()) << c.v;
    }
}

// Fixed forms round twice, halves away from zero: first to seven significant digits, then to the
// decimals asked for. So 2.675f, which is really just under 2.675, becomes 2.675000 and then
// "2.68". Whole rounds once with ties to even, giving 2 for 2.5 where F0 gives 3, and clamps to
// the 32-bit range. General drops trailing zeros and turns to an exponent at 1e7 and for very
// small values: 0.00001234 is still plain, 0.000001234 is not.
TEST(FormatNumber, FixedWholeAndGeneralForms) {
  const FormCase cases[] = {
      {NumberForm::F2, 1.005f, "1.01"},  // the nearest float is below 1.005; seven digits first
      {NumberForm::F2, 0.125f, "0.13"},
      {NumberForm::F2, 2.675f, "2.68"},
      {NumberForm::F2, 9.9999996f, "10.00"},  // carry out of the seventh digit
      {NumberForm::F2, 123456.789f, "123456.80"},
      {NumberForm::F2, 16777215.0f, "16777220.00"},  // digits past the seventh print as zeros
      {NumberForm::F1, 0.05f, "0.1"},
      {NumberForm::F1, 12.25f, "12.3"},
      {NumberForm::F1, 19.96f, "20.0"},
      {NumberForm::F0, 0.0f, "0"},
      {NumberForm::F0, 0.5f, "1"},
      {NumberForm::F0, 0.4999999f, "0"},
      {NumberForm::F0, 2.5f, "3"},
      {NumberForm::F0, 12345675.0f, "12345680"},
      {NumberForm::F0, 12345665.0f, "12345670"},
      {NumberForm::TwoDigit, 0.0f, "00"},
      {NumberForm::TwoDigit, 7.0f, "07"},
      {NumberForm::TwoDigit, 59.4f, "59"},
      {NumberForm::TwoDigit, 9.5f, "10"},
      {NumberForm::TwoDigit, 123.0f, "123"},
      {NumberForm::Whole, 0.5f, "0"},
      {NumberForm::Whole, 1.5f, "2"},
      {NumberForm::Whole, 2.5f, "2"},
      {NumberForm::Whole, 3.5f, "4"},
      {NumberForm::Whole, -2.5f, "-2"},
      {NumberForm::Whole, 3e9f, "2147483647"},
      {NumberForm::Whole, -3e9f, "-2147483648"},
      {NumberForm::General, 0.0f, "0"},
      {NumberForm::General, 12.0f, "12"},
      {NumberForm::General, 10.0f, "10"},
      {NumberForm::General, 0.5f, "0.5"},
      {NumberForm::General, 1.25f, "1.25"},
      {NumberForm::General, 0.1f, "0.1"},
      {NumberForm::General, 123.4567891f, "123.4568"},
      {NumberForm::General, 1234567.0f, "1234567"},
      {NumberForm::General, 9999999.0f, "9999999"},
      {NumberForm::General, 12345678.0f, "1.234568E+07"},
      {NumberForm::General, 12345665.0f, "1.234567E+07"},  // halves away, not to even
      {NumberForm::General, 10000000.0f, "1E+07"},
      {NumberForm::General, 9.9999996f, "10"},
      {NumberForm::General, 0.0001f, "0.0001"},
      {NumberForm::General, 0.00001234f, "0.00001234"},
      {NumberForm::General, 0.000001234f, "1.234E-06"},
      {NumberForm::General, 1e38f, "1E+38"},
  };
  for (const FormCase& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.form).View(), c.text) << FormName(c.form) << " of " << c.value;
}

TEST(FormatNumber, ExtremesNegativesNonFiniteAndSeparator) {
  const FormCase cases[] = {
      {NumberForm::F0, kTiny, "0"},
      {NumberForm::F1, kTiny, "0.0"},
      {NumberForm::F2, kTiny, "0.00"},
      {NumberForm::TwoDigit, kTiny, "00"},
      {NumberForm::General, kTiny, "1.401298E-45"},
      {NumberForm::F0, FLT_MAX, "340282300000000000000000000000000000000"},
      {NumberForm::F1, FLT_MAX, "340282300000000000000000000000000000000.0"},
      {NumberForm::F2, FLT_MAX, "340282300000000000000000000000000000000.00"},
      {NumberForm::TwoDigit, FLT_MAX, "340282300000000000000000000000000000000"},
      {NumberForm::Whole, FLT_MAX, "2147483647"},
      {NumberForm::General, FLT_MAX, "3.402823E+38"},
      {NumberForm::F2, FLT_MIN, "0.00"},
      {NumberForm::General, FLT_MIN, "1.175494E-38"},
      {NumberForm::F2, -1234.5f, "-1234.50"},
      {NumberForm::F2, -0.0f, "0.00"},
      {NumberForm::F2, -0.004f, "0.00"},
      {NumberForm::F2, -0.005f, "-0.01"},
      {NumberForm::F0, -0.4f, "0"},
      {NumberForm::F0, -0.5f, "-1"},
      {NumberForm::TwoDigit, -7.0f, "-07"},
      {NumberForm::Whole, -0.4f, "0"},
      {NumberForm::General, -0.0f, "0"},
      {NumberForm::General, -0.5f, "-0.5"},
      {NumberForm::General, -12345678.0f, "-1.234568E+07"},
  };
  for (const FormCase& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.form).View(), c.text) << FormName(c.form) << " of " << c.value;

  // Paired by index with the words below. Every form must give the bare word, with no padding,
  // decimals or clamping, even Whole, whose finite values clamp.
  const float nonFinite[] = {kInf, -kInf, kNaN};
  const char* words[] = {"Infinity", "-Infinity", "NaN"};
  for (int f = 0; f < 6; ++f)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(FormatNumber(nonFinite[i], static_cast<NumberForm>(f)).View(), words[i]) << FormName(NumberForm(f));

  // General puts the separator into the mantissa of an exponent form too. F0 has no place for one.
  const FormCase commas[] = {
      {NumberForm::F1, 2.5f, "2,5"},
      {NumberForm::F2, 1.5f, "1,50"},
      {NumberForm::F0, 1.5f, "2"},
      {NumberForm::General, 0.5f, "0,5"},
      {NumberForm::General, 12345678.0f, "1,234568E+07"},
  };
  for (const FormCase& c : commas)
    EXPECT_EQ(FormatNumber(c.value, c.form, ',').View(), c.text) << FormName(c.form) << " of " << c.value;
}

// Floats just below 2^31 are 128 apart, so 2147483520 is the last that fits and 2147483648 must
// clamp. The lower bound is not symmetric: -2147483648 fits exactly. Converting an out-of-range
// float or a NaN to an integer is undefined in C++, so these inputs need an answer before any
// cast.
TEST(RoundHalfEvenToInt, TiesGoToEvenAndTheRangeClamps) {
  const struct {
    float value;
    int32_t expected;
  } cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {-2.5f, -2},
      {-0.5f, 0},
      {2.4999998f, 2},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, INT32_MAX},
      {3e9f, INT32_MAX},
      {-2147483648.0f, INT32_MIN},
      {-3e9f, INT32_MIN},
      {kInf, INT32_MAX},
      {-kInf, INT32_MIN},
      {kNaN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEvenToInt(c.value), c.expected) << c.value;
  EXPECT_EQ(FormatInt(0).View(), "0");
  EXPECT_EQ(FormatInt(-45).View(), "-45");
  // The magnitude 2147483648 doesn't fit in int32_t, so negating the value in that type before
  // taking its digits would overflow.
  EXPECT_EQ(FormatInt(INT32_MIN).View(), "-2147483648");
  EXPECT_EQ(FormatInt(INT32_MAX).View(), "2147483647");
}

// Every name must lead back to the enumerator it came from, which ties the parsers to the order of
// the two name tables above.
TEST(NumberFormNames, ParseExactlyAndRejectOthers) {
  for (int s = 0; s < 7; ++s) {
    SuffixStyle out{};
    ASSERT_TRUE(ParseSuffixStyle(StyleName(static_cast<SuffixStyle>(s)), out));
    EXPECT_EQ(static_cast<int>(out), s);
  }
  for (int f = 0; f < 6; ++f) {
    NumberForm out{};
    ASSERT_TRUE(ParseNumberForm(FormName(static_cast<NumberForm>(f)), out));
    EXPECT_EQ(static_cast<int>(out), f);
  }
  // Neither start value is the first enumerator, so a parser that reset its output to zero on
  // failure would be noticed at the end.
  SuffixStyle style = SuffixStyle::Money;
  NumberForm form = NumberForm::F1;
  // Each string goes to both parsers. Between them they cover empty input, wrong case, a trailing
  // space and an enumerator's name where "00" is expected.
  for (const char* bad : {"", "price", "Price ", "TwoDigit", "f2"}) {
    EXPECT_FALSE(ParseSuffixStyle(bad, style)) << bad;
    EXPECT_FALSE(ParseNumberForm(bad, form)) << bad;
  }
  EXPECT_EQ(style, SuffixStyle::Money) << "a failed parse leaves the output alone";
  EXPECT_EQ(form, NumberForm::F1);
}

// An append that doesn't fit keeps the part that does: 64 of the 100 characters stay. The next
// append finds the text full and changes nothing.
TEST(NumberText, TruncatesAtCapacity) {
  NumberText t;
  const std::string longText(100, 'x');
  t.Append(longText);
  t.Append("more");
  EXPECT_EQ(t.Size(), 64u);
  EXPECT_EQ(t.Str(), std::string(64, 'x'));
}

// Compares the fixed forms and General with reference strings, first on random bit patterns and
// then on runs of neighbouring floats. The seed is fixed, so a failure comes back on the next run,
// and its message gives the bits needed to rebuild the value.
TEST(FormatNumber, MatchesTheExactExpansionOnRandomFloats) {
  std::mt19937 rng(20240611u);
  // Without arguments the distribution spans all 32 bits, so it also draws subnormals, infinities
  // and NaNs.
  std::uniform_int_distribution<uint32_t> anyBits;
  // Half the draws keep to magnitudes from about 1e-4 to 1e9, where labels live and
  // every rounding position is inside the number.
  std::uniform_int_distribution<uint32_t> labelExponent(113, 157);
  std::uniform_int_distribution<uint32_t> mantissa(0, 0x7fffff);
  // The position is the number of decimals: the loops use n both as the index here and as the
  // argument of ReferenceFixed, so the order must stay F0, F1, F2.
  const NumberForm forms[] = {NumberForm::F0, NumberForm::F1, NumberForm::F2};
  int checked = 0;
  int failures = 0;
  // Stops after about twenty mismatches, so a broken rounding doesn't flood the log.
  for (int i = 0; i < 300000 && failures < 20; ++i) {
    uint32_t bits = anyBits(rng);
    // Odd rounds keep only the sign of the first draw and build the rest anew. An exponent field
    // of 127 with a zero mantissa, for example, gives 1 or -1.
    if (i % 2 == 1) bits = (bits & 0x80000000u) | (labelExponent(rng) << 23) | mantissa(rng);
    float value;
    // Copying the bytes reads the bits as a float without breaking the aliasing rules, which a
    // pointer cast would.
    std::memcpy(&value, &bits, sizeof value);
    // The references expand finite numbers only; infinities and NaNs have their own rows in the
    // tests above.
    if (!std::isfinite(value)) continue;
    ++checked;
    for (int n = 0; n < 3; ++n) {
      const std::string expected = ReferenceFixed(value, n);
      const NumberText got = FormatNumber(value, forms[n]);
      if (got.View() != expected) {
        ++failures;
        ADD_FAILURE() << FormName(forms[n]) << " of bits 0x" << std::hex << bits << ": got " << got.View()
                      << ", expected " << expected;
      }
    }
    const std::string expected = ReferenceGeneral(value);
    const NumberText got = FormatNumber(value, NumberForm::General);
    if (got.View() != expected) {
      ++failures;
      ADD_FAILURE() << "General of bits 0x" << std::hex << bits << ": got " << got.View() << ", expected " << expected;
    }
  }
  // Only the even rounds can draw a non-finite value, about one in 256 of 150000, or some 590
  // skips. The bound leaves ample room for that, and it also fails if the loop ended early.
  EXPECT_GT(checked, 290000);
  // Values where the roundings matter most: around halves and unit bounds.
  for (float base : {0.005f, 0.015f, 1.005f, 2.675f, 999.995f, 1000.0f, 1e6f, 16777216.0f}) {
    float v = base;
    // The step comes after the body, so the base itself is tested, then the 63 floats above it.
    // The distance covered depends on the magnitude: from 16777216, where floats are 2 apart, the
    // run reaches 16777342.
    for (int k = 0; k < 64; ++k, v = std::nextafter(v, INFINITY))
      for (int n = 0; n < 3; ++n) EXPECT_EQ(FormatNumber(v, forms[n]).View(), ReferenceFixed(v, n)) << v;
  }
}

}  // namespace
}  // namespace quarry
