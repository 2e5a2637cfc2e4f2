// The game's own rewarded-video service: the bonus video, made by the game
// itself, with no network and no third party. This unit is its state machine
// alone, driven by an injectable clock; the clip it plays is
// app/video_clip.h, which each front end shows over the paused game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace quarry {

class BonusVideoService : public AdService {
 public:
  enum class Mode : uint8_t {
    On,    // videos load and play
    Off,   // the service reports itself unsupported
    Fail,  // videos load, and every show fails (for testing)
  };
  struct Settings {
    Mode mode = Mode::On;
    float loadSeconds = 3;    // a simulated load: ready this long after start and after each show
    float videoSeconds = 15;  // played this long, a video counts as watched
  };
  enum class Phase : uint8_t {
    Idle,     // not initialised yet
    Loading,  // the next video is on its way
    Ready,    // a video can be shown
    Playing,  // the video plays in the overlay
    Asking,   // paused: the player asked to close early and is asked "are you sure?"
  };
  // Seconds on a clock that never goes back.
  using Clock = std::function<double()>;

  static constexpr std::string_view kPlacement = "rewardedVideo";

  BonusVideoService(Settings settings, Clock now);

  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsSupported() override { return settings_.mode != Mode::Off; }
  bool IsReady(std::string_view placement) override;
  // Starts the video of the rewarded placement while one is ready. A video
  // that cannot be shown (the window hidden, or the Fail mode) reports
  // failed at the next Poll.
  bool Show(std::string_view placement, Finish onFinish) override;
  // The bonus video has no interstitials.
  bool IsReadyDefault() override { return false; }
  void ShowDefault() override {}
  // Hands a show's result to the game, once; the world calls it on the frame
  // thread between frames.
  void Poll() override;

  // The front end's side.
  void SetCanShow(bool canShow) { canShow_ = canShow; }
  Phase GetPhase();
  bool Showing() const { return phase_ == Phase::Playing || phase_ == Phase::Asking; }
  // Seconds of the current video played, up to its length.
  float Played() const;
  float Length() const { return settings_.videoSeconds; }
  bool Watched() const { return Showing() && Played() >= Length(); }
  // The close button: a watched video ends as finished; before that the
  // video pauses and the player is asked.
  void Close();
  // The answers: play on, or end the video as skipped.
  void KeepWatching();
  void Leave();
  // The game that asked for the video is gone: the show ends without a result.
  void Abandon();
  const std::string& GameId() const { return gameId_; }

 private:
  void StartLoading();
  void End(AdResult result);

  Settings settings_;
  Clock now_;
  Phase phase_ = Phase::Idle;
  bool canShow_ = true;
  std::string gameId_;
  double loadingSince_ = 0;
  double playingSince_ = 0;
  float playedBefore_ = 0;  // played up to the last pause
  Finish showing_;          // the open show's callback
  Finish pending_;          // a result waiting for the next Poll
  AdResult pendingResult_ = AdResult::Failed;
};

}  // namespace quarry
