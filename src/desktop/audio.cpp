// SDL_mixer playback of the synthesised clips and the streamed music.
#include "desktop/audio.h"

#include <SDL2/SDL.h>

#include <cstring>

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

constexpr size_t kMusicBlock = 1024;

}  // namespace

struct SdlAudio::Music {
  sound::MusicStream stream;
  // The first pass as it is made; later passes play it again.
  std::vector<int16_t> pass;
  size_t position = 0;
  SDL_AudioStream* convert = nullptr;  // mono 44.1 kHz to the device's format
  Uint8 silence = 0;
  std::atomic<bool> sounding{false}, restart{false};
  std::atomic<size_t> shownPosition{0};
};

void SdlAudio::MusicHook(void* data, Uint8* out, int len) {
  Music& m = *static_cast<Music*>(data);
  if (m.restart.exchange(false)) {
    m.position = 0;
    SDL_AudioStreamClear(m.convert);
  }
  if (!m.sounding) {
    std::memset(out, m.silence, static_cast<size_t>(len));
    return;
  }
  int16_t block[kMusicBlock];
  while (SDL_AudioStreamAvailable(m.convert) < len) {
    const size_t loop = m.stream.LoopSamples();
    const size_t n = std::min(kMusicBlock, loop - m.position);
    if (m.pass.size() < m.position + n) {
      // Not made yet: the stream is exactly here, since it is only ever
      // asked for the next samples of the first pass.
      m.stream.Render(block, n);
      m.pass.insert(m.pass.end(), block, block + n);
    }
    SDL_AudioStreamPut(m.convert, m.pass.data() + m.position, static_cast<int>(n * sizeof(int16_t)));
    m.position = (m.position + n) % loop;
  }
  if (SDL_AudioStreamGet(m.convert, out, len) != len) std::memset(out, m.silence, static_cast<size_t>(len));
  m.shownPosition = m.position;
}

SdlAudio::SdlAudio(Log& log) : log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(sound::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kAllChannels);
  Mix_ReserveChannels(kTrackChannels);
  // The clips take a few tens of milliseconds to make: not before the first
  // frame. A tap before they are ready is silent.
  clips_ = std::async(std::launch::async, [] {
    std::vector<std::pair<std::string, sound::Pcm>> made;
    for (std::string_view name : sound::ClipNames())
      if (name != "music") made.emplace_back(std::string(name), sound::Synthesize(name));
    return made;
  });
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  music_ = std::make_unique<Music>();
  music_->pass.reserve(music_->stream.LoopSamples());
  music_->convert =
      SDL_NewAudioStream(AUDIO_S16SYS, 1, sound::kSampleRate, format, static_cast<Uint8>(channels), frequency);
  music_->silence = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
  if (music_->convert)
    Mix_HookMusic(&SdlAudio::MusicHook, music_.get());
  else
    log_.Warning(std::string("no music: ") + SDL_GetError());
}

SdlAudio::~SdlAudio() {
  // The clips are a moment's work; the music has nothing left to wait for.
  if (clips_.valid()) clips_.wait();
  if (!open_) return;
  Mix_HookMusic(nullptr, nullptr);
  if (music_->convert) SDL_FreeAudioStream(music_->convert);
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
  if (!open_ || !clips_.valid() || clips_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  for (auto& [name, pcm] : clips_.get()) chunks_[name] = ToChunk(pcm);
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

void SdlAudio::ShowMusic() {
  if (music_) music_->sounding = musicSource_ != 0 && !musicPaused_ && !suspended_;
}

size_t SdlAudio::MusicPosition() const { return music_ ? music_->shownPosition.load() : 0; }
bool SdlAudio::MusicSounding() const { return music_ && music_->sounding; }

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
  if (clip == "music" && music_->convert) {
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
  if (source == musicSource_) {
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
  if (source == musicSource_) {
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
  if (clip == "music") return music_ && music_->convert;
  auto it = chunks_.find(clip);
  return it != chunks_.end() && it->second;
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
