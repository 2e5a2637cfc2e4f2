// The checks a save passes before it may replace the game, the sentence for
// each refusal, and the words of its preview.
#include "saves/save_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "format/number_format.h"
#include "platform/float_text.h"
#include "platform/save_text.h"
#include "platform/services.h"
#include "skins_ads/pickaxe_skins.h"
#include "state/save_script.h"

namespace quarry {
namespace {

// Decides whether a text may replace the current game, and words the answer for the player.
// CheckSave runs the stages from cheap to costly: size, trimming, header version, parsing, then
// the game's own rules on the sorted entries. The first stage to fail writes its sentence into
// refusal and ends the check, so entries and summary are filled only for a save that passed them
// all. Summarize, SummaryText and PreviewText then turn the entries into the words shown before
// the player confirms.
constexpr std::string_view kHeaderStart = "quarry-save ";
// The newest save version this game reads.
constexpr unsigned long kNewestVersion = 2;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without what a paste or an editor adds around it: blanks before
// it and blank lines after it. An end line whole but for its line end gets
// it back; any other last line without one stays so, as a text cut short.
std::string Trimmed(std::string_view text) {
  // The byte order mark goes first: Blank does not match its bytes, so it would otherwise stop the
  // trimming and spoil the header comparison.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  // Remembers whether a line break was among the blanks removed at the end. A text of blanks alone
  // is already used up by the loop above, so this stays false and the result is empty, which
  // CheckSave reports as nothing to import.
  bool ended = false;
  while (!text.empty() && Blank(text.back())) {
    ended = ended || text.back() == '\n';
    text.remove_suffix(1);
  }
  std::string out(text);
  const size_t last = out.rfind('\n');
  const std::string_view line = std::string_view(out).substr(last == std::string::npos ? 0 : last + 1);
  if (ended || line == "end" || (line.size() == 12 && line.starts_with("end "))) out += '\n';
  return out;
}

// The version a first line names, "quarry-save 7" -> 7; 0 when it names none.
unsigned long HeaderVersion(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  // A file with CRLF line ends leaves a carriage return here, which would make the digits fail to
  // parse to their end.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.starts_with(kHeaderStart)) return 0;
  const std::string_view digits = line.substr(kHeaderStart.size());
  unsigned long version = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  // Nine digits at most, so the number fits even a 32-bit unsigned long, and parsing must reach
  // the end of the line: "7x" gives 0. A written version 0 is thus refused like a missing header.
  if (digits.empty() || digits.size() > 9 || ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return version;
}

std::string Refusal(const ParsedSave& parsed) {
  switch (parsed.fault) {
    case SaveFault::None:
      break;
    case SaveFault::Empty:
    case SaveFault::Header:
      return "This is not a Quarry save: it does not start as a save does.";
    case SaveFault::TooLarge:
      return "This is not a Quarry save: it is far larger than any save.";
    case SaveFault::CutShort:
      return "This save is cut short: its end is missing.";
    case SaveFault::Checksum:
      return "This save was changed or damaged: its checksum does not match its content.";
    case SaveFault::Line:
      return "This save is damaged: line " + std::to_string(parsed.faultLine) + " cannot be read.";
    case SaveFault::Unchecked:
      return "This save is damaged: it holds progress but no mark of a started game.";
  }
  // An empty sentence means no refusal.
  return {};
}

// A binary search, so the entries must be sorted by key. The pointer returned points into them and
// lasts only until they change.
const PrefValue* Find(const PrefEntries& entries, std::string_view key) {
  const auto at = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const auto& entry, std::string_view k) { return entry.first < k; });
  return at != entries.end() && at->first == key ? &at->second : nullptr;
}

// What the load would not take as it is: a key the game writes that is
// missing or of the other kind, a start that would wipe the game, a value
// the load would put back to its default.
std::string GameRefusal(const PrefEntries& entries) {
  for (const SaveKey& k : SaveKeys()) {
    const PrefValue* value = Find(entries, k.key);
    if (!value) return "This save is incomplete: it has no " + std::string(k.key) + ".";
    const PrefKind kind = k.kind == SaveKind::Int ? PrefKind::Int : PrefKind::Float;
    if (value->kind != kind)
      return "This save is damaged: its " + std::string(k.key) + " is not stored as the game stores it.";
  }
  // The loop above has proved this key present and of its kind, so the result is used without a
  // null test. The started-game mark must therefore stay first in SaveKeys.
  if (Find(entries, SaveKeys()[0].key)->AsInt() != 1)
    return "This save does not mark a started game, so loading it would start a new one.";
  for (const SaveRepair& repair : SaveRepairs()) {
    // Also used without a null test: a key in SaveRepairs must be in SaveKeys too, as a float.
    const float v = Find(entries, repair.key)->AsFloat();
    if (repair.hostile(v))
      return "This save holds a value the game never writes: its " + std::string(repair.key) + " is " + FloatText(v) +
             ".";
  }
  return {};
}

std::string PlayTime(float seconds) {
  // NaN, infinite and negative times give an empty text, and SummaryText then leaves out the
  // played part.
  if (!std::isfinite(seconds) || seconds < 0) return {};
  char text[64];
  const double s = seconds;
  // Each part is floored before printing, because %.0f rounds: 59.6 would read "60 s". 3725
  // seconds gives 1 hour and 125 left over, so "1 h 02 min".
  if (s < 60)
    std::snprintf(text, sizeof text, "%.0f s", std::floor(s));
  else if (s < 3600)
    std::snprintf(text, sizeof text, "%.0f min", std::floor(s / 60));
  else
    std::snprintf(text, sizeof text, "%.0f h %02.0f min", std::floor(s / 3600), std::floor(std::fmod(s, 3600) / 60));
  return text;
}

}  // namespace

SaveCheck CheckSave(std::string_view text, bool pasted) {
  SaveCheck check;
  // Far too large to be one: not even copied.
  if (text.size() > kMaxSaveBytes + 8) {
    check.refusal = Refusal(ParsedSave{{}, {}, SaveFault::TooLarge, 0});
    return check;
  }
  const std::string whole = Trimmed(text);
  if (whole.empty()) {
    check.refusal = pasted ? "There is nothing to import: the pasted text is empty."
                           : "There is nothing to import: the file is empty.";
    return check;
  }
  const unsigned long version = HeaderVersion(whole);
  // Judged before parsing, so a save from a newer version gets the advice to update instead of a
  // complaint about its content.
  if (version == 0 || version > kNewestVersion) {
    check.refusal = version == 0 ? Refusal(ParsedSave{{}, {}, SaveFault::Header, 1})
                                 : "This save comes from a newer version of Quarry: update the game to import it.";
    return check;
  }
  ParsedSave parsed = ParseSaveText(whole, UncheckedSaveProblem);
  check.refusal = Refusal(parsed);
  if (!check.Whole()) return check;
  // Parsed entries come with no order promised here, and both GameRefusal and Summarize look keys
  // up through Find.
  std::sort(parsed.entries.begin(), parsed.entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  check.refusal = GameRefusal(parsed.entries);
  if (!check.Whole()) return check;
  check.entries = std::move(parsed.entries);
  // Reads check.entries, since parsed.entries has just been moved from.
  check.summary = Summarize(check.entries);
  return check;
}

SaveSummary Summarize(const PrefEntries& entries) {
  SaveSummary s;
  // A missing key or one of the other kind yields the fallback, so entries that never went through
  // GameRefusal can be summarized too, provided they are sorted.
  auto intOf = [&entries](std::string_view key, int32_t fallback) {
    const PrefValue* v = Find(entries, key);
    return v && v->kind == PrefKind::Int ? v->AsInt() : fallback;
  };
  auto floatOf = [&entries](std::string_view key, float fallback) {
    const PrefValue* v = Find(entries, key);
    return v && v->kind == PrefKind::Float ? v->AsFloat() : fallback;
  };
  s.level = intOf("LevelLvl", 1);
  s.money = floatOf("MoneyFile", 0);
  s.points = intOf("RebuildsTotal", 0);
  s.playSeconds = floatOf("SpendTime", 0);
  const int32_t adPoints = intOf("ADPoints", 0);
  // Skins are not read from an entry but counted from the ad points: each row whose price the
  // points reach counts, an exact match included.
  s.skins = static_cast<int32_t>(std::count_if(SkinRows().begin(), SkinRows().end(),
                                               [adPoints](const SkinRow& row) { return adPoints >= row.price; }));
  return s;
}

int32_t SkinCount() { return static_cast<int32_t>(SkinRows().size()); }

std::string MoneyText(float money, char decimalSeparator) {
  return FormatLargeNumber(money, SuffixStyle::Money, decimalSeparator).text.Str();
}

std::string SummaryText(const SaveSummary& s, char decimalSeparator) {
  std::string text = "Level " + std::to_string(s.level) + ", money " + MoneyText(s.money, decimalSeparator) + ", " +
                     std::to_string(s.points) + (s.points == 1 ? " rebuild point, " : " rebuild points, ") +
                     std::to_string(s.skins) + " of " + std::to_string(SkinCount()) + " skins";
  const std::string played = PlayTime(s.playSeconds);
  if (!played.empty()) text += ", played " + played;
  return text + ".";
}

std::string PreviewText(const SaveSummary& summary, std::time_t written, char decimalSeparator) {
  std::string text = SummaryText(summary, decimalSeparator);
  // A time of 0 stands for an unknown one, and the line with the date is left out.
  if (written != 0) text += "\nSaved " + SaveDateText(written) + ".";
  return text + "\n" + std::string(kReplaceQuestion);
}

std::string SaveDateText(std::time_t written) { return LocalTimeText(written, "%Y-%m-%d %H:%M:%S"); }

// No colons, unlike SaveDateText, as Windows does not allow them in file names. Padded fields from
// year to second make names sort by local time; two exports within one second get the same name.
std::string ExportFileName(std::time_t when) { return "quarry-save-" + LocalTimeText(when, "%Y%m%d-%H%M%S") + ".txt"; }

}  // namespace quarry
