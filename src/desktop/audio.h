// The audio device on SDL_mixer, opened in the synthesiser's own format
// (16-bit mono at 44.1 kHz; SDL converts for the sound card) when the game
// first asks for a sound, so that nothing runs for sound while nothing
// sounds: the clips play from their synthesised samples as they are,
// one-shots over whatever plays and one looping or single track per audio
// source, and the music is synthesised ahead of where it plays by a worker,
// once, and played from what it made.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "media/sound/synth.h"
#include "platform/services.h"

namespace quarry::desktop {

class SdlAudio : public AudioDevice {
 public:
  // The device opens with the first sound asked for; without one every call
  // is silently a no-op.
  explicit SdlAudio(Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device now if it is not yet; false when there is none.
  bool Open();
  // Whether it was opened (it stays closed until a sound is asked for).
  bool Opened() const { return open_; }
  // Samples of the music's pass made so far.
  size_t MusicMade() const;
  void PlayOneShot(std::string_view clip) override;
  void StartTrack(uint64_t source, std::string_view clip, bool loop) override;
  void PauseTrack(uint64_t source) override;
  void ResumeTrack(uint64_t source) override;
  void StopTrack(uint64_t source) override;
  // The music's volume scales the streamed music as it is mixed; the sound's
  // is every channel's SDL_mixer volume.
  void SetVolumes(int musicPercent, int soundPercent) override;
  // On SDL_mixer's scale, 0 to MIX_MAX_VOLUME.
  int MusicVolume() const;
  int ChannelVolume(int channel) const;
  // Once a frame: takes in the clips that finished synthesising in the
  // background and starts the tracks that were waiting for them.
  void Poll();
  // The mixer channel a track plays on; -1 while it has none (not begun, no
  // such track, or the music, which is streamed).
  int TrackChannel(uint64_t source) const;
  // Whether the channel is sounding now (not paused, not finished).
  bool ChannelSounding(int channel) const;
  bool ClipReady(std::string_view clip) const;
  // Samples of the music played so far in its pass; it stays put while paused.
  size_t MusicPosition() const;
  bool MusicSounding() const;
  // Pauses everything that plays (while the bonus video shows) and lets it
  // play on afterwards; a track the game paused stays paused.
  void Suspend();
  void Resume();
  bool Suspended() const { return suspended_; }

  // Tracks take the first channels, one-shots the others.
  static constexpr int kTrackChannels = 8;
  static constexpr int kAllChannels = 32;

 private:
  // The samples stay here; the chunk only points at them.
  struct Clip {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct Track {
    std::string clip;
    int channel = -1;  // -1 while it waits for its clip or for Resume
    bool loop = false;
    bool paused = false;
  };
  // The music's pass, made by its worker ahead of the audio thread, which
  // makes what it needs itself if the worker is behind.
  struct Music;
  static void MusicHook(void* music, Uint8* stream, int len);
  Mix_Chunk* Chunk(std::string_view clip) const;
  void Begin(Track& track);
  void ShowMusic();

  Log& log_;
  bool open_ = false;
  bool tried_ = false;  // the device was asked for once
  // The volumes asked for, on SDL_mixer's scale, for a device opened later.
  int musicVolume_ = MIX_MAX_VOLUME, soundVolume_ = MIX_MAX_VOLUME;
  std::map<std::string, Clip, std::less<>> clips_;
  // The short clips, synthesised in the background at start.
  std::future<std::vector<std::pair<std::string, sound::Pcm>>> making_;
  std::unique_ptr<Music> music_;
  uint64_t musicSource_ = 0;  // 0: no music track
  bool musicPaused_ = false;
  std::unordered_map<uint64_t, Track> tracks_;
  bool channelBusy_[kTrackChannels] = {};
  bool suspended_ = false;
};

}  // namespace quarry::desktop
