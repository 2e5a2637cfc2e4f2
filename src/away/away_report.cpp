// The report's texts.
#include "away/away_report.h"

#include <cmath>

#include "format/number_format.h"

namespace quarry::away {
namespace {

std::string Count(int64_t n) { return std::to_string(n); }

// An amount as the counters' row shows it: "1.23K".
std::string Amount(float value, char sep) {
  const FormattedNumber shown = FormatLargeNumber(value, SuffixStyle::Counter, sep);
  std::string text(shown.text.View());
  text.append(shown.suffix);
  return text;
}

}  // namespace

std::string DurationText(double seconds) {
  // Zero, negative and NaN input all end as 0 and give "0 s". Fractions are dropped: 59.9 gives
  // "59 s".
  const int64_t whole = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
  const int64_t days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60, secs = whole % 60;
  // A second unit only when it is not 0: "8 h", "1 h 5 min".
  auto two = [](int64_t big, const char* bigUnit, int64_t small, const char* smallUnit) {
    std::string text = Count(big);
    text.append(bigUnit);
    if (small > 0) text.append(" ").append(Count(small)).append(smallUnit);
    return text;
  };
  // The largest unit that isn't 0 decides, and only the next one down may follow. 8100 s gives "2
  // h 15 min"; 86700 s is 1 day, 0 hours and 5 minutes and gives "1 d", because the minutes are
  // not considered.
  if (days > 0) return two(days, " d", hours, " h");
  if (hours > 0) return two(hours, " h", minutes, " min");
  if (minutes > 0) return two(minutes, " min", secs, " s");
  return Count(secs) + " s";
}

// Makes three lines, plus one each for bosses and the cap. That is five at most, exactly
// AwayDialog::kLines; a sixth would not be shown.
std::vector<std::string> ReportLines(const Report& r, char sep) {
  const Tally& t = r.tally;
  std::vector<std::string> lines;
  lines.push_back("Away for " + DurationText(r.awaySeconds));
  lines.push_back("Blocks broken: " + Count(t.blocks[0]) + " wood, " + Count(t.blocks[1]) + " brick, " +
                  Count(t.blocks[2]) + " steel");
  lines.push_back("Gained: " + Amount(t.gained[0], sep) + " wood, " + Amount(t.gained[1], sep) + " bricks, " +
                  Amount(t.gained[2], sep) + " steel");
  // Each count is tested, since a boss already standing when the credit began can be beaten or
  // time out without having come during it.
  if (t.bossesCame > 0 || t.bossesBeaten > 0 || t.bossesTimedOut > 0)
    lines.push_back("Bosses: " + Count(t.bossesCame) + " came, " + Count(t.bossesBeaten) + " beaten, " +
                    Count(t.bossesTimedOut) + " ran out of time");
  if (r.capped) lines.push_back("Counted up to the cap of " + DurationText(r.capSeconds));
  return lines;
}

}  // namespace quarry::away
