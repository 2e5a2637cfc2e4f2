// Number forms and the large-number label styles, exact for every
// single-precision input. A float's decimal expansion is finite, so the
// digits are taken exactly with integer arithmetic and both roundings of the
// fixed forms are applied by hand.
#include "format/number_format.h"

#include <cmath>
#include <cstring>

#include "platform/bits.h"

namespace quarry {
namespace {

// 128 bits cover both direct paths in ExactDigits: a 24-bit mantissa shifted left by at most 104
// fills exactly 128 bits, and one multiplied by 5^44 needs about 127.
__extension__ typedef unsigned __int128 u128;

// The first eight significant decimal digits of |v| (truncated) and the
// decimal exponent: |v| = 0.d1d2...d8... x 10^exp.
struct Digits {
  uint32_t first8;
  int exp;
};

constexpr u128 Pow10_128(int n) {
  u128 r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}
constexpr u128 Pow5_128(int n) {
  u128 r = 1;
  for (int i = 0; i < n; ++i) r *= 5;
  return r;
}

// Filled at compile time. 10^38 is the largest power of ten that fits in 128 bits, and 5^44 is the
// largest power of five that still leaves room for a 24-bit factor.
struct Tables {
  u128 pow10[39];
  u128 pow5[45];
  constexpr Tables() : pow10(), pow5() {
    for (int i = 0; i < 39; ++i) pow10[i] = Pow10_128(i);
    for (int i = 0; i < 45; ++i) pow5[i] = Pow5_128(i);
  }
};
constexpr Tables kTables;

// Number of decimal digits of n > 0.
int DigitCount(u128 n) {
  int lo = 1;
  while (lo < 39 && n >= kTables.pow10[lo]) ++lo;
  return lo;
}

// Digits of N x 10^-k for an integer N that fits in 128 bits.
Digits FromScaled(u128 n, int k) {
  // For 0.5, n is 5 x 10^23 and k is 24: n has 24 digits, so the result is 50000000 with exponent
  // 24 - 24 = 0. Shorter numbers are padded on the right, as 8388608 becomes 83886080.
  const int len = DigitCount(n);
  uint32_t first8;
  if (len > 8)
    first8 = static_cast<uint32_t>(n / kTables.pow10[len - 8]);
  else
    first8 = static_cast<uint32_t>(n) * static_cast<uint32_t>(kTables.pow10[8 - len]);
  return {first8, len - k};
}

// Tiny values: m x 5^k with k up to 149 needs about 370 bits.
Digits FromScaledBig(uint32_t m, int k) {
  // Little-endian base-2^32 limbs. The largest product, about 370 bits, takes 12 of them.
  uint32_t limbs[14] = {m};
  int used = 1;
  for (int i = 0; i < k; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < used; ++j) {
      const uint64_t t = static_cast<uint64_t>(limbs[j]) * 5 + carry;
      limbs[j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limbs[used++] = static_cast<uint32_t>(carry);
  }
  // Peel off base-10^9 chunks from the bottom; keep the top ones.
  uint32_t chunks[48];
  int chunkCount = 0;
  while (used > 0) {
    uint64_t rem = 0;
    // Long division from the top limb down. The remainder stays below 10^9, so cur fits in 64 bits
    // and each quotient fits back into its limb.
    for (int j = used - 1; j >= 0; --j) {
      const uint64_t cur = (rem << 32) | limbs[j];
      limbs[j] = static_cast<uint32_t>(cur / 1000000000u);
      rem = cur % 1000000000u;
    }
    chunks[chunkCount++] = static_cast<uint32_t>(rem);
    while (used > 0 && limbs[used - 1] == 0) --used;
  }
  // The most significant chunk first; a string of all digits.
  char buf[9 * 48 + 1];
  int len = 0;
  for (int c = chunkCount - 1; c >= 0; --c) {
    char tmp[9];
    uint32_t v = chunks[c];
    // Each chunk is written with all nine digits, because zeros inside the number count. Only the
    // zeros in front of the top chunk are skipped afterwards.
    for (int d = 8; d >= 0; --d) {
      tmp[d] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    for (char ch : tmp) buf[len++] = ch;
  }
  int start = 0;
  while (start < len - 1 && buf[start] == '0') ++start;
  uint32_t first8 = 0;
  for (int i = 0; i < 8; ++i)
    first8 = first8 * 10 + (start + i < len ? static_cast<uint32_t>(buf[start + i] - '0') : 0);
  // The smallest float is 5^149 x 10^-149. 5^149 has 105 digits, so the exponent is -44:
  // 0.14012984 x 10^-44.
  return {first8, (len - start) - k};
}

// |v| for a finite non-zero float.
Digits ExactDigits(float v) {
  const uint32_t bits = FloatBits(v) & 0x7fffffffu;
  const uint32_t expBits = bits >> 23;
  uint32_t m = bits & 0x7fffffu;
  int e;
  // Subnormals have no implicit leading bit and share the exponent of the smallest normals. For
  // normals, 150 is the bias of 127 plus the 23 fraction bits, so that m is an integer and |v| = m
  // x 2^e.
  if (expBits == 0) {
    e = -149;
  } else {
    m |= 0x800000u;
    e = static_cast<int>(expBits) - 150;
  }
  if (e >= 0) return FromScaled(static_cast<u128>(m) << e, 0);
  // m x 2^-k equals m x 5^k x 10^-k, which makes the digits those of an integer. Past k = 44 the
  // product can exceed 128 bits, hence the limb version.
  const int k = -e;
  if (k <= 44) return FromScaled(static_cast<u128>(m) * kTables.pow5[k], k);
  return FromScaledBig(m, k);
}

using Seven = SevenDigits;

Seven RoundToSeven(float v) {
  const Digits d = ExactDigits(v);
  // The eighth digit alone decides the rounding, so truncating the rest loses nothing. A carry out
  // of 9999999 is put back into seven digits: 0.99999997 x 10^-5 becomes 0.1000000 x 10^-4.
  uint32_t r = d.first8 / 10 + (d.first8 % 10 >= 5 ? 1 : 0);
  int exp = d.exp;
  if (r == 10000000u) {
    r = 1000000u;
    ++exp;
  }
  return {r, exp};
}

constexpr uint32_t kPow10u32[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

void AppendDigits(NumberText& out, uint32_t v) {
  char tmp[10];
  int n = 0;
  // Runs at least once, so zero gives one digit. Ten places hold the largest uint32_t.
  do {
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  char buf[10];
  for (int i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
  out.Append(std::string_view(buf, static_cast<size_t>(n)));
}

void AppendNonFinite(NumberText& out, float v) {
  if (std::isnan(v))
    out.Append("NaN");
  else
    out.Append(v < 0 ? "-Infinity" : "Infinity");
}

// Fixed-point with n decimals (0 to 2), padded to minDigits integer digits.
void AppendFixed(NumberText& out, float v, int n, char sep, int minDigits = 1) {
  if (!std::isfinite(v)) {
    AppendNonFinite(out, v);
    return;
  }
  // The digits of the result and how many of them are decimals.
  char digs[64];
  int len = 0;
  bool zero = true;
  if (v != 0.0f) {
    const Seven s = RoundToSeven(v);
    // The second rounding sees the seven rounded digits, not the value itself. 1234.565f is really
    // 1234.56494..., yet it becomes 1234565 with exponent 4; with two decimals keep is 6, the
    // dropped digit is 5, and the result is 1234.57.
    const int keep = s.exp + n;  // digits of r that stay, counted from the left
    if (keep >= 7) {
      uint32_t r = s.r;
      char tmp[7];
      for (int i = 6; i >= 0; --i) {
        tmp[i] = static_cast<char>('0' + r % 10);
        r /= 10;
      }
      for (char c : tmp) digs[len++] = c;
      // Places beyond the seven digits are zeros, so 123456792 prints as 123456800.
      for (int i = 7; i < keep && len < 60; ++i) digs[len++] = '0';
      zero = false;
    } else {
      uint32_t q = 0;
      if (keep > 0) {
        q = s.r / kPow10u32[7 - keep];
        if ((s.r / kPow10u32[6 - keep]) % 10 >= 5) ++q;
      } else if (keep == 0) {
        q = s.r >= 5000000u ? 1 : 0;
      }
      zero = q == 0;
      char tmp[10];
      int t = 0;
      do {
        tmp[t++] = static_cast<char>('0' + q % 10);
        q /= 10;
      } while (q);
      for (int i = t - 1; i >= 0; --i) digs[len++] = tmp[i];
    }
  } else {
    digs[len++] = '0';
  }
  // The sign depends on the rounded result, so -0.001 with two decimals prints 0.00 without a
  // minus.
  if (!zero && std::signbit(v)) out.Append("-");
  // Counted from the digits after rounding, so a carry moves the separator by itself: 9.999 gives
  // 1000 and prints 10.00. A negative count is the number of zeros needed straight after the
  // separator.
  int intDigits = len - n;
  for (int i = intDigits < 1 ? 1 : intDigits; i < minDigits; ++i) out.Append("0");
  if (intDigits <= 0) {
    out.Append("0");
  } else {
    out.Append(std::string_view(digs, static_cast<size_t>(intDigits)));
  }
  if (n > 0) {
    out.Append(std::string_view(&sep, 1));
    for (int i = intDigits; i < 0; ++i) out.Append("0");
    const int from = intDigits < 0 ? 0 : intDigits;
    out.Append(std::string_view(digs + from, static_cast<size_t>(len - from)));
  }
}

void AppendWhole(NumberText& out, float v) {
  if (!std::isfinite(v)) {
    AppendNonFinite(out, v);
    return;
  }
  const int32_t i = RoundHalfEvenToInt(v);
  if (i < 0) {
    out.Append("-");
    // Negated as unsigned, since the magnitude of the lowest int32_t does not fit in an int32_t.
    AppendDigits(out, static_cast<uint32_t>(0) - static_cast<uint32_t>(i));
  } else {
    AppendDigits(out, static_cast<uint32_t>(i));
  }
}

void AppendGeneral(NumberText& out, float v, char sep) {
  if (!std::isfinite(v)) {
    AppendNonFinite(out, v);
    return;
  }
  // ExactDigits needs a non-zero value. Negative zero also ends here and prints without a sign.
  if (v == 0.0f) {
    out.Append("0");
    return;
  }
  const Seven s = RoundToSeven(v);
  char d[7];
  uint32_t r = s.r;
  for (int i = 6; i >= 0; --i) {
    d[i] = static_cast<char>('0' + r % 10);
    r /= 10;
  }
  int sig = 7;
  while (sig > 1 && d[sig - 1] == '0') --sig;
  if (std::signbit(v)) out.Append("-");
  const int x = s.exp - 1;  // scientific exponent
  // 1234567 stays plain and 1e7 prints as 1E+07. At the small end 0.00001 is still written out,
  // while 0.000001 prints as 1E-06.
  if (x >= 7 || x < -5) {
    out.Append(std::string_view(d, 1));
    if (sig > 1) {
      out.Append(std::string_view(&sep, 1));
      out.Append(std::string_view(d + 1, static_cast<size_t>(sig - 1)));
    }
    out.Append(x < 0 ? "E-" : "E+");
    const uint32_t ax = static_cast<uint32_t>(x < 0 ? -x : x);
    if (ax < 10) out.Append("0");
    AppendDigits(out, ax);
    return;
  }
  if (s.exp <= 0) {
    out.Append("0");
    out.Append(std::string_view(&sep, 1));
    for (int i = s.exp; i < 0; ++i) out.Append("0");
    out.Append(std::string_view(d, static_cast<size_t>(sig)));
    return;
  }
  if (sig <= s.exp) {
    out.Append(std::string_view(d, static_cast<size_t>(sig)));
    for (int i = sig; i < s.exp; ++i) out.Append("0");
    return;
  }
  out.Append(std::string_view(d, static_cast<size_t>(s.exp)));
  out.Append(std::string_view(&sep, 1));
  out.Append(std::string_view(d + s.exp, static_cast<size_t>(sig - s.exp)));
}

// Single-precision divisors: 10^12 is held as 999,999,995,904 and 10^15 as
// 999,999,986,991,104.
constexpr float kDivisors[] = {1e3f, 1e6f, 1e9f, 1e12f, 1e15f, 1e18f};

// Open leaves out a range's lower bound, HalfOpen includes it: exactly 1000 is 1000.00 as a Price
// but 1.00K as Money.
enum class RangeRule : uint8_t { Open, HalfOpen };

struct StyleDef {
  int topUnit;  // index into kDivisors
  RangeRule rule;
  const char* suffixes[6];
};

constexpr StyleDef kPrice{5, RangeRule::Open, {"K", "M", "B", "T", "Qa", "Qi"}};
constexpr StyleDef kMoney{4, RangeRule::HalfOpen, {"K", "M", "B", "T", "Qa", ""}};
constexpr StyleDef kCounter{4, RangeRule::HalfOpen, {"K", "M", "B", "T", "Qa", ""}};
constexpr StyleDef kPerSecond{3, RangeRule::Open, {" K/s", " M/s", " B/s", " T/s", "", ""}};
constexpr StyleDef kPower{3, RangeRule::Open, {" K", " M", " B", " T", "", ""}};
constexpr StyleDef kHitPoints{4, RangeRule::Open, {" K", " M", " B", " T", " Qa", ""}};

// The unit whose range holds v, or -1.
int FindUnit(float v, const StyleDef& def) {
  for (int i = 0; i <= def.topUnit; ++i) {
    const float d = kDivisors[i];
    const bool above = def.rule == RangeRule::Open ? d < v : d <= v;
    // The top unit has no upper bound. Testing for it first also keeps the read of i + 1 inside
    // kDivisors when topUnit is the last index.
    const bool below = i == def.topUnit || v < kDivisors[i + 1];
    if (above && below) return i;
  }
  return -1;
}

}  // namespace

SevenDigits RoundToSevenDigits(float value) { return RoundToSeven(value); }

int32_t RoundHalfEvenToInt(float value) {
  if (std::isnan(value)) return 0;
  const float r = std::nearbyint(value);
  // 2^31 is compared because 2147483647 has no exact float. Casting a value outside the int32_t
  // range would be undefined, so both ends are clamped before the cast.
  if (r >= 2147483648.0f) return 2147483647;
  if (r < -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(r);
}

NumberText FormatInt(int32_t value) {
  NumberText t;
  if (value < 0) {
    t.Append("-");
    AppendDigits(t, static_cast<uint32_t>(0) - static_cast<uint32_t>(value));
  } else {
    AppendDigits(t, static_cast<uint32_t>(value));
  }
  return t;
}

NumberText FormatNumber(float value, NumberForm form, char sep) {
  NumberText t;
  switch (form) {
    case NumberForm::F0:
      AppendFixed(t, value, 0, sep);
      break;
    case NumberForm::F1:
      AppendFixed(t, value, 1, sep);
      break;
    case NumberForm::F2:
      AppendFixed(t, value, 2, sep);
      break;
    case NumberForm::TwoDigit:
      AppendFixed(t, value, 0, sep, 2);
      break;
    case NumberForm::Whole:
      AppendWhole(t, value);
      break;
    case NumberForm::General:
      AppendGeneral(t, value, sep);
      break;
  }
  return t;
}

FormattedNumber FormatLargeNumber(float value, SuffixStyle style, char sep) {
  FormattedNumber out{NumberText{}, std::string_view(), value};
  NumberText& t = out.text;
  if (style == SuffixStyle::Damage) {
    // Step by step on the running value, each range with both bounds.
    float v = value;
    const char* suffix = "";
    // At most one step applies, since a divided value is about 1000 or less in the first four
    // steps and cannot reach the next range. The upper bounds are included, so 1e6 prints as 1000K
    // and not 1M.
    if (1e3f <= v && v <= 1e6f) {
      v = v / 1e3f;
      suffix = "K";
    }
    if (1e6f <= v && v <= 1e9f) {
      v = v / 1e6f;
      suffix = "M";
    }
    if (1e9f <= v && v <= 1e12f) {
      v = v / 1e9f;
      suffix = "B";
    }
    if (1e12f <= v && v <= 1e15f) {
      v = v / 1e12f;
      suffix = "T";
    }
    if (v >= 1e15f) {
      v = v / 1e15f;
      suffix = " Qa";
    }
    AppendFixed(t, v, 0, sep);
    // Infinity passes the last test and picks up a suffix there, which must not be printed.
    if (std::isfinite(v)) t.Append(suffix);
    out.scaled = v;
    return out;
  }

  const StyleDef* def = nullptr;
  switch (style) {
    case SuffixStyle::Price:
      def = &kPrice;
      break;
    case SuffixStyle::Money:
      def = &kMoney;
      break;
    case SuffixStyle::Counter:
      def = &kCounter;
      break;
    case SuffixStyle::PerSecond:
      def = &kPerSecond;
      break;
    case SuffixStyle::Power:
      def = &kPower;
      break;
    case SuffixStyle::HitPoints:
      def = &kHitPoints;
      break;
    case SuffixStyle::Damage:
      break;
  }
  // Infinity would otherwise match the top unit. def is set here, because Damage, the one style
  // without a definition, has already returned.
  const int unit = std::isfinite(value) ? FindUnit(value, *def) : -1;
  float shown = value;
  if (unit >= 0) {
    shown = value / kDivisors[unit];
    out.scaled = shown;
  }
  switch (style) {
    case SuffixStyle::Price:
    case SuffixStyle::Money:
      AppendFixed(t, shown, 2, sep);
      break;
    case SuffixStyle::Counter:
      AppendFixed(t, shown, unit >= 0 ? 2 : 0, sep);
      // Counter returns before the shared suffix step so that its unit stays out of the text. The
      // view points to a string literal and remains valid after the return.
      if (unit >= 0) out.suffix = def->suffixes[unit];
      return out;
    case SuffixStyle::HitPoints:
      AppendFixed(t, shown, unit >= 0 ? 2 : 0, sep);
      break;
    case SuffixStyle::Power:
      // Whole numbers round halves to even, unlike the fixed forms: 2500 becomes 2.5 and prints as
      // "Power: 2 K".
      t.Append("Power: ");
      AppendWhole(t, shown);
      break;
    case SuffixStyle::PerSecond:
      AppendWhole(t, shown);
      break;
    case SuffixStyle::Damage:
      break;
  }
  if (unit >= 0)
    t.Append(def->suffixes[unit]);
  else if (style == SuffixStyle::PerSecond)
    t.Append(" /s");
  return out;
}

bool ParseSuffixStyle(std::string_view name, SuffixStyle& out) {
  // The index is cast straight to the enum, so the names must keep the order of SuffixStyle and
  // the loop bound must match their count. An unknown name leaves out unchanged.
  static constexpr std::string_view names[] = {"Price", "Money",     "Counter", "PerSecond",
                                               "Power", "HitPoints", "Damage"};
  for (int i = 0; i < 7; ++i)
    if (names[i] == name) {
      out = static_cast<SuffixStyle>(i);
      return true;
    }
  return false;
}

bool ParseNumberForm(std::string_view name, NumberForm& out) {
  // Same order rule as for the styles, here with NumberForm; "00" stands at the index of TwoDigit.
  static constexpr std::string_view names[] = {"F0", "F1", "F2", "00", "Whole", "General"};
  for (int i = 0; i < 6; ++i)
    if (names[i] == name) {
      out = static_cast<NumberForm>(i);
      return true;
    }
  return false;
}

}  // namespace quarry
