// The number forms worked out the slow way, for tests and the fuzzer to
// compare the fast code with: the C library prints a binary value's exact
// decimal expansion, and the roundings are done on that digit string.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quarry::testing_support {

struct Decimal {
  std::string digits;  // no sign, no separator
  size_t point;        // digits before the separator
};

inline Decimal ExactExpansion(float a) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%.160f", static_cast<double>(a));
  const char* dot = std::strchr(buf, '.');
  const auto point = static_cast<size_t>(dot - buf);
  return Decimal{std::string(buf, point) + std::string(dot + 1), point};
}

// Keeps `keep` leading digits, rounding halves away on the next one; the rest become zeros.
inline void RoundAt(Decimal& d, size_t keep) {
  if (keep >= d.digits.size()) return;
  const bool up = d.digits[keep] >= '5';
  for (size_t i = keep; i < d.digits.size(); ++i) d.digits[i] = '0';
  if (!up) return;
  size_t i = keep;
  while (i > 0) {
    --i;
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  ++d.point;
}

inline bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

inline Decimal SevenDigits(float a) {
  Decimal d = ExactExpansion(a);
  const size_t first = d.digits.find_first_not_of('0');
  if (first != std::string::npos) RoundAt(d, first + 7);
  return d;
}

inline std::string ReferenceFixed(float value, int decimals) {
  Decimal d = SevenDigits(std::fabs(value));
  RoundAt(d, d.point + static_cast<size_t>(decimals));
  std::string whole = d.digits.substr(0, d.point);
  const std::string frac = d.digits.substr(d.point, static_cast<size_t>(decimals));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  const bool zero = AllZero(whole) && AllZero(frac);
  return std::string(std::signbit(value) && !zero ? "-" : "") + whole + (decimals > 0 ? "." + frac : "");
}

inline std::string ReferenceGeneral(float value) {
  const Decimal d = SevenDigits(std::fabs(value));
  const size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  const std::string sign = std::signbit(value) ? "-" : "";
  const int exponent = static_cast<int>(d.point) - static_cast<int>(first) - 1;
  if (exponent >= 7 || exponent < -5) {
    std::string mantissa = d.digits.substr(first, 7);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.size() > 1) mantissa.insert(mantissa.begin() + 1, '.');
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + mantissa + e;
  }
  std::string whole = d.digits.substr(0, d.point);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  std::string frac = d.digits.substr(d.point);
  frac.erase(frac.find_last_not_of('0') + 1);
  return sign + whole + (frac.empty() ? "" : "." + frac);
}

// "00": F0 with at least two digits after the sign.
inline std::string ReferenceTwoDigit(float value) {
  std::string text = ReferenceFixed(value, 0);
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() - digits < 2) text.insert(digits, "0");
  return text;
}

// The whole-number form: halves to even, clamped to the 32-bit range.
inline std::string ReferenceWhole(float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));
  const double clamped = std::clamp(rounded, -2147483648.0, 2147483647.0);
  return std::to_string(static_cast<long long>(clamped));
}

// Scientific (engineering: the exponent a multiple of three) notation: three
// significant digits of the seven-digit value, halves away from zero.
inline std::string ReferenceNotation(float value, bool engineering) {
  Decimal d = SevenDigits(std::fabs(value));
  const size_t first = d.digits.find_first_not_of('0');
  RoundAt(d, first + 3);
  const size_t lead = d.digits.find_first_not_of('0');
  int exponent = static_cast<int>(d.point) - static_cast<int>(lead) - 1;
  size_t whole = 1;
  if (engineering) {
    const int below = ((exponent % 3) + 3) % 3;
    whole += static_cast<size_t>(below);
    exponent -= below;
  }
  const std::string digits = d.digits.substr(lead, 3);
  std::string text = std::signbit(value) ? "-" : "";
  text.append(digits, 0, whole);
  if (whole < 3) text.append(".").append(digits, whole, std::string::npos);
  return text.append("e").append(std::to_string(exponent));
}

}  // namespace quarry::testing_support
