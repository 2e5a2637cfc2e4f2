// Measuring the time away and crediting it.
#include "away/keeper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "away/away_dialog.h"
#include "state/game_state.h"
#include "state/save_script.h"

namespace quarry::away {
namespace {

constexpr std::string_view kNotCounted = "Time away not counted: ";

bool OnMiningScreen(const World& world) {
  return world.Running() && world.SceneIndex() == kGameScene && !world.SceneChangePending();
}

// The statistics count the time credited and what its frames did, in one
// call, as they count the game's own frames event by event.
void TellStatistics(World& world, const Report& r) {
  AwayCredit credit;
  credit.seconds = static_cast<float>(r.creditedSeconds);
  for (size_t k = 0; k < credit.blocks.size(); ++k) {
    credit.blocks[k] = static_cast<int32_t>(std::min<int64_t>(r.tally.blocks[k], INT32_MAX));
    credit.mined[k] = r.tally.gained[k];
  }
  credit.bossesBeaten = r.tally.bossesBeaten;
  credit.bossesLost = r.tally.bossesTimedOut;
  TellAway(world.State(), credit);
}

}  // namespace

void Keeper::Keep(World& world, double moment) {
  PrefStore& store = world.Prefs();
  if (slotWorld_ != world.Id()) {
    slot_ = store.SlotFor(kLastSeenKey);
    slotWorld_ = world.Id();
  }
  const double whole = std::floor(moment);
  const uint32_t seconds = whole <= 0 ? 0u : whole >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(whole);
  store.SetInt(slot_, static_cast<int32_t>(seconds));
}

void Keeper::Refuse(World& world, const std::string& why) {
  const std::string text = std::string(kNotCounted) + why;
  world.GetLog().Warning(text);
  world.Notices().Warning(text);
}

void Keeper::Begin(World& world, const Settings& settings) {
  const std::string_view keys[] = {kLastSeenKey};
  world.Prefs().DeclareKeys(keys);
  pending_ = 0;
  haveLast_ = false;
  // A window still hidden counts its time so far from the stored moment.
  if (hidden_) hiddenAt_ = world.GetClock().EpochSeconds();
  if (!settings.away) return;
  PrefStore& store = world.Prefs();
  const PrefStore::Slot slot = store.SlotFor(kLastSeenKey);
  // Read with two defaults: a value stored under the key comes back from both.
  const int32_t a = store.GetInt(slot, 0), b = store.GetInt(slot, 1);
  if (a != b) {
    const float x = store.GetFloat(slot, 0.0f), y = store.GetFloat(slot, 1.0f);
    if (x == y || (std::isnan(x) && std::isnan(y))) Refuse(world, "the moment the game was last seen is not a number");
    return;
  }
  const double seen = static_cast<double>(static_cast<uint32_t>(a));
  const double now = world.GetClock().EpochSeconds();
  if (seen > now) {
    Refuse(world, "the clock is " + DurationText(seen - now) + " behind the moment the game was last seen");
  } else if (now - seen > kOldestSeconds) {
    Refuse(world, "the game was last seen more than ten years ago");
  } else if (now - seen >= 1) {
    // Below a second lies within the moment's precision: that was play.
    pending_ = now - seen;
  }
}

const Report& Keeper::Credit(World& world, const Settings& settings) {
  Report r;
  r.awaySeconds = pending_;
  r.capSeconds = settings.awayCap;
  r.capped = pending_ > static_cast<double>(settings.awayCap);
  r.creditedSeconds = std::min(pending_, static_cast<double>(settings.awayCap));
  pending_ = 0;
  // The frames the fast-forward runs as the game's own would tell their
  // events; the statistics take the whole credit in one call instead.
  GameEventListener* const listener = std::exchange(world.State().events, nullptr);
  r.tally = FastForward(world, static_cast<uint64_t>(std::floor(r.creditedSeconds * kFramesPerSecond)));
  world.State().events = listener;
  TellStatistics(world, r);
  // The save component writes the values at the start of each frame; what the
  // credit brought goes into the save now, so that a quit before the next
  // frame keeps it.
  for (Object* o : world.Objects())
    if (SaveScript* save = o->GetComponent<SaveScript>()) {
      save->Tick();
      break;
    }
  r.lines = ReportLines(r, world.DecimalSeparator());
  last_ = std::move(r);
  haveLast_ = true;
  if (last_.awaySeconds >= kDialogSeconds)
    if (AwayDialog* dialog = FindAwayDialog(world)) dialog->Show(last_.lines);
  return last_;
}

const Report* Keeper::AfterStep(World& world, const Settings& settings, bool paused) {
  if (!settings.away || hidden_ || paused || !OnMiningScreen(world)) return nullptr;
  const Report* made = pending_ > 0 ? &Credit(world, settings) : nullptr;
  Keep(world, world.GetClock().EpochSeconds());
  return made;
}

void Keeper::Hide(World& world, const Settings& settings) {
  if (hidden_) return;
  hidden_ = true;
  hiddenAt_ = world.GetClock().EpochSeconds();
  if (settings.away) Keep(world, hiddenAt_ - pending_);
}

void Keeper::Show(World& world, const Settings& settings, bool counts) {
  if (!hidden_) return;
  hidden_ = false;
  if (!settings.away || !counts) return;
  haveLast_ = false;
  const double gone = world.GetClock().EpochSeconds() - hiddenAt_;
  if (gone < 0) {
    Refuse(world, "the clock went back " + DurationText(-gone) + " while the game was hidden");
    return;
  }
  pending_ += gone;
}

void Keeper::End(World& world, const Settings& settings) {
  if (!settings.away) return;
  Keep(world, (hidden_ ? hiddenAt_ : world.GetClock().EpochSeconds()) - pending_);
}

void Keeper::Replaced(World& world, const Settings& settings) {
  pending_ = 0;
  haveLast_ = false;
  if (settings.away) Keep(world, world.GetClock().EpochSeconds());
}

void Keeper::SettingChanged(World& world, const Settings& before, const Settings& now) {
  if (before.away == now.away) return;
  pending_ = 0;
  if (now.away) Keep(world, world.GetClock().EpochSeconds());
}

}  // namespace quarry::away
