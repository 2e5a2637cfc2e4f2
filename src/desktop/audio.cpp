// The mixer: clips and the music summed a block at a time on SDL's audio
// thread, into 16-bit stereo at the clips' own rate.
#include "desktop/audio.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace quarry::desktop {

namespace {

// 23 ms a block: short enough for a tap to sound at once.
constexpr int kBlockFrames = 1024;

// Holds the device's lock for a change the audio thread must see whole.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) {
    if (d_) SDL_LockAudioDevice(d_);
  }
  ~DeviceLock() {
    if (d_) SDL_UnlockAudioDevice(d_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID d_;
};

}  // namespace

struct SdlAudio::Music {
  sound::MusicStream stream;
  // The first pass as it is made; later passes play it again.
  std::vector<int16_t> pass;
  size_t position = 0;
  bool sounding = false, restart = false;
  std::atomic<size_t> shownPosition{0};
};

SdlAudio::SdlAudio(Log& log) : log_(log) {
  SDL_AudioSpec want{};
  want.freq = sound::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBlockFrames;
  want.callback = &SdlAudio::Mix;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to what the device takes, so the mixer always makes this.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || (device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0)) == 0) {
    log_.Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  sum_.resize(static_cast<size_t>(have.samples) * 4);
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
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // The clips are a moment's work; the music has nothing left to wait for.
  if (making_.valid()) making_.wait();
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Mix(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->MixInto(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 4);
}

void SdlAudio::MixInto(int16_t* out, size_t frames) {
  if (sum_.size() < frames) frames = sum_.size();
  std::fill(sum_.begin(), sum_.begin() + static_cast<std::ptrdiff_t>(frames), 0);
  if (Music& m = *music_; m.restart || m.sounding) {
    if (m.restart) m.position = 0, m.restart = false;
    const size_t loop = m.stream.LoopSamples();
    for (size_t done = 0; m.sounding && done < frames;) {
      const size_t n = std::min(frames - done, loop - m.position);
      if (m.pass.size() < m.position + n) {
        // Not made yet: the stream is exactly here, as it is only ever asked
        // for the next samples of the first pass.
        const size_t from = m.pass.size();
        m.pass.resize(m.position + n);
        m.stream.Render(m.pass.data() + from, m.pass.size() - from);
      }
      for (size_t i = 0; i < n; ++i) sum_[done + i] += m.pass[m.position + i];
      done += n;
      m.position = (m.position + n) % loop;
    }
    m.shownPosition = m.position;
  }
  for (Channel& c : channels_) {
    if (!c.clip || c.paused || suspended_) continue;
    for (size_t i = 0; i < frames && c.clip; ++i) {
      if (c.position >= c.clip->size()) {
        if (!c.loop || c.clip->empty()) {
          c.paused = true;  // finished: the channel stays its track's until stopped
          break;
        }
        c.position = 0;
      }
      sum_[i] += (*c.clip)[c.position++];
    }
  }
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
    out[2 * i] = out[2 * i + 1] = v;
  }
}

const SdlAudio::Clip* SdlAudio::Find(std::string_view clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? nullptr : &it->second;
}

void SdlAudio::Poll() {
  if (!device_ || !making_.valid() || making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  {
    // The map's nodes stay where they are, so channels may point into it.
    DeviceLock lock(device_);
    for (auto& [name, pcm] : making_.get()) clips_[name] = std::move(pcm.samples);
  }
  // A track paused while it waited begins when it is resumed, from its start.
  for (auto& [source, track] : tracks_)
    if (track.channel < 0 && !track.paused) Begin(track);
}

void SdlAudio::Begin(Track& track) {
  const Clip* clip = Find(track.clip);
  if (!clip) return;
  int channel = -1;
  for (int i = 0; i < kTrackChannels; ++i)
    if (!channelBusy_[i]) {
      channel = i;
      break;
    }
  if (channel < 0) return;
  channelBusy_[channel] = true;
  track.channel = channel;
  DeviceLock lock(device_);
  channels_[channel] = {clip, 0, track.loop, track.paused};
}

void SdlAudio::ShowMusic() {
  if (!music_) return;
  DeviceLock lock(device_);
  music_->sounding = musicSource_ != 0 && !musicPaused_ && !suspended_;
}

size_t SdlAudio::MusicPosition() const { return music_ ? music_->shownPosition.load() : 0; }

bool SdlAudio::MusicSounding() const {
  if (!music_) return false;
  DeviceLock lock(device_);
  return music_->sounding;
}

bool SdlAudio::ChannelSounding(int channel) const {
  if (!device_ || channel < 0 || channel >= kAllChannels) return false;
  DeviceLock lock(device_);
  const Channel& c = channels_[channel];
  return c.clip && !c.paused && !suspended_;
}

void SdlAudio::Suspend() {
  if (suspended_) return;
  DeviceLock lock(device_);
  suspended_ = true;
  if (music_) music_->sounding = false;
}

void SdlAudio::Resume() {
  if (!suspended_) return;
  {
    DeviceLock lock(device_);
    suspended_ = false;
  }
  ShowMusic();
}

void SdlAudio::PlayOneShot(std::string_view clip) {
  if (!device_ || suspended_) return;
  const Clip* c = Find(clip);
  if (!c) return;
  DeviceLock lock(device_);
  // A free channel, or else the one nearest its end.
  Channel* pick = nullptr;
  for (int i = kTrackChannels; i < kAllChannels; ++i) {
    Channel& ch = channels_[i];
    if (!ch.clip || ch.paused) {
      pick = &ch;
      break;
    }
    if (!pick || ch.clip->size() - ch.position < pick->clip->size() - pick->position) pick = &ch;
  }
  *pick = {c, 0, false, false};
}

void SdlAudio::StartTrack(uint64_t source, std::string_view clip, bool loop) {
  if (!device_) return;
  StopTrack(source);
  if (clip == "music") {
    // Always looping: it is made for that.
    if (musicSource_ != 0 && musicSource_ != source) StopTrack(musicSource_);
    musicSource_ = source;
    musicPaused_ = false;
    {
      DeviceLock lock(device_);
      music_->restart = true;
    }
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
  if (it->second.channel < 0) return;
  DeviceLock lock(device_);
  channels_[it->second.channel].paused = true;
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
  if (it->second.channel < 0) {
    Begin(it->second);
    return;
  }
  // The channel keeps its place in the clip.
  DeviceLock lock(device_);
  Channel& c = channels_[it->second.channel];
  if (c.position < c.clip->size() || c.loop) c.paused = false;
}

int SdlAudio::TrackChannel(uint64_t source) const {
  auto it = tracks_.find(source);
  return it == tracks_.end() ? -1 : it->second.channel;
}

bool SdlAudio::ClipReady(std::string_view clip) const {
  if (clip == "music") return music_ != nullptr;
  return Find(clip) != nullptr;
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
    DeviceLock lock(device_);
    channels_[it->second.channel] = {};
    channelBusy_[it->second.channel] = false;
  }
  tracks_.erase(it);
}

}  // namespace quarry::desktop
