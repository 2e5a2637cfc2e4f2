// The settings' table: names, values and their place in the store.
#include "state/settings.h"

#include <array>
#include <charconv>

namespace quarry {
namespace {

// Keeps the settings as one table of rows, each a name with plain functions that print, parse,
// read and write one field. Loading, saving and lookup by name walk that table, so a new row needs
// no other code here to be persisted and found. Script text enters through parse and store
// integers through set; both check a value before they touch the field, so a refused one leaves
// the settings unchanged. The names below are indexed by the Notation value, so their order must
// match that enum, whose numbers are also what the store holds.
constexpr std::string_view kNotationNames[] = {"game", "scientific", "engineering"};

bool ParseOnOff(std::string_view text, bool& out) {
  if (text == "on") return out = true, true;
  if (text == "off") return out = false, true;
  return false;
}

// from_chars takes no leading space or plus sign and reports overflow, and its end pointer must
// reach the end of the text, so "12x", "" and "99999999999" are refused. out is written only after
// the range check.
bool ParseWhole(std::string_view text, int32_t low, int32_t high, int32_t& out) {
  int32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

// 259200 seconds. The away-cap row's message spells this number out, and the longest choice in
// kAwayCaps equals it, so the three must change together.
constexpr int32_t kMaxAwayCap = 3 * 24 * 3600;

// A switch: "on"/"off" to the script, 1/0 in the store.
#define QUARRY_SWITCH(name, field)                                                              \
  SettingRow {                                                                                  \
    name, [](const Settings& s) { return std::string(s.field ? "on" : "off"); },                \
        [](std::string_view t, Settings& s) { return ParseOnOff(t, s.field); }, "on or off",    \
        [](const Settings& s) { return static_cast<int32_t>(s.field); },                        \
        [](int32_t v, Settings& s) { return (v == 0 || v == 1) && ((s.field = v == 1), true); } \
  }
// A whole number from low to high, the same in the script and the store.
#define QUARRY_WHOLE(name, field, low, high, accepts)                                               \
  SettingRow {                                                                                      \
    name, [](const Settings& s) { return std::to_string(s.field); },                                \
        [](std::string_view t, Settings& s) { return ParseWhole(t, low, high, s.field); }, accepts, \
        [](const Settings& s) { return s.field; },                                                  \
        [](int32_t v, Settings& s) { return v >= (low) && v <= (high) && ((s.field = v), true); }   \
  }

// A row's name is also its store key: after a rename, LoadSettings no longer finds the value saved
// under the old name and uses the default.
const std::array kRows = {
    SettingRow{"notation", [](const Settings& s) { return std::string(kNotationNames[static_cast<int>(s.notation)]); },
               [](std::string_view t, Settings& s) {
                 for (size_t i = 0; i < std::size(kNotationNames); ++i)
                   if (t == kNotationNames[i]) return s.notation = static_cast<Notation>(i), true;
                 return false;
               },
               "game, scientific or engineering", [](const Settings& s) { return static_cast<int32_t>(s.notation); },
               [](int32_t v, Settings& s) {
                 // The range check must come before the cast, because print indexes kNotationNames
                 // with the enum unchecked. With three names, -1 and 3 are refused.
                 return v >= 0 && v < static_cast<int32_t>(std::size(kNotationNames)) &&
                        ((s.notation = static_cast<Notation>(v)), true);
               }},
    QUARRY_SWITCH("away", away),
    QUARRY_WHOLE("away-cap", awayCap, 1, kMaxAwayCap, "whole seconds from 1 to 259200 (3 days)"),
    QUARRY_SWITCH("rate-prompt", ratePrompt),
    QUARRY_SWITCH("reduce-motion", reduceMotion),
    QUARRY_SWITCH("vibration", vibration),
    QUARRY_WHOLE("music-volume", musicVolume, 0, 100, "a whole percent from 0 to 100"),
    QUARRY_WHOLE("sound-volume", soundVolume, 0, 100, "a whole percent from 0 to 100"),
};

#undef QUARRY_SWITCH
#undef QUARRY_WHOLE

}  // namespace

std::span<const SettingRow> SettingRows() { return kRows; }

const SettingRow* FindSetting(std::string_view name) {
  for (const SettingRow& row : kRows)
    if (row.name == name) return &row;
  return nullptr;
}

Settings LoadSettings(PrefStore& store, std::string& problems) {
  Settings s;
  const Settings defaults;
  for (const SettingRow& row : kRows) {
    // The default goes through the row's own get, so it has the store's integer form: a switch
    // that is on becomes 1.
    const int32_t fallback = row.get(defaults);
    const int32_t stored = store.GetInt(row.name, fallback);
    // A stored music-volume of 150, for example, is outside 0 to 100, so it is reported and the
    // default of 100 is used.
    if (!row.set(stored, s)) {
      problems += "the setting " + std::string(row.name) + " held " + std::to_string(stored) +
                  ", which it cannot be; it is " + row.print(defaults) + "\n";
      row.set(fallback, s);
    }
  }
  return s;
}

void SaveSettings(const Settings& settings, PrefStore& store) {
  // Rows still at their default are written too, so changing a default later does not reach a
  // store that has been saved once.
  for (const SettingRow& row : kRows) store.SetInt(row.name, row.get(settings));
}

}  // namespace quarry
