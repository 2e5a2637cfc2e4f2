// What a return after time away tells the player: how long, what broke, what
// was gained, the bosses, and the cap when it was reached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "away/fast_forward.h"

namespace quarry::away {

struct Report {
  double awaySeconds = 0;      // the time away, as measured
  double creditedSeconds = 0;  // what was credited: at most the cap
  int32_t capSeconds = 0;
  bool capped = false;
  Tally tally;
  std::vector<std::string> lines;  // as the dialog and the script show them
};

// Below this much time away the credit is made but no dialog shows.
inline constexpr double kDialogSeconds = 60;

// "2 h 15 min", "3 min 20 s", "3 d", "8 h": the two largest units, the
// second left out when it is 0.
std::string DurationText(double seconds);
// The report's lines, numbers in the game's own forms.
std::vector<std::string> ReportLines(const Report& report, char decimalSeparator);

}  // namespace quarry::away
