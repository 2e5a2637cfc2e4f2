// SDL_mixer playback of the synthesised clips.
#include "desktop/audio.h"

#include <SDL2/SDL.h>

namespace quarry::desktop {

namespace {

// Tracks use these reserved channels; one-shots take any of the others.
constexpr int kTrackChannels = 8;
constexpr int kAllChannels = 32;

Mix_Chunk* ToChunk(const sound::Pcm& pcm) {
  if (pcm.samples.empty()) return nullptr;
  std::vector<uint8_t> wav = sound::WavBytes(pcm);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  // The chunk is converted to the device's format, so the bytes can go.
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

SdlAudio::SdlAudio(Log& log) : log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(sound::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kAllChannels);
  Mix_ReserveChannels(kTrackChannels);
  for (std::string_view name : sound::ClipNames()) {
    if (name == "music") continue;
    chunks_.emplace(std::string(name), ToChunk(sound::Synthesize(name)));
  }
  // The music takes a while to make; it starts as soon as it is ready.
  music_ = std::async(std::launch::async, [] { return sound::Synthesize("music"); });
}

SdlAudio::~SdlAudio() {
  if (music_.valid()) music_.wait();
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(std::string_view clip) {
  auto it = chunks_.find(clip);
  return it == chunks_.end() ? nullptr : it->second;
}

void SdlAudio::Poll() {
  if (!open_ || !music_.valid() || music_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  chunks_["music"] = ToChunk(music_.get());
  // A track paused while it waited begins when it is resumed, from its start.
  for (auto& [source, track] : tracks_)
    if (track.channel < 0 && !track.paused) Begin(track);
}

void SdlAudio::Begin(Track& track) {
  Mix_Chunk* chunk = Chunk(track.clip);
  if (!chunk) return;
  int channel = -1;
  for (int i = 0; i < kTrackChannels; ++i)
    if (!channelBusy_[i]) {
      channel = i;
      break;
    }
  if (channel < 0) return;
  channelBusy_[channel] = true;
  track.channel = channel;
  Mix_PlayChannel(channel, chunk, track.loop ? -1 : 0);
  if (track.paused || suspended_) Mix_Pause(channel);
}

void SdlAudio::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  if (open_) Mix_Pause(-1);
}

void SdlAudio::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  if (!open_) return;
  for (int channel = kTrackChannels; channel < kAllChannels; ++channel) Mix_Resume(channel);
  for (auto& [source, track] : tracks_)
    if (track.channel >= 0 && !track.paused) Mix_Resume(track.channel);
}

void SdlAudio::PlayOneShot(std::string_view clip) {
  if (!open_ || suspended_) return;
  if (Mix_Chunk* chunk = Chunk(clip)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::StartTrack(uint64_t source, std::string_view clip, bool loop) {
  if (!open_) return;
  StopTrack(source);
  Track& t = tracks_[source];
  t.clip = std::string(clip);
  t.loop = loop;
  t.paused = false;
  t.channel = -1;
  Begin(t);
}

void SdlAudio::PauseTrack(uint64_t source) {
  auto it = tracks_.find(source);
  if (it == tracks_.end()) return;
  it->second.paused = true;
  if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void SdlAudio::ResumeTrack(uint64_t source) {
  auto it = tracks_.find(source);
  if (it == tracks_.end()) return;
  it->second.paused = false;
  // Mix_Pause and Mix_Resume keep the channel's place in its chunk.
  if (it->second.channel < 0)
    Begin(it->second);
  else if (!suspended_)
    Mix_Resume(it->second.channel);
}

int SdlAudio::TrackChannel(uint64_t source) const {
  auto it = tracks_.find(source);
  return it == tracks_.end() ? -1 : it->second.channel;
}

bool SdlAudio::ClipReady(std::string_view clip) const {
  auto it = chunks_.find(clip);
  return it != chunks_.end() && it->second;
}

void SdlAudio::StopTrack(uint64_t source) {
  auto it = tracks_.find(source);
  if (it == tracks_.end()) return;
  if (it->second.channel >= 0) {
    Mix_HaltChannel(it->second.channel);
    channelBusy_[it->second.channel] = false;
  }
  tracks_.erase(it);
}

}  // namespace quarry::desktop
