// The How to play page: its words, and showing and hiding it.
#include "settings/how_to_play.h"

namespace quarry {
namespace {

constexpr HelpSection kSections[] = {
    {"Tap",
     "Tap the block in the middle to hit it. When its hit points reach zero it breaks and leaves wood, "
     "bricks or steel."},
    {"Sell", "Sell turns everything you have mined into money."},
    {"Shop",
     "The Shop has a stronger pickaxe, an auto-clicker that hits every second by itself, and bonuses on "
     "selling and on what blocks leave. Its Buy button sets how many levels one press buys: 1, 10 or 100."},
    {"The boss",
     "After ten blocks a boss comes with 20 seconds on the clock. Beat it in time to reach the next "
     "level, where blocks are tougher and worth more. Missed it? Call the boss brings it back."},
    {"Rebuild and perks",
     "From level 30 a rebuild starts the run again and gives rebuild points. Points buy perks "
     "that stay for good: more damage, weaker bosses, fewer blocks before a boss and more."},
    {"Skins and the bonus video",
     "Every beaten boss gives an ad point, and points unlock pickaxe skins. Watch a "
     "video to the end for one more point and extra damage for a few minutes."},
    {"Keys",
     "Space or Enter taps, S sells, 1 to 6 press the buttons at the bottom, and Escape closes panels and "
     "goes back."},
};

}  // namespace

std::span<const HelpSection> HowToPlaySections() { return kSections; }

void HowToPlay::Open() {
  if (GetObject().ActiveSelf()) return;
  flagBefore_ = S().Open.LoadUI;
  GetObject().SetActive(true);
  S().Open.LoadUI = true;
}

void HowToPlay::Close() {
  GetObject().SetActive(false);
  S().Open.LoadUI = flagBefore_;
}

void HowToPlay::Tick() {
  // The back key closes every panel; the navigation's own step clears the
  // flag in the same press.
  if (W().KeyWentDown(Key::Back)) GetObject().SetActive(false);
}

}  // namespace quarry
