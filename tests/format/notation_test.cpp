// Scientific and engineering notation: worked values of every label style,
// the rounding edges (the seven-digit step, a carry into the next power, the
// thousand where a notation begins), and a cross-check against the value's
// exact decimal expansion.
#include "format/notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/number_reference.h"

namespace quarry {
namespace {

using testing_support::ReferenceNotation;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct NotationCase {
  float value;
  const char* scientific;
  const char* engineering;
};

TEST(Notation, ThreeSignificantDigitsAndTheExponent) {
  const NotationCase cases[] = {
      {1000.0f, "1.00e3", "1.00e3"},      {1234.0f, "1.23e3", "1.23e3"},
      {12345.0f, "1.23e4", "12.3e3"},     {123456.0f, "1.23e5", "123e3"},
      {1234567.0f, "1.23e6", "1.23e6"},   {1235.0f, "1.24e3", "1.24e3"},  // the half goes up
      {1234.9f, "1.23e3", "1.23e3"},                                      // below the half
      {999.9996f, "1.00e3", "1.00e3"},                                    // three digits round it up
      {999999.0f, "1.00e6", "1.00e6"},                                    // the carry moves to the next power
      {99950.0f, "1.00e5", "100e3"},                                      // and engineering keeps its power
      {999500.0f, "1.00e6", "1.00e6"},                                    // or moves to the next multiple of three
      {1.2345e12f, "1.23e12", "1.23e12"},                                 // 1234499952640 rounds to 1.234500e12 first
      {1.2354e12f, "1.24e12", "1.24e12"},                                 // 1235400032256: 1.235400 goes up
      {1e15f, "1.00e15", "1.00e15"},                                      // 999999986991104 reads as 1.000000e15
      {kInf, "Infinity", "Infinity"},     {3.4028235e38f, "3.40e38", "340e36"},  // the largest float
      {-45678.0f, "-4.57e4", "-45.7e3"},
  };
  for (const NotationCase& c : cases) {
    EXPECT_EQ(FormatNotation(c.value, Notation::Scientific).View(), c.scientific) << c.value;
    EXPECT_EQ(FormatNotation(c.value, Notation::Engineering).View(), c.engineering) << c.value;
  }
  EXPECT_EQ(FormatNotation(12345.0f, Notation::Engineering, ',').View(), "12,3e3") << "the platform's separator";
  EXPECT_EQ(FormatNotation(kNaN, Notation::Scientific).View(), "NaN");
  EXPECT_EQ(FormatNotation(-kInf, Notation::Engineering).View(), "-Infinity");
}

struct LabelCase {
  SuffixStyle style;
  float value;
  Notation notation;
  const char* text;
  const char* suffix;  // Counter's unit label
};

// What each label of the game shows in each notation; the game's own text
// below a thousand, and every figure the game keeps (scaled) unchanged.
TEST(Notation, EveryLabelStyleShowsItOnceTheValueReachesAThousand) {
  const LabelCase cases[] = {
      {SuffixStyle::Price, 26.04f, Notation::Scientific, "26.04", ""},
      {SuffixStyle::Price, 999.99f, Notation::Scientific, "999.99", ""},
      {SuffixStyle::Price, 999.995f, Notation::Scientific, "1000.00", ""},  // 999.994995 keeps seven digits below
      {SuffixStyle::Price, 1000.0f, Notation::Scientific, "1.00e3", ""},    // the game shows "1000.00"
      {SuffixStyle::Price, 1e6f, Notation::Engineering, "1.00e6", ""},      // and "1000000.00" here
      {SuffixStyle::Price, 2.5e18f, Notation::Engineering, "2.50e18", ""},
      {SuffixStyle::Money, 48250.0f, Notation::Scientific, "4.83e4", ""},
      {SuffixStyle::Money, 48250.0f, Notation::Engineering, "48.3e3", ""},
      {SuffixStyle::Money, 1e18f, Notation::Scientific, "1.00e18", ""},  // "1000.00Qa"
      {SuffixStyle::Money, 3.4e38f, Notation::Engineering, "340e36", ""},
      {SuffixStyle::Counter, 999.4f, Notation::Scientific, "999", ""},
      {SuffixStyle::Counter, 14440.0f, Notation::Scientific, "1.44e4", ""},  // "14.44" and "K"
      {SuffixStyle::Counter, 14440.0f, Notation::Engineering, "14.4e3", ""},
      {SuffixStyle::Counter, -1e25f, Notation::Scientific, "-1.00e25", ""},  // the game shows it plain
      {SuffixStyle::PerSecond, 2.5f, Notation::Scientific, "2 /s", ""},
      {SuffixStyle::PerSecond, 1500.0f, Notation::Scientific, "1.50e3 /s", ""},  // "2 K/s"
      {SuffixStyle::PerSecond, 5e13f, Notation::Engineering, "50.0e12 /s", ""},
      {SuffixStyle::Power, 1.5625f, Notation::Scientific, "Power: 2", ""},
      {SuffixStyle::Power, 999999.0f, Notation::Scientific, "Power: 1.00e6", ""},
      {SuffixStyle::Power, 1234567.0f, Notation::Engineering, "Power: 1.23e6", ""},
      {SuffixStyle::HitPoints, 999.6f, Notation::Scientific, "1000", ""},  // below a thousand: the game's F0
      {SuffixStyle::HitPoints, 24220.0f, Notation::Scientific, "2.42e4", ""},
      {SuffixStyle::HitPoints, 24220.0f, Notation::Engineering, "24.2e3", ""},
      {SuffixStyle::Damage, 999.0f, Notation::Engineering, "999", ""},
      {SuffixStyle::Damage, 108000.0f, Notation::Scientific, "1.08e5", ""},  // "108K"
      {SuffixStyle::Damage, 1.5e15f, Notation::Engineering, "1.50e15", ""},
      {SuffixStyle::Damage, kInf, Notation::Scientific, "Infinity", ""},
      {SuffixStyle::Counter, 14440.0f, Notation::Game, "14.44", "K"},
      {SuffixStyle::Damage, 1500.0f, Notation::Game, "2K", ""},
  };
  for (const LabelCase& c : cases) {
    FormattedNumber shown = FormatLargeNumber(c.value, c.style);
    const FormattedNumber game = shown;
    ApplyNotation(shown, c.value, c.style, c.notation);
    EXPECT_EQ(shown.text.View(), c.text) << static_cast<int>(c.style) << " of " << c.value;
    EXPECT_EQ(shown.suffix, c.suffix) << static_cast<int>(c.style) << " of " << c.value;
    EXPECT_TRUE(std::memcmp(&shown.scaled, &game.scaled, sizeof(float)) == 0) << "the game's figure is kept";
  }
}

TEST(Notation, MatchesTheExactExpansionOnRandomFloats) {
  std::mt19937 rng(20250301u);
  // Magnitudes from about 1e3 to the largest float, where a notation shows.
  std::uniform_int_distribution<uint32_t> exponent(136, 254);
  std::uniform_int_distribution<uint32_t> mantissa(0, 0x7fffff);
  std::uniform_int_distribution<uint32_t> sign(0, 1);
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 20; ++i) {
    const uint32_t bits = sign(rng) << 31 | exponent(rng) << 23 | mantissa(rng);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    for (const bool engineering : {false, true}) {
      const std::string expected = ReferenceNotation(value, engineering);
      const NumberText got = FormatNotation(value, engineering ? Notation::Engineering : Notation::Scientific);
      if (got.View() != expected) {
        ++failures;
        ADD_FAILURE() << (engineering ? "engineering" : "scientific") << " of bits 0x" << std::hex << bits << ": got "
                      << got.View() << ", expected " << expected;
      }
    }
  }
  // Around the halves of three digits and where a notation begins.
  for (float base : {999.9f, 1234.5f, 99949.99f, 999499.9f, 1.0049e9f}) {
    float v = base;
    for (int k = 0; k < 256; ++k, v = std::nextafter(v, kInf)) {
      EXPECT_EQ(FormatNotation(v, Notation::Scientific).View(), ReferenceNotation(v, false)) << v;
      EXPECT_EQ(FormatNotation(v, Notation::Engineering).View(), ReferenceNotation(v, true)) << v;
    }
  }
}

TEST(Notation, BeginsAtAThousand) {
  EXPECT_FALSE(InNotationRange(std::nextafter(1000.0f, 0.0f)));
  EXPECT_TRUE(InNotationRange(1000.0f));
  EXPECT_TRUE(InNotationRange(-1000.0f));
  EXPECT_FALSE(InNotationRange(kInf));
  EXPECT_FALSE(InNotationRange(kNaN));
  EXPECT_FALSE(InNotationRange(0.0f));
}

}  // namespace
}  // namespace quarry
