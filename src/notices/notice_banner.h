// The notice banner: the newest notice on the board, shown at the top of the
// screen for a few seconds (a warning longer), or until it is tapped, with
// its picture when it has one (a toast's trophy). It reads the board and
// writes nothing the game reads.
#pragma once

#include <cstdint>

#include "platform/notices.h"
#include "state/game_script.h"

namespace quarry {

class NoticeBanner : public GameScript {
  QUARRY_COMPONENT(NoticeBanner)
 public:
  static constexpr float kInfoSeconds = 4;
  static constexpr float kWarningSeconds = 8;

  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  // A tap on the banner puts it away.
  void Dismiss();

  ObjectRef Banner;  // shown while a notice is up
  ObjectRef Label;   // the notice's text
  ObjectRef Mark;    // the warning sign, shown for warnings only
  ObjectRef Icon;    // the notice's own picture (a toast's), where it has one

 private:
  void Show(const Notice& notice, float seconds);

  uint64_t shown_ = 0;
  float left_ = 0;
};

}  // namespace quarry
