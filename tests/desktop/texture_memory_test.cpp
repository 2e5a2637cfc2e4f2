// What the renderer keeps of scenes left behind: a background goes once the
// next scene's is asked for, though every frame after it draws only the
// boxes that changed (and so says nothing of what is no longer drawn).
// And what it keeps of sprites painted ahead: only those not drawn yet.
#include <gtest/gtest.h>

#include <string>

#include "app/host.h"
#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

class TextureMemoryTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    host_.Start(services_);
  }
  void Run(const std::string& line) {
    std::string out, error;
    EXPECT_TRUE(host_.Execute(line, out, error)) << line << ": " << error;
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      host_.Step(1.0f / 60.0f);
      renderer_->Prepare(host_.Shown());
      renderer_->Render();
      renderer_->Present();
    }
  }
  Host host_;
  FrontServices services_;
};

TEST_F(TextureMemoryTest, TheLastScenesBackgroundGoesWhenTheNextScenesIsAskedFor) {
  ASSERT_TRUE(renderer_->DrawsChangesOnly());
  constexpr size_t kBackground = size_t{540} * 960 * 4;
  Play(3);
  EXPECT_GE(renderer_->Sprites().ScaledBytes(), kBackground) << "the start menu's background";
  Run("load Game");
  Run("set AutoClicker.PerS 5");
  host_.Step(1.0f / 60.0f);
  renderer_->Prepare(host_.Shown());
  EXPECT_LT(renderer_->Sprites().ScaledBytes(), kBackground)
      << "the start menu's background goes before the mining screen's is painted, not after";
  renderer_->Render();
  renderer_->Present();
  Play(300);
  const size_t kept = renderer_->Sprites().ScaledBytes();
  EXPECT_GE(kept, kBackground) << "the mining screen's background";
  EXPECT_LT(kept, 2 * kBackground) << "the start menu's background is still kept";
  // Back to the start menu, whose background went: painted again on the
  // workers at the size it is drawn (its painting is larger), not at its
  // own size.
  Run("load Menu");
  host_.Step(1.0f / 60.0f);
  renderer_->Prepare(host_.Shown());
  EXPECT_EQ(renderer_->Workshop().HeldBytes(), kBackground);
  EXPECT_LT(renderer_->Sprites().ScaledBytes(), kBackground);
  renderer_->Render();
  EXPECT_GE(renderer_->Sprites().ScaledBytes(), kBackground);
  EXPECT_EQ(renderer_->Workshop().HeldBytes(), 0u);
}

// The desktop asks for the mining screen's sprites ahead each time it plays
// on (a script's every `play`): those already drawn are not painted again
// and held for a draw that never asks for them.
TEST_F(TextureMemoryTest, OnlySpritesNotDrawnYetArePaintedAheadAndHeld) {
  Play(2);
  Run("load Game");
  Play(3);
  const size_t held = renderer_->Workshop().HeldBytes();
  renderer_->PaintAhead({"boss", "coin", "icon_shop"});
  EXPECT_EQ(renderer_->Workshop().HeldBytes(), held) << "drawn on the mining screen already";
  // The skins page's locked chest is not on the mining screen.
  renderer_->PaintAhead({"chest_locked"});
  EXPECT_EQ(renderer_->Workshop().HeldBytes(), held + size_t{256} * 256 * 4) << "not drawn yet";
  renderer_->PaintAhead({"chest_locked"});
  EXPECT_EQ(renderer_->Workshop().HeldBytes(), held + size_t{256} * 256 * 4) << "asked for twice";
}

}  // namespace
}  // namespace quarry::desktop
