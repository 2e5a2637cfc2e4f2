// The bonus video: its service's states on a hand-moved clock, and one video
// watched to the end through the real overlay of the game run offscreen.
#include "app/bonus_video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "desktop/app.h"
#include "desktop/options.h"
#include "scenes/game.h"

namespace quarry::desktop {
namespace {

using Phase = BonusVideoService::Phase;

// Drives the bonus video at two levels: the service alone, on a clock the test moves by adding
// seconds to a number, and then the whole game, with clicks pushed through SDL's event queue. In
// the service tests a show goes from loading to playing, may stop at a question, and its outcome
// is read from the callback after a Poll. In the overlay tests time passes through the count and
// length of the frames run, and calling Start again replaces the whole app. The last test covers
// the command line options that choose the mode and load time.
class BonusVideoTest : public ::testing::Test {
 protected:
  // The clock callback reads the fixture's now_ at the time of the call, so several services made
  // in one test share one clock. The checks below count on these 3 and 15 seconds.
  BonusVideoService Make(BonusVideoService::Mode mode = BonusVideoService::Mode::On) {
    BonusVideoService::Settings settings;
    settings.mode = mode;
    settings.loadSeconds = 3;
    settings.videoSeconds = 15;
    return BonusVideoService(settings, [this] { return now_; });
  }
  // Shows a video whose results land in results_.
  bool Show(BonusVideoService& s, std::string_view placement = BonusVideoService::kPlacement) {
    // The return value says whether the show was accepted, not how it ended: a show can return
    // true and still report Failed.
    return s.Show(placement, [this](AdResult r) { results_.push_back(r); });
  }

  // In seconds. As it starts at 100, a load measured from zero instead of from Initialize would
  // look finished at the first check.
  double now_ = 100;
  std::vector<AdResult> results_;
};

TEST_F(BonusVideoTest, ReadyAfterTheLoadAndAFinishedVideoReportsOnceThenLoadsAgain) {
  BonusVideoService s = Make();
  EXPECT_TRUE(s.IsSupported());
  EXPECT_FALSE(s.IsReady(BonusVideoService::kPlacement)) << "ready before it was initialised";
  s.Initialize("1234567", false);
  EXPECT_EQ(s.GameId(), "1234567");
  now_ += 2.9;
  EXPECT_FALSE(s.IsReady(BonusVideoService::kPlacement));
  now_ += 0.1;
  // Initialising again does not start the load over.
  s.Initialize("1234567", false);
  // The clock stands at 103, three seconds after the first Initialize. Had the second one
  // restarted the load, the video would be ready at 106.
  EXPECT_TRUE(s.IsReady(BonusVideoService::kPlacement));
  EXPECT_FALSE(s.IsReady("banner")) << "a placement the service does not have";
  // The default placement stays unready while kPlacement is ready, so a caller has to name the
  // placement.
  EXPECT_FALSE(s.IsReadyDefault());
  EXPECT_FALSE(Show(s, "banner"));

  ASSERT_TRUE(Show(s));
  EXPECT_EQ(s.GetPhase(), Phase::Playing);
  EXPECT_FALSE(s.IsReady(BonusVideoService::kPlacement));
  EXPECT_FALSE(Show(s)) << "a second show while one plays";
  // Exactly the video's length: the boundary itself counts as watched.
  now_ += 15;
  EXPECT_TRUE(s.Watched());
  EXPECT_EQ(s.Played(), 15.0f);
  s.Poll();
  EXPECT_TRUE(results_.empty()) << "a result before the video was closed";
  s.Close();
  EXPECT_FALSE(s.Showing());
  // The second Poll would show a result delivered twice, since the comparison below takes exactly
  // one entry.
  s.Poll();
  s.Poll();
  EXPECT_EQ(results_, std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(s.IsReady(BonusVideoService::kPlacement));
  // The next load counts from the end of the show: closed at 118, ready at 121.
  now_ += 3;
  EXPECT_TRUE(s.IsReady(BonusVideoService::kPlacement));
}

TEST_F(BonusVideoTest, AnEarlyCloseAsksPausesAndEndsSkippedOnlyWhenConfirmed) {
  BonusVideoService s = Make();
  s.Initialize("1234567", false);
  now_ += 3;
  ASSERT_TRUE(Show(s));
  now_ += 5;
  s.Close();
  EXPECT_EQ(s.GetPhase(), Phase::Asking);
  // Sixty seconds exceed the whole video, so a clock still running behind the question would also
  // make Watched true.
  now_ += 60;
  EXPECT_EQ(s.Played(), 5.0f) << "the video played on behind the question";
  EXPECT_FALSE(s.Watched());
  s.KeepWatching();
  EXPECT_EQ(s.GetPhase(), Phase::Playing);
  now_ += 4;
  // 5 seconds before the question and 4 after it; the 60 in between do not count.
  EXPECT_EQ(s.Played(), 9.0f);
  s.Close();
  s.Leave();
  s.Poll();
  EXPECT_EQ(results_, std::vector<AdResult>{AdResult::Skipped});
  EXPECT_EQ(s.GetPhase(), Phase::Loading);
}

TEST_F(BonusVideoTest, FailsWhileTheWindowIsHiddenOrInFailModeAndIsUnsupportedWhenOff) {
  BonusVideoService s = Make();
  s.Initialize("1234567", false);
  now_ += 3;
  s.SetCanShow(false);
  // The show is accepted although nothing opens, so the failure reaches the caller through the
  // callback.
  ASSERT_TRUE(Show(s));
  EXPECT_FALSE(s.Showing());
  s.Poll();
  EXPECT_EQ(results_, std::vector<AdResult>{AdResult::Failed});

  BonusVideoService failing = Make(BonusVideoService::Mode::Fail);
  failing.Initialize("1234567", false);
  // Fail mode loads like a normal video and fails only when shown.
  now_ += 3;
  EXPECT_TRUE(failing.IsReady(BonusVideoService::kPlacement));
  ASSERT_TRUE(Show(failing));
  failing.Poll();
  EXPECT_EQ(results_.back(), AdResult::Failed);
  // The first entry is the earlier service's failure, so the size is what proves that this one
  // reported too.
  EXPECT_EQ(results_.size(), 2u);

  BonusVideoService off = Make(BonusVideoService::Mode::Off);
  off.Initialize("1234567", false);
  // Far beyond the 3 second load, so the service is not merely still loading.
  now_ += 60;
  EXPECT_FALSE(off.IsSupported());
  EXPECT_FALSE(off.IsReady(BonusVideoService::kPlacement));
  EXPECT_FALSE(Show(off));
}

TEST_F(BonusVideoTest, AnAbandonedShowReportsNothing) {
  BonusVideoService s = Make();
  s.Initialize("1234567", false);
  now_ += 3;
  ASSERT_TRUE(Show(s));
  // Abandon ends the show without a result, where Leave reports Skipped; both lead to a new load.
  s.Abandon();
  EXPECT_FALSE(s.Showing());
  s.Poll();
  EXPECT_TRUE(results_.empty());
  now_ += 3;
  EXPECT_TRUE(s.IsReady(BonusVideoService::kPlacement));
}

// The game run offscreen with its own bonus video: the player clicks the
// video button, watches to the end under the overlay while the game waits,
// closes the video and gets the reward.
class VideoOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { Start("on"); }
  // References got from VideoButton, InOverlay or S belong to the current app and dangle once this
  // runs again.
  void Start(const char* ads) {
    // The last argument 0 keeps a value already set in the environment. The variables must be in
    // place before the app initialises SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    Options o;
    o.scriptPath = "unused";  // an in-memory store and a recorded log; Run is never called
    o.ads = ads;
    o.adLoadSeconds = 1;
    // Destroys the old app before the new one is built; assignment alone would have both alive at
    // once, sharing SDL's process-wide state.
    app_.reset();
    app_ = std::make_unique<App>(o);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
    app_->GetGame().GetWorld().LoadScene(kGameScene);
    // Ten frames are a sixth of a second, short of the one second load, so a test starts with no
    // video ready.
    app_->RunFrames(10, 1.0f / 60.0f);
  }
  Button& VideoButton() { return *app_->GetGame().GetWorld().FindByName("VideoButton")->GetComponent<Button>(); }

  // A press and release on an object, as SDL delivers them to the 540 x 960 window.
  static void Click(const Object& o) {
    // World coordinates have their origin in the centre of a 1440 x 2560 screen with y upwards;
    // the window counts from its top left corner. The scale is 540 / 1440 = 0.375, so (0, 0) lands
    // on (270, 480).
    const Vec3 at = o.WorldPosition();
    const int x = static_cast<int>((at.x + 720) * 0.375f), y = static_cast<int>((1280 - at.y) * 0.375f);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      // SDL copies the event into its queue, where it waits until frames are run.
      SDL_PushEvent(&e);
    }
  }
  // The overlay's widgets live in a world of their own, apart from the game's.
  Object& InOverlay(const char* name) {
    World* w = app_->Overlay()->GetWorld();
    Object* o = w ? w->FindByName(name) : nullptr;
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  GameState& S() { return app_->GetGame().State(); }

  std::unique_ptr<App> app_;
};

TEST_F(VideoOverlayTest, AVideoWatchedToTheEndPausesTheGameAndPaysTheRewardOnce) {
  World& game = app_->GetGame().GetWorld();
  EXPECT_FALSE(VideoButton().interactable);
  app_->RunFrames(60, 1.0f / 60.0f);
  ASSERT_TRUE(VideoButton().interactable) << "no video ready a second after start";

  Click(VideoButton().GetObject());
  app_->RunFrames(1, 1.0f / 60.0f);
  ASSERT_TRUE(app_->Overlay()->IsOpen());
  EXPECT_TRUE(app_->Sound().Suspended()) << "the sound plays on under the video";
  // Taken once the overlay is open, to compare after the video: an equal frame index means the
  // game's world did not advance.
  const uint64_t gameFrame = game.FrameIndex();
  const float bonusTime = S().DMG.timer;

  // The close button during the video asks first; keep watching.
  Click(InOverlay("VideoClose"));
  app_->RunFrames(2, 0.5f);
  EXPECT_TRUE(InOverlay("VideoQuestion").ActiveSelf());
  Click(InOverlay("VideoKeepWatching"));
  // Forty half-second frames give the video 20 seconds.
  app_->RunFrames(40, 0.5f);
  ASSERT_TRUE(app_->BonusVideo()->Watched());
  EXPECT_EQ(game.FrameIndex(), gameFrame) << "the game ran under the video";
  EXPECT_EQ(S().DMG.timer, bonusTime);
  // Watching to the end does not pay yet; the reward comes after the close.
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 0);

  Click(InOverlay("VideoClose"));
  app_->RunFrames(2, 1.0f / 60.0f);
  EXPECT_FALSE(app_->Overlay()->IsOpen());
  EXPECT_FALSE(app_->Sound().Suspended());
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 1);
  EXPECT_EQ(S().DMG.DMGBonuss, 1.0f + 0.3f);
  EXPECT_GT(S().DMG.timer, 299.0f);
  app_->RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 1) << "one video, one reward";
}

TEST_F(VideoOverlayTest, AScriptKeepsTheScriptedServiceOffOffersNoVideoAndFailFailsWithoutAnOverlay) {
  Start("");
  EXPECT_EQ(app_->BonusVideo(), nullptr);
  EXPECT_NE(app_->GetHost().Scripted().ads, nullptr);

  Start("off");
  // Ten seconds, ten times the load time, so the button is not just waiting for a load.
  app_->RunFrames(20, 0.5f);
  EXPECT_FALSE(VideoButton().interactable);

  Start("fail");
  app_->RunFrames(20, 0.5f);
  ASSERT_TRUE(VideoButton().interactable);
  app_->GetHost().recordedLog.Take();
  Click(VideoButton().GetObject());
  app_->RunFrames(2, 1.0f / 60.0f);
  EXPECT_FALSE(app_->Overlay()->IsOpen());
  EXPECT_TRUE(app_->GetHost().recordedLog.Contains("Video failed to show"));
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 0);
  // Two short frames are far less than the one second load that follows a failed show.
  EXPECT_FALSE(VideoButton().interactable) << "ready again at once after a show";
}

TEST(AdOptions, TheModesAndTheLoadTimeAreChecked) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--ads", "fail", "--ad-load", "0.5"}, o, error)) << error;
  EXPECT_EQ(o.ads, "fail");
  EXPECT_EQ(o.adLoadSeconds, 0.5f);
  Options plain;
  ASSERT_TRUE(ParseOptions({}, plain, error));
  EXPECT_EQ(plain.ads, "");
  EXPECT_EQ(plain.adLoadSeconds, 3.0f);
  // The first entry spells out its type because bare braced lists give the loop no element type to
  // deduce.
  for (std::vector<std::string_view> bad : {std::vector<std::string_view>{"--ads", "maybe"},
                                            {"--ads"},
                                            {"--ad-load", "-1"},
                                            {"--ad-load", "1e9"},
                                            {"--ad-load", "soon"}}) {
    Options x;
    error.clear();
    EXPECT_FALSE(ParseOptions(bad, x, error)) << bad.front();
    // The message has to name the option at fault.
    EXPECT_NE(error.find(bad.front()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace quarry::desktop
