// The press-and-hold timing of LongClickButton.
#include "screens/long_click_button.h"

namespace quarry {

void LongClickButton::Reflect(Reflector& r) {
  r.Field("buttonPressed", buttonPressed);
  r.Field("HowLongPress", HowLongPress);
  r.Field("timer", timer);
  r.Field("Details", Details);
  r.Field("Wait", Wait);
}

void LongClickButton::Tick() {
  Wait -= DeltaTime();
  if (buttonPressed) {
    timer += DeltaTime();
  } else {
    // On the first tick after release, timer still holds the finished press's length, so it is
    // tested before the reset. Later ticks see 0 and let Wait run down.
    if (timer > HowLongPress) Wait = 2.0f;
    timer = 0;
  }
  SetActive(Details, timer > HowLongPress || Wait > 0);
}

}  // namespace quarry
