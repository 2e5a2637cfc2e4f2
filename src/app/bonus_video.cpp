// The bonus video's states: loading, ready, playing, asking, and the one
// result each show hands over.
#include "app/bonus_video.h"

#include <algorithm>

namespace quarry {

BonusVideoService::BonusVideoService(Settings settings, Clock now) : settings_(settings), now_(std::move(now)) {}

void BonusVideoService::Initialize(std::string_view gameId, bool) {
  // Later calls, with the same identifier, change nothing.
  if (phase_ != Phase::Idle || !IsSupported()) return;
  gameId_ = std::string(gameId);
  StartLoading();
}

void BonusVideoService::StartLoading() {
  phase_ = Phase::Loading;
  loadingSince_ = now_();
}

// The move from Loading to Ready happens here, when somebody asks, not on a timer: with
// loadSeconds 3 and a load begun at 10, the first call at 13 or later finds the video Ready.
BonusVideoService::Phase BonusVideoService::GetPhase() {
  if (phase_ == Phase::Loading && now_() - loadingSince_ >= static_cast<double>(settings_.loadSeconds))
    phase_ = Phase::Ready;
  return phase_;
}

bool BonusVideoService::IsReady(std::string_view placement) {
  return placement == kPlacement && GetPhase() == Phase::Ready;
}

bool BonusVideoService::Show(std::string_view placement, Finish onFinish) {
  // Only one result can wait at a time, so no show starts until Poll has handed over the last one.
  if (!onFinish || !IsReady(placement) || pending_) return false;
  if (settings_.mode == Mode::Fail || !canShow_) {
    pending_ = std::move(onFinish);
    pendingResult_ = AdResult::Failed;
    StartLoading();
    return true;
  }
  showing_ = std::move(onFinish);
  phase_ = Phase::Playing;
  playedBefore_ = 0;
  playingSince_ = now_();
  return true;
}

// Adds the running stretch to the earlier ones, so time spent in Asking does not count: 6 seconds
// played, 10 spent asking and 4 more played give 10.
float BonusVideoService::Played() const {
  float played = playedBefore_;
  if (phase_ == Phase::Playing) played += static_cast<float>(now_() - playingSince_);
  return std::clamp(played, 0.0f, settings_.videoSeconds);
}

void BonusVideoService::Close() {
  if (!Showing()) return;
  if (Watched()) {
    End(AdResult::Finished);
  } else if (phase_ == Phase::Playing) {
    // Stored before the phase changes, because Played adds the running stretch only while Playing.
    playedBefore_ = Played();
    phase_ = Phase::Asking;
  }
}

void BonusVideoService::KeepWatching() {
  if (phase_ != Phase::Asking) return;
  phase_ = Phase::Playing;
  playingSince_ = now_();
}

void BonusVideoService::Leave() {
  if (phase_ == Phase::Asking) End(AdResult::Skipped);
}

void BonusVideoService::End(AdResult result) {
  pending_ = std::move(showing_);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  showing_ = nullptr;
  pendingResult_ = result;
  StartLoading();
}

void BonusVideoService::Abandon() {
  showing_ = nullptr;
  // Dropped too, so that a result already waiting is not delivered for the game that went.
  pending_ = nullptr;
  if (Showing()) StartLoading();
}

void BonusVideoService::Poll() {
  if (!pending_) return;
  // Taken out first: the callback may start the next show.
  Finish finish = std::move(pending_);
  pending_ = nullptr;
  finish(pendingResult_);
}

}  // namespace quarry
