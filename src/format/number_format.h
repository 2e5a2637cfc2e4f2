// Number forms (fixed decimals, whole number, general form) and the large-number
// label styles with their thousand-based unit suffixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quarry {

enum class SuffixStyle : uint8_t { Price, Money, Counter, PerSecond, Power, HitPoints, Damage };
enum class NumberForm : uint8_t { F0, F1, F2, TwoDigit /* "00" */, Whole, General };

// A label text in a fixed buffer: formatting never touches the heap.
class NumberText {
 public:
  std::string_view View() const { return std::string_view(data_, size_); }
  operator std::string_view() const { return View(); }
  std::string Str() const { return std::string(View()); }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  // Text past the capacity is dropped rather than overrunning the buffer.
  void Append(std::string_view s) {
    const size_t room = sizeof(data_) - size_;
    const size_t n = s.size() < room ? s.size() : room;
    if (n == 0) return;
    std::memcpy(data_ + size_, s.data(), n);
    size_ = static_cast<uint8_t>(size_ + n);
  }
  bool operator==(std::string_view s) const { return View() == s; }
  // Its own, so that two texts compare without the reversed candidate C++20 also sees through string_view.
  bool operator==(const NumberText& o) const { return View() == o.View(); }

 private:
  char data_[64] = {};
  uint8_t size_ = 0;
};

struct FormattedNumber {
  NumberText text;          // the whole label; for Counter only the number text
  std::string_view suffix;  // Counter's separate unit text ("K", ..., or empty); empty for every other style
  float scaled;  // the quotient when a unit applies, else the value; for Damage the value after its divisions
};

// Non-finite values print "Infinity", "-Infinity" or "NaN" (with the style's fixed words) and take no unit.
FormattedNumber FormatLargeNumber(float value, SuffixStyle style, char decimalSeparator = '.');
NumberText FormatNumber(float value, NumberForm form, char decimalSeparator = '.');
NumberText FormatInt(int32_t value);
// |v| of a finite non-zero float rounded to seven significant digits, halves
// away from zero: |v| = 0.r1...r7 x 10^exp. The fixed forms start from it.
struct SevenDigits {
  uint32_t r;  // 1,000,000 to 9,999,999
  int exp;
};
SevenDigits RoundToSevenDigits(float value);
// Nearest integer, halves to even, clamped to the int32 range; NaN gives 0.
int32_t RoundHalfEvenToInt(float value);
bool ParseSuffixStyle(std::string_view name, SuffixStyle& out);

// The last result of one formatting call, kept where a label is rewritten in
// every frame: it formats again only when the value (to the bit), the style
// or the separator changed, so a steady label costs a comparison.
template <class Style, class Result, Result (*FormatFn)(float, Style, char)>
class FormatMemo {
 public:
  const Result& operator()(float value, Style style, char decimalSeparator) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (!valid_ || bits != bits_ || style != style_ || decimalSeparator != sep_) {
      last_ = FormatFn(value, style, decimalSeparator);
      valid_ = true;
      bits_ = bits;
      style_ = style;
      sep_ = decimalSeparator;
    }
    return last_;
  }

 private:
  Result last_{};
  uint32_t bits_ = 0;
  Style style_{};
  char sep_ = 0;
  bool valid_ = false;
};
using LargeNumberMemo = FormatMemo<SuffixStyle, FormattedNumber, FormatLargeNumber>;
using NumberMemo = FormatMemo<NumberForm, NumberText, FormatNumber>;
bool ParseNumberForm(std::string_view name, NumberForm& out);

}  // namespace quarry
