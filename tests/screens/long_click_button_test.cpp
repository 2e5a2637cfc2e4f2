// Press-and-hold timing: details show only once a press lasts strictly
// longer than HowLongPress, stay while held and linger 2 seconds after.
#include "screens/long_click_button.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/world.h"
#include "state/game_state.h"

namespace quarry {
namespace {

struct HoldCase {
  const char* name;
  int heldFrames;          // frames of 0.25 s with the pointer down
  const char* whileHeld;   // per frame: '#' details shown, '.' hidden
  const char* afterwards;  // the frames after the pointer comes up
};
// A case reads as its name in test listings.
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class LongClickTiming : public testing::TestWithParam<HoldCase> {
 protected:
  LongClickTiming() : world(Services{}) {
    world.SetState(&state);
    Object* button = world.CreateObject("UpgradeButton");
    details = world.CreateObject("Details", button);
    details->SetActive(false);
    hold = &button->AddComponent<LongClickButton>();
    hold->HowLongPress = 0.5f;
    hold->Details = details;
    world.Frame(0.25f);
  }

  std::string Run(int frames) {
    std::string seen;
    for (int i = 0; i < frames; ++i) {
      world.Frame(0.25f);
      seen += details->ActiveSelf() ? '#' : '.';
    }
    return seen;
  }

  GameState state;
  World world;
  Object* details = nullptr;
  LongClickButton* hold = nullptr;
};

TEST_P(LongClickTiming, DetailsFollowThePress) {
  const HoldCase& c = GetParam();
  world.QueuePointer(&hold->GetObject(), true);
  EXPECT_EQ(Run(c.heldFrames), c.whileHeld);
  world.QueuePointer(&hold->GetObject(), false);
  EXPECT_EQ(Run(10), c.afterwards);
}

// 0.25 s steps add up exactly, so the "exactly HowLongPress" case is exact.
INSTANTIATE_TEST_SUITE_P(Screens, LongClickTiming,
                         testing::Values(HoldCase{"Shorter", 1, ".", ".........."},
                                         HoldCase{"Exactly", 2, "..", ".........."},
                                         HoldCase{"Longer", 3, "..#", "########.."},
                                         HoldCase{"HeldLong", 6, "..####", "########.."}),
                         [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(LongClickTiming, ShortPressDuringTheLingerNeitherCutsNorRenewsIt) {
  world.QueuePointer(&hold->GetObject(), true);
  Run(3);
  world.QueuePointer(&hold->GetObject(), false);
  EXPECT_EQ(Run(3), "###");
  world.QueuePointer(&hold->GetObject(), true);
  EXPECT_EQ(Run(1), "#");
  world.QueuePointer(&hold->GetObject(), false);
  EXPECT_EQ(Run(6), "####..");
}

}  // namespace
}  // namespace quarry
