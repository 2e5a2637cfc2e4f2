// Scientific and engineering notation, exact for every single-precision
// input: three significant digits taken from the seven the game's fixed
// forms round to.
#include "format/notation.h"

#include <cmath>

namespace quarry {
namespace {

void AppendUnsigned(NumberText& out, uint32_t v) {
  char buf[10];
  int n = 0;
  do {
    buf[9 - n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  out.Append(std::string_view(buf + 10 - n, static_cast<size_t>(n)));
}

// The digits of a finite non-zero value, from its seven digits.
void AppendNotation(NumberText& t, float value, SevenDigits seven, Notation notation, char sep) {
  // Three digits, halves away from zero: |v| = d.dd x 10^exponent.
  uint32_t three = seven.r / 10000 + ((seven.r / 1000) % 10 >= 5 ? 1 : 0);
  int exponent = seven.exp - 1;
  if (three == 1000) {
    three = 100;
    ++exponent;
  }
  // Digits before the separator: one, or for Engineering as many as bring
  // the exponent to a multiple of three.
  int whole = 1;
  if (notation == Notation::Engineering) {
    const int below = ((exponent % 3) + 3) % 3;
    whole += below;
    exponent -= below;
  }
  const char digits[3] = {static_cast<char>('0' + three / 100), static_cast<char>('0' + three / 10 % 10),
                          static_cast<char>('0' + three % 10)};
  if (std::signbit(value)) t.Append("-");
  t.Append(std::string_view(digits, static_cast<size_t>(whole)));
  if (whole < 3) {
    t.Append(std::string_view(&sep, 1));
    t.Append(std::string_view(digits + whole, static_cast<size_t>(3 - whole)));
  }
  t.Append("e");
  if (exponent < 0) {
    t.Append("-");
    AppendUnsigned(t, static_cast<uint32_t>(-exponent));
  } else {
    AppendUnsigned(t, static_cast<uint32_t>(exponent));
  }
}

// 0.r x 10^exp reaches 1000 from exp 4 on.
constexpr int kFirstExponent = 4;

}  // namespace

bool InNotationRange(float value) {
  return std::isfinite(value) && value != 0.0f && RoundToSevenDigits(value).exp >= kFirstExponent;
}

NumberText FormatNotation(float value, Notation notation, char sep) {
  if (notation == Notation::Game || !std::isfinite(value) || value == 0.0f)
    return FormatNumber(value, NumberForm::F2, sep);
  NumberText t;
  AppendNotation(t, value, RoundToSevenDigits(value), notation, sep);
  return t;
}

void ApplyOtherNotation(FormattedNumber& shown, float value, SuffixStyle style, Notation notation, char sep) {
  if (!std::isfinite(value) || value == 0.0f) return;
  const SevenDigits seven = RoundToSevenDigits(value);
  if (seven.exp < kFirstExponent) return;
  NumberText t;
  if (style == SuffixStyle::Power) t.Append("Power: ");
  AppendNotation(t, value, seven, notation, sep);
  if (style == SuffixStyle::PerSecond) t.Append(" /s");
  shown.text = t;
  shown.suffix = {};
}

}  // namespace quarry
