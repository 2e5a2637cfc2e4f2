// SDL_mixer playback of the synthesised clips and the streamed music.
#include "desktop/audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace quarry::desktop {

namespace {

// 23 ms a block: short enough for a tap to sound at once.
constexpr int kBlockFrames = 1024;
// The one-shot channels' group, for finding a free or the oldest one.
constexpr int kOneShotGroup = 1;

}  // namespace

struct SdlAudio::Music {
  sound::MusicStream stream;
  // The first pass as it is made; later passes play it again.
  std::vector<int16_t> pass;
  size_t position = 0;  // never past what pass holds
  std::atomic<bool> sounding{false}, restart{false};
  std::atomic<size_t> shownPosition{0};
  std::atomic<int> volume{MIX_MAX_VOLUME};
};

namespace {

int MixerVolume(int percent) { return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100; }

}  // namespace

void SdlAudio::MusicHook(void* data, Uint8* out, int len) {
  Music& m = *static_cast<Music*>(data);
  if (m.restart.exchange(false)) m.position = 0;
  if (!m.sounding) {
    std::memset(out, 0, static_cast<size_t>(len));
    return;
  }
  // The mix is the synthesiser's format, so the samples go straight in.
  auto* samples = reinterpret_cast<int16_t*>(out);
  const size_t loop = m.stream.LoopSamples();
  for (size_t left = static_cast<size_t>(len) / sizeof(int16_t); left > 0;) {
    const size_t n = std::min(left, loop - m.position);
    const size_t made = std::min(n, m.pass.size() - m.position);
    std::memcpy(samples, m.pass.data() + m.position, made * sizeof(int16_t));
    if (made < n) {
      // Not made yet: the stream is exactly here, since it is only ever
      // asked for the next samples of the first pass. The pass's memory was
      // reserved, so keeping them allocates nothing.
      m.stream.Render(samples + made, n - made);
      m.pass.insert(m.pass.end(), samples + made, samples + n);
    }
    samples += n;
    left -= n;
    m.position = (m.position + n) % loop;
  }
  m.shownPosition = m.position;
  // The pass keeps the music as made; only what is heard is scaled.
  if (const int volume = m.volume; volume < MIX_MAX_VOLUME) {
    auto* heard = reinterpret_cast<int16_t*>(out);
    for (size_t i = 0, count = static_cast<size_t>(len) / sizeof(int16_t); i < count; ++i)
      heard[i] = static_cast<int16_t>(heard[i] * volume / MIX_MAX_VOLUME);
  }
}

void SdlAudio::SetVolumes(int musicPercent, int soundPercent) {
  if (music_) music_->volume = MixerVolume(musicPercent);
  if (open_) Mix_Volume(-1, MixerVolume(soundPercent));
}

int SdlAudio::MusicVolume() const { return music_ ? music_->volume.load() : MIX_MAX_VOLUME; }

int SdlAudio::ChannelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : MIX_MAX_VOLUME; }

SdlAudio::SdlAudio(Log& log) : log_(log) {
  // No changes allowed: SDL converts for the device, and the mix stays mono.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudioDevice(sound::kSampleRate, AUDIO_S16SYS, 1, kBlockFrames, nullptr, 0) != 0) {
    log_.Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kAllChannels);
  Mix_ReserveChannels(kTrackChannels);
  Mix_GroupChannels(kTrackChannels, kAllChannels - 1, kOneShotGroup);
  // The clips take a few tens of milliseconds to make: not before the first
  // frame. A tap before they are ready is silent.
  making_ = std::async(std::launch::async, [] {
    std::vector<std::pair<std::string, sound::Pcm>> made;
    for (std::string_view name : sound::ClipNames())
      if (name != "music") made.emplace_back(std::string(name), sound::Synthesize(name));
    return made;
  });
  music_ = std::make_unique<Music>();
  // Reserved, not touched: memory comes only as the pass is played.
  music_->pass.reserve(music_->stream.LoopSamples());
  Mix_HookMusic(&SdlAudio::MusicHook, music_.get());
}

SdlAudio::~SdlAudio() {
  // The clips are a moment's work; the music has nothing left to wait for.
  if (making_.valid()) making_.wait();
  if (!open_) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(std::string_view clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? nullptr : it->second.chunk;
}

void SdlAudio::Poll() {
  if (!open_ || !making_.valid() || making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  for (auto& [name, pcm] : making_.get()) {
    Clip& clip = clips_[name];
    clip.samples = std::move(pcm.samples);
    // The mix's own format, so the chunk plays the samples where they are.
    if (!clip.samples.empty())
      clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                     static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
  }
  // A track paused while it waited begins when it is resumed, from its start.
  for (auto& [source, track] : tracks_)
    if (track.channel < 0 && !track.paused) Begin(track);
}

void SdlAudio::Begin(Track& track) {
  // While suspended it waits for Resume, so nothing of it sounds before.
  Mix_Chunk* chunk = Chunk(track.clip);
  if (!chunk || suspended_) return;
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
}

void SdlAudio::ShowMusic() {
  if (music_) music_->sounding = musicSource_ != 0 && !musicPaused_ && !suspended_;
}

size_t SdlAudio::MusicPosition() const { return music_ ? music_->shownPosition.load() : 0; }
bool SdlAudio::MusicSounding() const { return music_ && music_->sounding; }

bool SdlAudio::ChannelSounding(int channel) const {
  if (!open_ || channel < 0 || channel >= kAllChannels) return false;
  return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlAudio::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  ShowMusic();
  if (open_) Mix_Pause(-1);
}

void SdlAudio::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  ShowMusic();
  if (!open_) return;
  for (int channel = kTrackChannels; channel < kAllChannels; ++channel) Mix_Resume(channel);
  for (auto& [source, track] : tracks_) {
    if (track.paused) continue;
    if (track.channel >= 0)
      Mix_Resume(track.channel);
    else
      Begin(track);
  }
}

void SdlAudio::PlayOneShot(std::string_view clip) {
  if (!open_ || suspended_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // A free channel, or else the one that has played longest.
  int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
  if (channel >= 0) Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::StartTrack(uint64_t source, std::string_view clip, bool loop) {
  if (!open_) return;
  StopTrack(source);
  if (clip == "music") {
    // Always looping: it is made for that.
    if (musicSource_ != 0 && musicSource_ != source) StopTrack(musicSource_);
    musicSource_ = source;
    musicPaused_ = false;
    music_->restart = true;
    ShowMusic();
    return;
  }
  Track& t = tracks_[source];
  t.clip = std::string(clip);
  t.loop = loop;
  t.paused = false;
  t.channel = -1;
  Begin(t);
}

void SdlAudio::PauseTrack(uint64_t source) {
  if (source != 0 && source == musicSource_) {
    musicPaused_ = true;
    ShowMusic();
    return;
  }
  auto it = tracks_.find(source);
  if (it == tracks_.end()) return;
  it->second.paused = true;
  if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void SdlAudio::ResumeTrack(uint64_t source) {
  if (source != 0 && source == musicSource_) {
    musicPaused_ = false;
    ShowMusic();
    return;
  }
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
  if (clip == "music") return music_ != nullptr;
  return Chunk(clip) != nullptr;
}

void SdlAudio::StopTrack(uint64_t source) {
  if (source != 0 && source == musicSource_) {
    musicSource_ = 0;
    ShowMusic();
    return;
  }
  auto it = tracks_.find(source);
  if (it == tracks_.end()) return;
  if (it->second.channel >= 0) {
    Mix_HaltChannel(it->second.channel);
    channelBusy_[it->second.channel] = false;
  }
  tracks_.erase(it);
}

}  // namespace quarry::desktop
