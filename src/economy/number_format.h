// Number forms and the large-number label styles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarry {

// Defines the styles and forms a number can be shown in and the value types that carry the result.
// Text is held inside NumberText itself, so results are returned and copied by value. The name
// lookups cast a table index to these enums, so their order matters.
enum class SuffixStyle : uint8_t { Price, Money, Counter, PerSecond, Power, HitPoints, Damage };
enum class NumberForm : uint8_t { F0, F1, F2, TwoDigit, Whole, General };

// A label text in a fixed buffer: formatting never touches the heap.
class NumberText {
 public:
  // Points into this object and has no ending zero; it must not outlive the NumberText.
  std::string_view View() const { return std::string_view(data_, size_); }
  operator std::string_view() const { return View(); }
  std::string Str() const { return std::string(View()); }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Append(std::string_view s) {
    for (char c : s) {
      // Text past 64 bytes is cut off silently.
      if (size_ >= sizeof(data_)) return;
      data_[size_++] = c;
    }
  }
  bool operator==(std::string_view s) const { return View() == s; }

 private:
  // Left unset; only the first size_ bytes have meaning.
  char data_[64];
  uint8_t size_ = 0;
};

struct FormattedNumber {
  NumberText text;
  // A view only: the characters it names must outlive this struct.
  std::string_view suffix;
  float scaled;
};

FormattedNumber FormatLargeNumber(float value, SuffixStyle style, char decimalSeparator = '.');
NumberText FormatNumber(float value, NumberForm form, char decimalSeparator = '.');
NumberText FormatInt(int32_t value);
int32_t RoundHalfEvenToInt(float value);
bool ParseSuffixStyle(std::string_view name, SuffixStyle& out);
bool ParseNumberForm(std::string_view name, NumberForm& out);

}  // namespace quarry
