// The audio device on SDL_mixer: synthesised clips, one-shots over whatever
// plays, and one looping or single track per audio source.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <future>
#include <map>
#include <string>
#include <unordered_map>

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
  // Once a frame: takes in clips that finished synthesising in the background
  // and starts the tracks that were waiting for them.
  void Poll();
  // The mixer channel a track plays on; -1 while it has none (not begun, or
  // no such track).
  int TrackChannel(uint64_t source) const;
  bool ClipReady(std::string_view clip) const;
  // Pauses everything that plays (while the bonus video shows) and lets it
  // play on afterwards; a track the game paused stays paused.
  void Suspend();
  void Resume();
  bool Suspended() const { return suspended_; }

 private:
  struct Track {
    std::string clip;
    int channel = -1;  // -1 while the clip is not ready yet
    bool loop = false;
    bool paused = false;
  };
  Mix_Chunk* Chunk(std::string_view clip);
  void Begin(Track& track);

  Log& log_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::future<sound::Pcm> music_;
  std::unordered_map<uint64_t, Track> tracks_;
  bool channelBusy_[8] = {};
  bool suspended_ = false;
};

// Passes every call to two devices (the real one and a recorder for scripts).
class TeeAudio : public AudioDevice {
 public:
  TeeAudio(AudioDevice& a, AudioDevice& b) : a_(a), b_(b) {}
  void PlayOneShot(std::string_view clip) override { a_.PlayOneShot(clip), b_.PlayOneShot(clip); }
  void StartTrack(uint64_t s, std::string_view clip, bool loop) override {
    a_.StartTrack(s, clip, loop), b_.StartTrack(s, clip, loop);
  }
  void PauseTrack(uint64_t s) override { a_.PauseTrack(s), b_.PauseTrack(s); }
  void ResumeTrack(uint64_t s) override { a_.ResumeTrack(s), b_.ResumeTrack(s); }
  void StopTrack(uint64_t s) override { a_.StopTrack(s), b_.StopTrack(s); }

 private:
  AudioDevice& a_;
  AudioDevice& b_;
};

}  // namespace quarry::desktop
