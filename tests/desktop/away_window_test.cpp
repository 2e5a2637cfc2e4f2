// A minimised window is time away: the window's own events tell the host,
// and on return the report lies over the mining screen and takes the press.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/app.h"
#include "desktop/scripted_app.h"
#include "scenes/game.h"

namespace quarry::desktop {
namespace {

void WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

TEST(AwayWindowTest, AMinimisedWindowsTimeIsCreditedWhenItIsRestored) {
  App app(ScriptedOffscreenOptions());
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  Host& host = app.GetHost();
  std::string out;
  ASSERT_TRUE(host.RunLines("pref Wiped int 1\npref PerS float 300\nsetting away on\nload Game\nframes 2", out, error))
      << error;

  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  app.RunFrames(1, 1.0f / 60.0f);
  EXPECT_TRUE(host.AwayKeeper().Hidden());
  host.fixedClock.Advance(2 * 3600);
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  app.RunFrames(1, 1.0f / 60.0f);
  EXPECT_FALSE(host.AwayKeeper().Hidden());
  const away::Report* report = host.AwayKeeper().Last();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->tally.frames, 2u * 3600 * 60);

  // Drawn over everything: the middle of the window is the report's.
  World& world = app.GetGame().GetWorld();
  app.Frame(1.0f / 60.0f);
  const Object* hit = app.GetRenderer().HitTest(world, 270, 700);
  ASSERT_NE(hit, nullptr);
  const Object* root = hit;
  while (root->Parent() && root->Name() != "AwayReport") root = root->Parent();
  EXPECT_EQ(root->Name(), "AwayReport") << "the press goes to " << hit->Name();
}

}  // namespace
}  // namespace quarry::desktop
