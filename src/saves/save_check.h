// Whether a text is a whole save of this game that can replace the one that
// plays, and what it holds, for the player to see before anything changes.
// A text that is not is refused with one plain sentence saying why.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace quarry {

// What the preview shows of a save, from the game's own keys only.
struct SaveSummary {
  int32_t level = 1;
  float money = 0;
  int32_t points = 0;  // rebuild points
  int32_t skins = 1;   // skins unlocked, of SkinCount()
  float playSeconds = 0;
};

struct SaveCheck {
  // Why the text cannot replace the game, in one sentence; empty when it can.
  std::string refusal;
  // Every entry of the text, the game's keys and any others, sorted by key.
  PrefEntries entries;
  SaveSummary summary;

  bool Whole() const { return refusal.empty(); }
};

// pasted: the text came from a paste, not a file (it words an empty one).
// Whitespace around the text, a byte-order mark before it and a missing
// last line end (what an editor or a paste adds or drops) are forgiven:
// the checksum still vouches for everything else.
SaveCheck CheckSave(std::string_view text, bool pasted = false);

// The summary of entries that CheckSave found whole.
SaveSummary Summarize(const PrefEntries& entries);
int32_t SkinCount();

// Money as the top bar writes it: "1.50M".
std::string MoneyText(float money, char decimalSeparator = '.');
// "Level 12, money 1.50M, 3 rebuild points, 5 of 36 skins, played 2 h 05 min."
std::string SummaryText(const SaveSummary& summary, char decimalSeparator = '.');
// The preview of a save before it replaces the game: the summary, the
// copy's date when it is known, and the question.
std::string PreviewText(const SaveSummary& summary, std::time_t written, char decimalSeparator = '.');
// What the player confirms with; the game's own question.
inline constexpr std::string_view kReplaceQuestion = "Replace your current game? It will be kept as a backup.";
// A date as the saves' lists show it: "2024-01-31 23:59:59".
std::string SaveDateText(std::time_t written);

// The name an export is given: quarry-save-20240131-235959.txt.
std::string ExportFileName(std::time_t when);

}  // namespace quarry
