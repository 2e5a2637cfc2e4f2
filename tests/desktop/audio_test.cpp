// The mixer behind the desktop's sound: a track pauses and resumes on its
// channel, and the streamed music sounds at once and pauses in its place.
#include "desktop/audio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quarry::desktop {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver mixes in real time without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
  }
  // Until the music has played past where it was, or a second passed.
  static size_t PlayedPast(SdlAudio& audio, size_t from) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (audio.MusicPosition() == from && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return audio.MusicPosition();
  }
};

TEST_F(SdlAudioTest, ATrackPausesAndResumesOnItsOwnChannel) {
  RecordingLog log;
  SdlAudio audio(log);
  ASSERT_TRUE(audio.Open()) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  audio.StartTrack(7, "boss_death", true);
  EXPECT_EQ(audio.TrackChannel(7), -1) << "the clips are made in the background";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!audio.ClipReady("boss_death") && std::chrono::steady_clock::now() < until) {
    audio.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const int channel = audio.TrackChannel(7);
  ASSERT_GE(channel, 0) << "the waiting track begins once its clip is ready";
  EXPECT_LT(channel, SdlAudio::kTrackChannels);
  EXPECT_TRUE(audio.ChannelSounding(channel));
  audio.PauseTrack(7);
  EXPECT_FALSE(audio.ChannelSounding(channel));
  audio.ResumeTrack(7);
  EXPECT_TRUE(audio.ChannelSounding(channel));
  EXPECT_EQ(audio.TrackChannel(7), channel) << "not started again elsewhere";
  audio.Suspend();
  EXPECT_FALSE(audio.ChannelSounding(channel)) << "the bonus video silences it";
  audio.Resume();
  EXPECT_TRUE(audio.ChannelSounding(channel));
  // One-shots never take a track's channel.
  for (int i = 0; i < 40; ++i) audio.PlayOneShot("tap1");
  EXPECT_EQ(audio.TrackChannel(7), channel);
  audio.StopTrack(7);
  EXPECT_FALSE(audio.ChannelSounding(channel));
  EXPECT_EQ(audio.TrackChannel(7), -1);
}

TEST_F(SdlAudioTest, MusicSoundsAtOnceAndKeepsItsPlaceWhilePaused) {
  RecordingLog log;
  SdlAudio audio(log);
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.ClipReady("music")) << "made as it plays, so ready from the start";
  audio.StartTrack(1, "music", true);
  EXPECT_TRUE(audio.MusicSounding());
  const size_t begun = PlayedPast(audio, 0);
  EXPECT_GT(begun, 0u) << "the music should sound within a moment of its start";
  audio.PauseTrack(1);
  EXPECT_FALSE(audio.MusicSounding());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const size_t paused = audio.MusicPosition();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(audio.MusicPosition(), paused) << "nothing plays while the switch is off";
  audio.ResumeTrack(1);
  EXPECT_GT(PlayedPast(audio, paused), paused) << "it goes on from where it was";
  // The bonus video silences it, whatever the switch says.
  audio.Suspend();
  EXPECT_FALSE(audio.MusicSounding());
  audio.Resume();
  EXPECT_TRUE(audio.MusicSounding());
  audio.StopTrack(1);
  EXPECT_FALSE(audio.MusicSounding());
}

}  // namespace
}  // namespace quarry::desktop
