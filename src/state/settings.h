// The player's settings: how the game shows itself on this device. They
// belong to the device, not to the game: a store of their own (never the
// save), the same on every game the device plays. Every setting's default is
// the game exactly as it always was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "format/notation.h"  // Notation: how large numbers read
#include "platform/prefs.h"

namespace quarry {

struct Settings {
  Notation notation = Notation::Game;
  bool away = false;           // progress while away
  int32_t awayCap = 8 * 3600;  // seconds of away time credited at most
  bool ratePrompt = true;      // the rating window keeps the game's own rule
  bool reduceMotion = false;
  bool vibration = false;
  int32_t musicVolume = 100;  // percent
  int32_t soundVolume = 100;  // percent

  bool operator==(const Settings&) const = default;
};

// One setting as the script and the store name it. Its values are words
// (on/off, a notation's name) or whole numbers in a range.
struct SettingRow {
  std::string_view name;  // the script's and the store's key
  // The value as the script prints it.
  std::string (*print)(const Settings&);
  // Takes a value the script gives; false when it is not one of this
  // setting's values (the settings stay as they were).
  bool (*parse)(std::string_view text, Settings&);
  // What the setting accepts, for the script's error message.
  std::string_view accepts;
  // Between the store's 32-bit integer and the field; false for a stored
  // value this setting cannot hold.
  int32_t (*get)(const Settings&);
  bool (*set)(int32_t stored, Settings&);
};

std::span<const SettingRow> SettingRows();
const SettingRow* FindSetting(std::string_view name);

// The cap choices offered to the player: 1 h, 8 h, 24 h and 3 days.
inline constexpr int32_t kAwayCaps[] = {3600, 8 * 3600, 24 * 3600, 3 * 24 * 3600};

// Reads every setting from its store; a value that is missing keeps its
// default, one the setting cannot hold is named in `problems` (one line
// each) and keeps its default too.
Settings LoadSettings(PrefStore& store, std::string& problems);
void SaveSettings(const Settings& settings, PrefStore& store);

}  // namespace quarry
