// The mixer behind the desktop's sound: a track pauses and resumes on its
// channel, and one paused before its clip is ready begins only when resumed.
#include "desktop/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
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
  // Polls until the music has been made (it is synthesised in the background).
  static void WaitForMusic(SdlAudio& audio) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!audio.ClipReady("music") && std::chrono::steady_clock::now() < until) {
      audio.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(audio.ClipReady("music"));
  }
};

TEST_F(SdlAudioTest, ATrackPausesAndResumesOnItsOwnChannel) {
  RecordingLog log;
  SdlAudio audio(log);
  ASSERT_TRUE(audio.Open()) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  audio.StartTrack(7, "boss_death", true);
  const int channel = audio.TrackChannel(7);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Playing(channel), 1);
  EXPECT_EQ(Mix_Paused(channel), 0);
  audio.PauseTrack(7);
  // A paused channel keeps its chunk and its place in it.
  EXPECT_EQ(Mix_Paused(channel), 1);
  EXPECT_EQ(Mix_Playing(channel), 1);
  audio.ResumeTrack(7);
  EXPECT_EQ(Mix_Paused(channel), 0);
  EXPECT_EQ(audio.TrackChannel(7), channel) << "not started again elsewhere";
  audio.StopTrack(7);
  EXPECT_EQ(Mix_Playing(channel), 0);
  EXPECT_EQ(audio.TrackChannel(7), -1);
}

TEST_F(SdlAudioTest, MusicPausedBeforeItIsReadyBeginsOnlyWhenResumed) {
  RecordingLog log;
  SdlAudio audio(log);
  ASSERT_TRUE(audio.Open());
  audio.StartTrack(1, "music", true);
  audio.PauseTrack(1);
  WaitForMusic(audio);
  audio.Poll();
  EXPECT_EQ(audio.TrackChannel(1), -1) << "nothing sounds while the switch is off";
  audio.ResumeTrack(1);
  const int channel = audio.TrackChannel(1);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Playing(channel), 1);
  EXPECT_EQ(Mix_Paused(channel), 0);
}

}  // namespace
}  // namespace quarry::desktop
