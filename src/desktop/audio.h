// The audio device on SDL_mixer, opened in the synthesiser's own format
// (16-bit mono at 44.1 kHz; SDL converts for the sound card): the clips play
// from their synthesised samples as they are, one-shots over whatever plays
// and one looping or single track per audio source, and the music is
// synthesised as it plays, straight into the mix.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "media/sound/synth.h"
#include "platform/services.h"

namespace quarry::desktop {

class SdlAudio : public AudioDevice {
 public:
  // Opens the device; without one every call is silently a no-op.
  explicit SdlAudio(Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open() const { return open_; }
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
  // The music's stream, shared with the audio thread: it renders there a
  // block at a time, keeping the first pass to play again.
  struct Music;
  static void MusicHook(void* music, Uint8* stream, int len);
  Mix_Chunk* Chunk(std::string_view clip) const;
  void Begin(Track& track);
  void ShowMusic();

  Log& log_;
  bool open_ = false;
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
