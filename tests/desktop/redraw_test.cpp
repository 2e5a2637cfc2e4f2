// The play loop draws only what changed: a menu left alone presents no frame
// for seconds, while the game steps on at its pace, and a press shows in the
// very next frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "desktop/app.h"

namespace quarry::desktop {
namespace {

namespace fs = std::filesystem;

// Time passes only when the loop waits, and at once.
class FakeLoopClock : public LoopClock {
 public:
  double Now() override { return now_; }
  void WaitUntil(double seconds) override {
    const double from = now_;
    if (seconds > now_) now_ = seconds;
    if (passing) passing(from, now_);
  }
  std::function<void(double from, double to)> passing;

 private:
  double now_ = 0;
};

TEST(RedrawTest, AStillMenuPresentsNothingForSecondsAndAPressShowsInTheNextFrame) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = fs::temp_directory_path() / ("quarry-redraw-" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  {
    App app(Options{});
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    FakeLoopClock clock;
    app.SetLoopClock(&clock);
    constexpr double kFrame = 1.0 / 60.0, kPressAt = 4.0;
    uint64_t presentedAtHalfSecond = 0, presentedAtPress = 0, stepsAtPress = 0;
    double pressedAt = -1, shownAt = -1, lastTime = 0;
    int waits = 0;
    clock.passing = [&](double from, double to) {
      ++waits;
      lastTime = to;
      if (from < 0.5 && to >= 0.5) presentedAtHalfSecond = app.Presented();
      if (pressedAt >= 0 && shownAt < 0 && app.Presented() > presentedAtPress) shownAt = from;
      if (from < kPressAt && to >= kPressAt) {
        // A press on Play, in the middle of the window: the button sinks.
        presentedAtPress = app.Presented();
        stepsAtPress = app.Steps();
        pressedAt = to;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 270;
        e.button.y = 480;
        SDL_PushEvent(&e);
      }
      if (to >= kPressAt + 0.5) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_GE(presentedAtHalfSecond, 1u) << "the menu is shown at once";
    EXPECT_EQ(presentedAtPress, presentedAtHalfSecond) << "frames presented while nothing changed";
    // A still picture's steps run in batches of up to fifteen, due at the
    // batch's last step: the count may be a batch behind the clock, never ahead.
    EXPECT_LE(static_cast<double>(stepsAtPress), kPressAt / kFrame + 1) << "the game logic ran ahead";
    EXPECT_GE(static_cast<double>(stepsAtPress), kPressAt / kFrame - 15) << "the game logic kept its pace meanwhile";
    EXPECT_LT(waits, static_cast<int>(kPressAt / kFrame)) << "it woke for every step of a still picture";
    ASSERT_GE(shownAt, 0) << "the press never showed";
    EXPECT_LE(shownAt - pressedAt, kFrame + 1e-9) << "the press showed later than the next frame";
    EXPECT_GE(lastTime, kPressAt + 0.5);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quarry::desktop
