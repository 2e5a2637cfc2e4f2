// The wall-clock side of progress while away, for the host: the moment the
// game was last seen running, kept in the save under a key of its own; the
// time away measured when a game starts on that save and when a hidden window
// or page shows again; and its credit to the mining screen, cut to the cap,
// with the report. With the setting off it reads and writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "away/away_report.h"
#include "platform/world.h"
#include "state/settings.h"

namespace quarry::away {

class Keeper {
 public:
  // Beside the game's 46 keys: an int, whole seconds since 1970-01-01 UTC
  // read as unsigned (good until 2106).
  static constexpr std::string_view kLastSeenKey = "AwayLastSeen";
  // A moment older than this is no moment the game was seen.
  static constexpr double kOldestSeconds = 10 * 365.25 * 86400;
  static constexpr double kFramesPerSecond = 60;

  // A new game on its store: with the setting on, the time since the moment
  // the store keeps is pending. A moment that is not a number, lies in the
  // future or is absurdly old credits nothing, with one warning.
  void Begin(World& world, const Settings& settings);
  // After each step: once the mining screen runs (not paused under the
  // bonus video), credits what is pending and shows the report from a minute
  // away; keeps the moment. Returns the report it made, if any.
  const Report* AfterStep(World& world, const Settings& settings, bool paused);
  // The window or page hidden and shown again; `counts` is false when the
  // game was paused meanwhile (the bonus video), which credits nothing.
  void Hide(World& world, const Settings& settings);
  void Show(World& world, const Settings& settings, bool counts);
  bool Hidden() const { return hidden_; }
  // The game closes: the moment it was last seen, less what was not yet
  // credited, so that it is credited next time.
  void End(World& world, const Settings& settings);
  // The game was replaced by a save that came in (an import, a restore): the
  // time since that save was last seen went to another game, so it is seen
  // from now.
  void Replaced(World& world, const Settings& settings);
  // The setting switched: on, the game is seen from now; off, nothing is owed.
  void SettingChanged(World& world, const Settings& before, const Settings& now);

  double Pending() const { return pending_; }
  // The report of the last return (a start, a window shown again); null
  // when it credited nothing.
  const Report* Last() const { return haveLast_ ? &last_ : nullptr; }

 private:
  void Keep(World& world, double moment);
  void Refuse(World& world, const std::string& why);
  const Report& Credit(World& world, const Settings& settings);

  double pending_ = 0;
  bool hidden_ = false;
  double hiddenAt_ = 0;
  Report last_;
  bool haveLast_ = false;
  // The key's slot, resolved once for each game's world.
  uint64_t slotWorld_ = 0;
  PrefStore::Slot slot_ = 0;
};

}  // namespace quarry::away
