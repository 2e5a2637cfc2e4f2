// The statistics by name, as the script's "stat NAME" reads them: a span's
// figures under their own names (the whole game) and with "run-" before them
// (this run), the rebuilds, and the past runs as past-N-level, past-N-duration
// and past-N-points (N = 1 the latest).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/statistics.h"

namespace quarry {

struct StatValue {
  enum class Kind : uint8_t { Count, Amount, Time } kind = Kind::Count;
  int32_t count = 0;
  float amount = 0;
  StatClock time;
};

// False for a name that is no statistic.
bool FindStat(std::string_view name, const StatFigures& figures, StatValue& out);
// A count in decimal, an amount with nine significant digits ("%.9g"), a time
// in seconds with three decimals ("3600.000").
std::string StatText(const StatValue& value);
// Every name, in the README's order; "past-N-..." once each for N = 1.
std::vector<std::string> StatNames();

// The money spent on all four upgrades.
float MoneySpent(const StatSpan& span);
int32_t BlocksBroken(const StatSpan& span);

}  // namespace quarry
