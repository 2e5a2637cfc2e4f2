// The counter toward the boss and the lost boss's notice.
#include "notices/boss_counter.h"

#include "format/number_format.h"

namespace quarry {

void BossCounter::Tick() {
  const auto& sp = S().Spawner;
  if (!written_ || sp.KillCount != kills_ || sp.NeedKill != need_) {
    written_ = true;
    kills_ = sp.KillCount;
    need_ = sp.NeedKill;
    NumberText text = FormatInt(kills_);
    text.Append(" / ");
    text.Append(FormatInt(need_));
    SetLabel(Counter, text);
  }

  // A beaten boss ends the boss fight; one whose time ran out goes while the
  // fight stays on, waiting for the call button.
  const bool stands = W().FindWithTag(tags::Boss) != nullptr;
  if (bossStood_ && !stands && sp.BossMode && sp.Bosstimer < 0.0f) {
    SetActive(TimesUp, true);
    timesUpLeft_ = kTimesUpSeconds;
  } else if (timesUpLeft_ > 0) {
    timesUpLeft_ -= DeltaTime();
    if (timesUpLeft_ <= 0 || stands) {
      timesUpLeft_ = 0;
      SetActive(TimesUp, false);
    }
  }
  bossStood_ = stands;
}

}  // namespace quarry
