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
  // The pass, made in order: made counts the samples ready in it; whoever
  // makes more holds making.
  std::mutex making;
  std::unique_ptr<sound::MusicStream> stream;  // under making, created by the first to make
  std::unique_ptr<int16_t[]> pass;
  const size_t loop = sound::MusicStream::kLoopSamples;
  std::atomic<size_t> made{0};
  std::atomic<bool> stop{false};
  // The audio thread waits for making: the worker lets it in before its next
  // piece, since a mutex handed straight back could keep it out for the pass.
  std::atomic<bool> hookWaiting{false};
  std::thread worker;
  // The audio thread's own.
  size_t position = 0;
  std::atomic<bool> sounding{false}, restart{false};
  std::atomic<size_t> shownPosition{0};

  Music() : pass(new int16_t[sound::MusicStream::kLoopSamples]) {}
  ~Music() {
    stop = true;
    if (worker.joinable()) worker.join();
  }
  // Makes the pass up to sample end (at most the loop); the lock is held.
  void MakeTo(size_t end) {
    if (!stream) stream = std::make_unique<sound::MusicStream>();
    const size_t from = made.load(std::memory_order_relaxed);
    if (end <= from) return;
    stream->Render(pass.get() + from, end - from);
    made.store(end, std::memory_order_release);
  }
  // The worker: the whole pass, a piece at a time. It keeps the ordinary
  // priority: the audio thread may wait for the piece it is on, and a worker
  // that only runs on an idle processor would hold the music silent for as
  // long as the machine is busy. Two blocks a piece keep that wait short.
  void Work() {
    constexpr size_t kPiece = 2 * kBlockFrames;
    while (!stop && made.load(std::memory_order_relaxed) < loop) {
      while (hookWaiting && !stop) std::this_thread::yield();
      std::lock_guard<std::mutex> lock(making);
      MakeTo(std::min(loop, made.load(std::memory_order_relaxed) + kPiece));
    }
  }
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
  for (size_t left = static_cast<size_t>(len) / sizeof(int16_t); left > 0;) {
    const size_t n = std::min(left, m.loop - m.position);
    if (m.made.load(std::memory_order_acquire) < m.position + n) {
      // The worker is behind (or the pass just began): made here, waiting
      // at most for the piece the worker is on.
      m.hookWaiting = true;
      std::lock_guard<std::mutex> lock(m.making);
      m.hookWaiting = false;
      m.MakeTo(m.position + n);
    }
    std::memcpy(samples, m.pass.get() + m.position, n * sizeof(int16_t));
    samples += n;
    left -= n;
    m.position = (m.position + n) % m.loop;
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
  // Kept for the device, which may open later.
  musicVolume_ = MixerVolume(musicPercent);
  soundVolume_ = MixerVolume(soundPercent);
  if (music_) music_->volume = musicVolume_;
  if (open_) Mix_Volume(-1, soundVolume_);
}

int SdlAudio::MusicVolume() const { return music_ ? music_->volume.load() : musicVolume_; }

int SdlAudio::ChannelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : soundVolume_; }

SdlAudio::SdlAudio(Log& log) : log_(log) {}

bool SdlAudio::Open() {
  if (tried_) return open_;
  tried_ = true;
  // No changes allowed: SDL converts for the device, and the mix stays mono.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudioDevice(sound::kSampleRate, AUDIO_S16SYS, 1, kBlockFrames, nullptr, 0) != 0) {
    log_.Warning(std::string("no sound: ") + SDL_GetError());
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kAllChannels);
  Mix_ReserveChannels(kTrackChannels);
  Mix_GroupChannels(kTrackChannels, kAllChannels - 1, kOneShotGroup);
  // The clips take a few tens of milliseconds to make. A tap before they
  // are ready is silent.
  making_ = std::async(std::launch::async, [] {
    std::vector<std::pair<std::string, sound::Pcm>> made;
    for (std::string_view name : sound::ClipNames())
      if (name != "music") made.emplace_back(std::string(name), sound::Synthesize(name));
    return made;
  });
  Mix_Volume(-1, soundVolume_);
  music_ = std::make_unique<Music>();
  music_->volume = musicVolume_;
  music_->worker = std::thread([m = music_.get()] { m->Work(); });
  Mix_HookMusic(&SdlAudio::MusicHook, music_.get());
  return true;
}

SdlAudio::~SdlAudio() {
  // The clips are a moment's work; the music's worker stops after its piece.
  if (making_.valid()) making_.wait();
  if (!open_) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  music_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlAudio::MusicMade() const { return music_ ? music_->made.load() : 0; }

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
  if (suspended_ || !Open()) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // A free channel, or else the one that has played longest.
  int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
  if (channel >= 0) Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::StartTrack(uint64_t source, std::string_view clip, bool loop) {
  if (!Open()) return;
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
