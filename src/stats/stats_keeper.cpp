// Counting the game's events, following the level and the time, and keeping
// the figures in the store.
#include "stats/stats_keeper.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "platform/bits.h"
#include "platform/float_text.h"

namespace quarry {
namespace {

constexpr std::string_view kBlockKeys[kBlockKinds] = {"wood", "brick", "steel"};
// In the order of Priced.
constexpr std::string_view kUpgradeKeys[kUpgradeKinds] = {"autoclicker", "sell-bonus", "yield-bonus", "pickaxe"};

// A stored figure's value as the store keeps it: 32 bits.
template <class Entry>
uint32_t Bits(const Entry& e) {
  return e.i ? static_cast<uint32_t>(*e.i) : FloatBits(*e.f);
}

template <class F>
void OnBothSpans(StatFigures& f, F&& fn) {
  fn(f.life);
  fn(f.run);
}

}  // namespace

void VisitStatKeys(StatFigures& f, const std::function<void(std::string_view, StatKeyGroup, int32_t*, float*)>& visit) {
  // Every key is made in one buffer, so a visit allocates once.
  std::string key;
  key.reserve(48);
  const auto name = [&key](std::initializer_list<std::string_view> parts) -> std::string_view {
    key.clear();
    for (const std::string_view part : parts) key.append(part);
    return key;
  };
  const auto count = [&](std::initializer_list<std::string_view> parts, int32_t& v,
                         StatKeyGroup group = StatKeyGroup::Counts) { visit(name(parts), group, &v, nullptr); };
  const auto amount = [&](std::initializer_list<std::string_view> parts, float& v,
                          StatKeyGroup group = StatKeyGroup::Counts) { visit(name(parts), group, nullptr, &v); };
  for (const auto& [prefix, span] : {std::pair{"stats.", &f.life}, std::pair{"stats.run.", &f.run}}) {
    const std::string_view p = prefix;
    count({p, "taps"}, span->taps);
    count({p, "bonus-hits"}, span->bonusHits);
    count({p, "bosses-beaten"}, span->bossesBeaten);
    count({p, "bosses-lost"}, span->bossesLost);
    count({p, "best-level"}, span->bestLevel);
    count({p, "sales"}, span->sales);
    count({p, "videos"}, span->videos);
    amount({p, "tap-damage"}, span->tapDamage.value);
    amount({p, "bonus-damage"}, span->bonusDamage.value);
    amount({p, "idle-damage"}, span->idleDamage.value);
    amount({p, "money-earned"}, span->moneyEarned.value);
    for (size_t k = 0; k < kBlockKinds; ++k) {
      count({p, "blocks.", kBlockKeys[k]}, span->blocks[k]);
      amount({p, "mined.", kBlockKeys[k]}, span->mined[k].value);
    }
    for (size_t k = 0; k < kUpgradeKinds; ++k) {
      count({p, "bought.", kUpgradeKeys[k]}, span->purchases[k]);
      amount({p, "spent.", kUpgradeKeys[k]}, span->spent[k].value);
    }
    count({p, "played"}, span->played.seconds, StatKeyGroup::Clock);
    amount({p, "played.part"}, span->played.part, StatKeyGroup::Clock);
    // Away time comes in one credit, with counts.
    count({p, "away"}, span->away.seconds);
    amount({p, "away.part"}, span->away.part);
  }
  count({"stats.rebuilds"}, f.rebuilds);
  count({"stats.rebuild-points"}, f.rebuildPoints);
  count({"stats.past"}, f.pastCount, StatKeyGroup::History);
  char digits[12];
  const auto index = [&digits](size_t i) {
    return std::string_view(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, i).ptr - digits));
  };
  for (size_t i = 0; i < StatFigures::kPastRuns; ++i) {
    count({"stats.past.", index(i), ".level"}, f.past[i].level, StatKeyGroup::History);
    amount({"stats.past.", index(i), ".seconds"}, f.past[i].seconds, StatKeyGroup::History);
    count({"stats.past.", index(i), ".points"}, f.past[i].points, StatKeyGroup::History);
  }
  count({"stats.levels"}, f.levelCount, StatKeyGroup::History);
  for (size_t i = 0; i < StatFigures::kLevelPoints; ++i) {
    amount({"stats.levels.", index(i), ".seconds"}, f.levels[i].seconds, StatKeyGroup::History);
    count({"stats.levels.", index(i), ".level"}, f.levels[i].level, StatKeyGroup::History);
  }
}

namespace {

struct KeyTable {
  std::vector<std::string> names;
  std::vector<uint16_t> byName;  // places in names, sorted by name
};

const KeyTable& Keys() {
  static const KeyTable table = [] {
    KeyTable t;
    StatFigures scratch;
    VisitStatKeys(scratch, [&](std::string_view key, StatKeyGroup, int32_t*, float*) { t.names.emplace_back(key); });
    for (size_t i = 0; i < t.names.size(); ++i) t.byName.push_back(static_cast<uint16_t>(i));
    std::sort(t.byName.begin(), t.byName.end(), [&](uint16_t a, uint16_t b) { return t.names[a] < t.names[b]; });
    return t;
  }();
  return table;
}

}  // namespace

const std::vector<std::string>& StatKeyNames() { return Keys().names; }

int FindStatKey(std::string_view key) {
  const KeyTable& t = Keys();
  const auto at = std::lower_bound(t.byName.begin(), t.byName.end(), key,
                                   [&](uint16_t i, std::string_view k) { return t.names[i] < k; });
  return at != t.byName.end() && t.names[*at] == key ? *at : -1;
}

StatsKeeper::StatsKeeper(GameState& state, World& world) : s_(state), w_(world) {
  entries_.reserve(StatKeyNames().size());
  VisitStatKeys(s_.stats, [&](std::string_view, StatKeyGroup group, int32_t* i, float* f) {
    groups_[static_cast<size_t>(group)].push_back(static_cast<uint16_t>(entries_.size()));
    entries_.push_back({Entry::kNoSlot, i, f, 0});
  });
  Load();
  sceneOfFrame_ = w_.SceneIndex();
  s_.events = this;
}

StatsKeeper::~StatsKeeper() {
  // Events after the last frame; the time is written with every frame.
  if (countsDirty_) Write(StatKeyGroup::Counts);
  if (historyDirty_) Write(StatKeyGroup::History);
  if (s_.events == this) s_.events = nullptr;
}

void StatsKeeper::Load() {
  // Only the keys the store holds are looked up: the figures of a new game
  // cost the store nothing until they count something.
  PrefStore& store = w_.Prefs();
  std::vector<std::pair<int, PrefValue>> found;
  store.ForEach([&found](std::string_view key, PrefValue value) {
    if (!key.starts_with("stats.")) return;
    if (const int i = FindStatKey(key); i >= 0) found.emplace_back(i, value);
  });
  std::vector<std::string_view> declared;
  for (const auto& [i, value] : found) {
    Entry& e = entries_[static_cast<size_t>(i)];
    const std::string& key = StatKeyNames()[static_cast<size_t>(i)];
    e.slot = store.SlotFor(key);
    // A value of the other kind reads as 0, as the store's own reads do.
    if (e.i && value.kind == PrefKind::Int) *e.i = value.AsInt();
    if (e.f && value.kind == PrefKind::Float) *e.f = value.AsFloat();
    e.stored = Bits(e);
    declared.push_back(key);
  }
  // Declared like the game's own keys, so that those read from a damaged
  // save stay in the next one.
  store.DeclareKeys(declared);
  Repair();
}

void StatsKeeper::Repair() {
  StatFigures& f = s_.stats;
  const auto warn = [this](std::string_view key, const std::string& held, const std::string& now) {
    Changed(true);
    w_.GetLog().Warning("the save's " + std::string(key) + " held " + held +
                        ", which the statistics cannot use; it is set to " + now);
  };
  const auto countIn = [&](std::string_view key, int32_t& count, int32_t most) {
    if (count >= 0 && count <= most) return;
    const int32_t was = count;
    count = std::clamp(count, 0, most);
    warn(key, std::to_string(was), std::to_string(count));
  };
  countIn("stats.past", f.pastCount, StatFigures::kPastRuns);
  countIn("stats.levels", f.levelCount, StatFigures::kLevelPoints);
  const auto partIn = [&](std::string_view key, StatClock& clock) {
    if (clock.part >= 0.0f && clock.part < 1.0f) return;
    warn(key, FloatText(clock.part), "0");
    clock.part = 0;
  };
  partIn("stats.played.part", f.life.played);
  partIn("stats.away.part", f.life.away);
  partIn("stats.run.played.part", f.run.played);
  partIn("stats.run.away.part", f.run.away);
}

void StatsKeeper::Write(StatKeyGroup group) {
  // Only what changed is written: a figure that is 0 and was never stored
  // (it reads as 0) stays out of the store, so a save holds only the
  // figures that have counted something.
  PrefStore& store = w_.Prefs();
  for (const uint16_t i : groups_[static_cast<size_t>(group)]) {
    Entry& e = entries_[i];
    const uint32_t now = Bits(e);
    if (now == e.stored) continue;
    e.stored = now;
    if (e.slot == Entry::kNoSlot) e.slot = store.SlotFor(StatKeyNames()[i]);
    if (e.i)
      store.SetInt(e.slot, *e.i);
    else
      store.SetFloat(e.slot, *e.f);
  }
  if (group == StatKeyGroup::Counts) countsDirty_ = false;
  if (group == StatKeyGroup::History) historyDirty_ = false;
}

void StatsKeeper::Frame() {
  // Counted as the game's own play time is: only a frame the mining screen
  // ticked in, so its first frame after a load counts on neither clock.
  const bool mined = sceneOfFrame_ == kGameScene && w_.SceneIndex() == kGameScene;
  sceneOfFrame_ = w_.SceneIndex();
  if (mined) {
    // A new level is placed at the time the frame began, so a run's first
    // point stands at 0.
    FollowLevel();
    const float dt = w_.DeltaTime();
    s_.stats.life.played.Add(dt);
    s_.stats.run.played.Add(dt);
    Write(StatKeyGroup::Clock);
  }
  if (countsDirty_) Write(StatKeyGroup::Counts);
  if (historyDirty_) Write(StatKeyGroup::History);
}

void StatsKeeper::FollowLevel() {
  const int32_t level = s_.Spawner.LevelLvL;
  if (levelSeen_ && level == level_) return;
  levelSeen_ = true;
  level_ = level;
  StatFigures& f = s_.stats;
  if (level > f.life.bestLevel) f.life.bestLevel = level;
  if (level > f.run.bestLevel) f.run.bestLevel = level;
  // After a load the run goes on where its points end.
  if (f.levelCount == 0 || f.levels[f.levelCount - 1].level != level) AddLevelPoint(level);
  Changed(true);
}

void StatsKeeper::AddLevelPoint(int32_t level) {
  StatFigures& f = s_.stats;
  if (f.levelCount == StatFigures::kLevelPoints) {
    // Every other point, the first one included: the line keeps the whole
    // run at half the detail.
    for (int32_t i = 0; i < StatFigures::kLevelPoints / 2; ++i) f.levels[i] = f.levels[2 * i];
    f.levelCount = StatFigures::kLevelPoints / 2;
  }
  f.levels[f.levelCount++] = {RunSeconds(f), level};
}

void StatsKeeper::Hear(GameEvent event, int32_t kind, float amount) {
  StatFigures& f = s_.stats;
  const auto kindOf = [kind](int count) { return kind >= 0 && kind < count ? kind : -1; };
  switch (event) {
    case GameEvent::Tap:
      OnBothSpans(f, [&](StatSpan& s) {
        s.taps = SaturatingAdd32(s.taps, 1);
        s.tapDamage.Add(amount);
      });
      break;
    case GameEvent::BonusHit:
      OnBothSpans(f, [&](StatSpan& s) {
        s.bonusHits = SaturatingAdd32(s.bonusHits, 1);
        s.bonusDamage.Add(amount);
      });
      break;
    case GameEvent::IdleHit:
      OnBothSpans(f, [&](StatSpan& s) { s.idleDamage.Add(amount); });
      break;
    case GameEvent::BlockBroken: {
      const int k = kindOf(kBlockKinds);
      if (k < 0) return;
      OnBothSpans(f, [&](StatSpan& s) {
        s.blocks[k] = SaturatingAdd32(s.blocks[k], 1);
        s.mined[k].Add(amount);
      });
      break;
    }
    case GameEvent::BossBeaten:
      // Beaten in the frame its clock ran out: the game counts it beaten.
      if (lostCounted_ && lostInFrame_ == w_.FrameIndex()) {
        lostCounted_ = false;
        OnBothSpans(f, [&](StatSpan& s) { s.bossesLost = SaturatingAdd32(s.bossesLost, -1); });
      }
      OnBothSpans(f, [&](StatSpan& s) { s.bossesBeaten = SaturatingAdd32(s.bossesBeaten, 1); });
      break;
    case GameEvent::BossLost:
      lostCounted_ = true;
      lostInFrame_ = w_.FrameIndex();
      OnBothSpans(f, [&](StatSpan& s) { s.bossesLost = SaturatingAdd32(s.bossesLost, 1); });
      break;
    case GameEvent::Purchase: {
      const int k = kindOf(kUpgradeKinds);
      if (k < 0) return;
      OnBothSpans(f, [&](StatSpan& s) {
        s.purchases[k] = SaturatingAdd32(s.purchases[k], 1);
        s.spent[k].Add(amount);
      });
      break;
    }
    case GameEvent::Sale:
      OnBothSpans(f, [&](StatSpan& s) {
        s.sales = SaturatingAdd32(s.sales, 1);
        s.moneyEarned.Add(amount);
      });
      break;
    case GameEvent::Rebuild: {
      // The run ends at the level it reached, before the reset lowers it.
      const int32_t reached = std::max(f.run.bestLevel, s_.Spawner.LevelLvL);
      if (f.pastCount == StatFigures::kPastRuns) {
        std::move(f.past.begin() + 1, f.past.end(), f.past.begin());
        --f.pastCount;
      }
      f.past[f.pastCount++] = {reached, RunSeconds(f), kind};
      f.rebuilds = SaturatingAdd32(f.rebuilds, 1);
      f.rebuildPoints = SaturatingAdd32(f.rebuildPoints, kind);
      f.run = StatSpan{};
      f.levelCount = 0;
      levelSeen_ = false;
      Changed(true);
      return;
    }
    case GameEvent::VideoWatched:
      OnBothSpans(f, [&](StatSpan& s) { s.videos = SaturatingAdd32(s.videos, 1); });
      break;
    case GameEvent::FullReset: {
      const uint32_t revision = f.revision;
      f = StatFigures{};
      f.revision = revision;
      levelSeen_ = false;
      lostCounted_ = false;
      Changed(true);
      return;
    }
  }
  Changed();
}

void StatsKeeper::CreditAway(const AwayCredit& credit) {
  OnBothSpans(s_.stats, [&](StatSpan& s) {
    s.away.Add(credit.seconds);
    for (int k = 0; k < kBlockKinds; ++k) {
      s.blocks[k] = SaturatingAdd32(s.blocks[k], credit.blocks[k]);
      s.mined[k].Add(credit.mined[k]);
    }
    s.bossesBeaten = SaturatingAdd32(s.bossesBeaten, credit.bossesBeaten);
    s.bossesLost = SaturatingAdd32(s.bossesLost, credit.bossesLost);
    s.idleDamage.Add(credit.idleDamage);
  });
  Changed();
}

}  // namespace quarry
