// What the renderer keeps of scenes left behind: a background goes with the
// next scene's first whole frame, though every frame after it draws only
// the boxes that changed (and so says nothing of what is no longer drawn).
#include <gtest/gtest.h>

#include <string>

#include "app/host.h"
#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

class TextureMemoryTest : public SdlTest {};

TEST_F(TextureMemoryTest, TheLastScenesBackgroundGoesWithTheNextScenesFirstWholeFrame) {
  ASSERT_TRUE(renderer_->DrawsChangesOnly());
  constexpr size_t kBackground = size_t{540} * 960 * 4;
  Host host;
  FrontServices services;
  host.Start(services);
  auto run = [&](const std::string& line) {
    std::string out, error;
    EXPECT_TRUE(host.Execute(line, out, error)) << line << ": " << error;
  };
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      host.Step(1.0f / 60.0f);
      renderer_->Prepare(host.Shown());
      renderer_->Render();
      renderer_->Present();
    }
  };
  play(3);
  EXPECT_GE(renderer_->Sprites().ScaledBytes(), kBackground) << "the start menu's background";
  run("load Game");
  run("set AutoClicker.PerS 5");
  play(300);
  const size_t kept = renderer_->Sprites().ScaledBytes();
  EXPECT_GE(kept, kBackground) << "the mining screen's background";
  EXPECT_LT(kept, 2 * kBackground) << "the start menu's background is still kept";
}

}  // namespace
}  // namespace quarry::desktop
