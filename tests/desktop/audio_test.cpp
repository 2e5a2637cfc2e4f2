// SDL_mixer behind the desktop's sound: a track pauses and resumes on its
// channel, the bonus video's pause leaves the game's own pauses alone, the
// streamed music sounds at once and pauses in its place, and the player's
// volumes reach the mix.
#include "desktop/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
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
  // Until the music has played past where it was, or two seconds passed.
  static size_t PlayedPast(SdlAudio& audio, size_t from) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (audio.MusicPosition() == from && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return audio.MusicPosition();
  }
};

TEST_F(SdlAudioTest, ATrackPausesAndResumesOnItsOwnChannel) {
  RecordingLog log;
  SdlAudio audio(log);
  ASSERT_TRUE(audio.Open()) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  // The clips' chunks and the music hook hold the synthesiser's samples as
  // they are: the mix must be in their format.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  EXPECT_EQ(frequency, sound::kSampleRate);
  EXPECT_EQ(format, AUDIO_S16SYS);
  EXPECT_EQ(channels, 1);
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
  audio.PauseTrack(7);
  audio.Suspend();
  audio.Resume();
  EXPECT_FALSE(audio.ChannelSounding(channel)) << "the game's own pause outlasts the video";
  audio.ResumeTrack(7);
  EXPECT_TRUE(audio.ChannelSounding(channel));
  // A track started under the video waits for its end.
  audio.Suspend();
  audio.StartTrack(8, "boss_death", false);
  EXPECT_EQ(audio.TrackChannel(8), -1);
  audio.Resume();
  ASSERT_GE(audio.TrackChannel(8), 0);
  EXPECT_TRUE(audio.ChannelSounding(audio.TrackChannel(8)));
  // One-shots sound over everything, even with every one-shot channel busy,
  // and never take a track's channel.
  for (int i = 0; i < SdlAudio::kAllChannels; ++i) audio.PlayOneShot("tap1");
  audio.PlayOneShot("tap2");
  std::set<Mix_Chunk*> chunks;
  for (int c = SdlAudio::kTrackChannels; c < SdlAudio::kAllChannels; ++c) {
    EXPECT_TRUE(audio.ChannelSounding(c)) << c;
    chunks.insert(Mix_GetChunk(c));
  }
  EXPECT_EQ(chunks.size(), 2u) << "the last tap took the channel that played longest";
  EXPECT_EQ(audio.TrackChannel(7), channel);
  EXPECT_TRUE(audio.ChannelSounding(channel));
  audio.StopTrack(7);
  EXPECT_FALSE(audio.ChannelSounding(channel));
  EXPECT_EQ(audio.TrackChannel(7), -1);
}

// Nothing runs for sound until the game asks for one; then the music's pass
// is made ahead of where it plays, all of it within moments.
TEST_F(SdlAudioTest, TheDeviceOpensWithTheFirstSoundAndTheMusicIsMadeAhead) {
  RecordingLog log;
  SdlAudio audio(log);
  audio.PauseTrack(1);
  audio.Suspend();
  audio.Resume();
  EXPECT_FALSE(audio.Opened()) << "opened before anything was to sound";
  EXPECT_EQ(audio.MusicMade(), 0u);
  audio.StartTrack(1, "music", true);
  ASSERT_TRUE(audio.Opened());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (audio.MusicMade() < sound::MusicStream::kLoopSamples && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(audio.MusicMade(), sound::MusicStream::kLoopSamples) << "the pass was not made ahead";
  EXPECT_LT(audio.MusicPosition(), sound::MusicStream::kLoopSamples / 2) << "made no faster than it plays";
}

TEST_F(SdlAudioTest, MusicSoundsAtOnceAndKeepsItsPlaceWhilePaused) {
  RecordingLog log;
  SdlAudio audio(log);
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.ClipReady("music")) << "made ahead and as it plays, so ready from the start";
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
  audio.PauseTrack(1);
  audio.Suspend();
  audio.Resume();
  EXPECT_FALSE(audio.MusicSounding()) << "switched off, it stays off after the video";
  audio.StopTrack(1);
  EXPECT_FALSE(audio.MusicSounding());
}

// The loudest sample the mix sent to the device since the last call.
std::atomic<int> loudest{0};
void KeepLoudest(void*, Uint8* stream, int len) {
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  int peak = loudest;
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  loudest = peak;
}

TEST_F(SdlAudioTest, ThePlayersVolumesReachTheMix) {
  RecordingLog log;
  SdlAudio audio(log);
  ASSERT_TRUE(audio.Open());
  audio.SetVolumes(40, 25);
  EXPECT_EQ(audio.MusicVolume(), 51);  // 40 % of SDL_mixer's 128
  for (int channel = 0; channel < SdlAudio::kAllChannels; ++channel)
    EXPECT_EQ(audio.ChannelVolume(channel), 32) << "channel " << channel;

  // The streamed music is scaled as it is mixed: at 0 the device hears
  // nothing while the music plays on.
  Mix_SetPostMix(KeepLoudest, nullptr);
  audio.StartTrack(1, "music", true);
  auto heard = [&] {
    const size_t from = audio.MusicPosition();
    PlayedPast(audio, from);
    PlayedPast(audio, audio.MusicPosition());
    loudest = 0;
    const size_t before = audio.MusicPosition();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(audio.MusicPosition(), before) << "the music plays";
    return loudest.load();
  };
  audio.SetVolumes(100, 100);
  EXPECT_GT(heard(), 0);
  audio.SetVolumes(0, 100);
  EXPECT_EQ(heard(), 0);
  Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace
}  // namespace quarry::desktop
