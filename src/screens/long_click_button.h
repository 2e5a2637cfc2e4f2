// Press and hold: shows a details object once a press lasts longer than
// HowLongPress, and keeps it for 2 seconds after that press ends.
#pragma once

#include "state/game_script.h"

namespace quarry {

class LongClickButton : public GameScript {
  QUARRY_COMPONENT(LongClickButton)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;
  void OnPointerDown() override { buttonPressed = true; }
  void OnPointerUp() override { buttonPressed = false; }

  bool buttonPressed = false;  // a pointer is down on the control
  float HowLongPress = 0;      // seconds of holding after which the details show
  float timer = 0;             // seconds the current press has lasted
  ObjectRef Details;           // the object shown on a long press
  // Seconds the details stay after a long press ends. Only its sign
  // matters; it keeps falling while nothing sets it.
  float Wait = 0;
};

}  // namespace quarry
