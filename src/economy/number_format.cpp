// Placeholder until the exact formatter lands.
#include "economy/number_format.h"

#include <cmath>
#include <cstdio>

namespace quarry {

// Prints numbers into a local buffer and copies the result into a NumberText, and looks up styles
// and forms by name. The buffer holds the longest case, "-2147483648" with its ending zero.
NumberText FormatInt(int32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  NumberText t;
  t.Append(buf);
  return t;
}

// nearbyint follows the current rounding mode; in the default one ties go to the even number, so
// 2.5 gives 2 and 3.5 gives 4. The rounded value must fit an int32_t.
int32_t RoundHalfEvenToInt(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

NumberText FormatNumber(float value, NumberForm form, char) {
  // Room enough for the largest float in F2: 39 digits, point, two decimals, sign and ending zero.
  char buf[64];
  switch (form) {
    case NumberForm::F0: std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value)); break;
    case NumberForm::F1: std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value)); break;
    case NumberForm::F2: std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value)); break;
    // Pads to two digits: 7 gives "07".
    case NumberForm::TwoDigit: std::snprintf(buf, sizeof buf, "%02.0f", static_cast<double>(value)); break;
    case NumberForm::Whole: std::snprintf(buf, sizeof buf, "%d", RoundHalfEvenToInt(value)); break;
    case NumberForm::General: std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value)); break;
  }
  NumberText t;
  t.Append(buf);
  return t;
}

FormattedNumber FormatLargeNumber(float value, SuffixStyle, char sep) {
  return FormattedNumber{FormatNumber(value, NumberForm::F2, sep), {}, value};
}

bool ParseSuffixStyle(std::string_view name, SuffixStyle& out) {
  // Must keep the order of SuffixStyle, as the index is cast to it: "Counter" at 2 is
  // SuffixStyle::Counter. An unknown name leaves out untouched.
  static constexpr std::string_view names[] = {"Price", "Money", "Counter", "PerSecond", "Power", "HitPoints", "Damage"};
  for (int i = 0; i < 7; ++i)
    if (names[i] == name) {
      out = static_cast<SuffixStyle>(i);
      return true;
    }
  return false;
}

bool ParseNumberForm(std::string_view name, NumberForm& out) {
  // In the order of NumberForm; "00" at index 3 is TwoDigit.
  static constexpr std::string_view names[] = {"F0", "F1", "F2", "00", "Whole", "General"};
  for (int i = 0; i < 6; ++i)
    if (names[i] == name) {
      out = static_cast<NumberForm>(i);
      return true;
    }
  return false;
}

}  // namespace quarry
