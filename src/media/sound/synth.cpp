// Oscillators, envelopes and the recipes of every sound clip. The music is
// rendered into a ring so that note tails wrap past the end to the start,
// which makes the loop seamless.
#include "media/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace quarry::sound {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kRate = static_cast<float>(kSampleRate);

// A sine table with linear interpolation: fast and the same on every run.
class SineTable {
 public:
  SineTable() {
    for (size_t i = 0; i <= kSize; ++i)
      table_[i] = static_cast<float>(std::sin(static_cast<double>(i) / kSize * 6.283185307179586));
  }
  // phase in cycles
  float operator()(float phase) const {
    float f = phase - std::floor(phase);
    float pos = f * static_cast<float>(kSize);
    auto i = static_cast<size_t>(pos);
    if (i >= kSize) i = kSize - 1;
    float t = pos - static_cast<float>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * t;
  }

 private:
  static constexpr size_t kSize = 4096;
  std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 1u) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xFFFFFF) / 8388607.5f - 1.0f;
  }

 private:
  uint32_t s_;
};

struct OnePole {
  float a, y = 0;
  explicit OnePole(float cutoffHz) : a(1.0f - std::exp(-kTwoPi * cutoffHz / kRate)) {}
  float operator()(float x) { return y += a * (x - y); }
};

float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Mixes into a buffer; indices past its end are dropped.
struct Mixer {
  std::vector<float> buf;
  explicit Mixer(float seconds) : buf(static_cast<size_t>(seconds * kRate + 0.5f), 0.0f) {}
};

size_t At(float seconds) { return static_cast<size_t>(seconds * kRate + 0.5f); }

struct Partial {
  float ratio, amp, tau;
};

// One sounding note: a struck tone (partials with their own decay, a short
// attack, cut off once inaudible), a held tone with attack and release, a
// noise burst through a band of two one-pole filters, or a sine whose pitch
// falls exponentially. Next() gives its samples one by one from its start,
// so a note can be rendered whole or a block at a time.
class Voice {
 public:
  enum class Kind : uint8_t { Strike, Hold, Noise, Sweep };

  static Voice Strike(float start, float hz, float amp, std::initializer_list<Partial> partials,
                      float attack = 0.004f) {
    Voice v(Kind::Strike, start, amp);
    float longest = 0;
    for (const Partial& p : partials) {
      if (v.count_ == std::size(v.partials_)) break;
      // A per-sample decay factor instead of an exponential per sample.
      v.partials_[v.count_++] = {hz * p.ratio / kRate, p.amp, 1.0f, std::exp(-1.0f / (p.tau * kRate))};
      longest = std::max(longest, p.tau);
    }
    v.length_ = At(longest * 7.0f);
    v.attack_ = attack;
    return v;
  }
  static Voice Hold(float start, float length, float hz, float amp, float attack, float release) {
    Voice v(Kind::Hold, start, amp);
    v.length_ = At(length + release);
    v.hz_ = hz;
    v.attack_ = attack;
    v.hold_ = length;
    v.release_ = release;
    return v;
  }
  static Voice NoiseBurst(float start, float amp, float tau, float lowHz, float highHz, uint32_t seed) {
    Voice v(Kind::Noise, start, amp);
    v.noise_ = Noise(seed);
    v.lo_ = OnePole(lowHz);
    v.hi_ = OnePole(highHz);
    v.length_ = At(tau * 7.0f);
    v.decay_ = std::exp(-1.0f / (tau * kRate));
    return v;
  }
  static Voice Sweep(float start, float fromHz, float toHz, float glide, float amp, float tau, int harmonics = 1) {
    Voice v(Kind::Sweep, start, amp);
    v.length_ = At(tau * 7.0f);
    v.hz_ = fromHz;
    v.toHz_ = toHz;
    v.decay_ = std::exp(-1.0f / (tau * kRate));
    v.glideDecay_ = std::exp(-1.0f / (glide * kRate));
    v.harmonics_ = harmonics;
    return v;
  }

  size_t Start() const { return start_; }
  void MoveTo(size_t start) { start_ = start; }
  size_t Length() const { return length_; }
  bool Done() const { return i_ >= length_; }
  // Adds its next samples to out[0] to out[n - 1], fewer if it ends first;
  // returns how many. Each sample is the same whatever the blocks.
  size_t Add(float* out, size_t n);
  // Goes on n samples without sounding.
  void Skip(size_t n) {
    float scratch[256];
    while (n > 0 && !Done()) n -= Add(scratch, std::min(n, std::size(scratch)));
  }
  // Adds the whole note to the mixer at its start.
  void AddTo(Mixer& m) {
    if (start_ < m.buf.size()) Add(m.buf.data() + start_, m.buf.size() - start_);
  }

 private:
  Voice(Kind kind, float start, float amp) : kind_(kind), start_(At(start)), amp_(amp) {}
  struct Tone {
    float step, amp, env, decay;
  };

  Kind kind_;
  size_t start_, length_ = 0, i_ = 0;
  float amp_, attack_ = 0, hz_ = 0, toHz_ = 0, hold_ = 0, release_ = 0;
  float env_ = 1.0f, decay_ = 1.0f, glideDecay_ = 1.0f, bend_ = 1.0f, phase_ = 0;
  int harmonics_ = 1;
  Tone partials_[8] = {};
  size_t count_ = 0;
  Noise noise_{0};
  OnePole lo_{1.0f}, hi_{1.0f};
};

size_t Voice::Add(float* out, size_t n) {
  n = std::min(n, length_ - std::min(length_, i_));
  const SineTable& sine = Sine();
  // One loop per kind, so the work per sample is only the arithmetic.
  switch (kind_) {
    case Kind::Strike:
      for (size_t j = 0; j < n; ++j, ++i_) {
        const float t = static_cast<float>(i_) / kRate;
        float v = 0;
        for (size_t k = 0; k < count_; ++k) {
          Tone& o = partials_[k];
          v += o.amp * o.env * sine(o.step * static_cast<float>(i_));
          o.env *= o.decay;
        }
        const float a = t < attack_ ? t / attack_ : 1.0f;
        out[j] += v * a * amp_;
      }
      break;
    case Kind::Hold:
      for (size_t j = 0; j < n; ++j, ++i_) {
        const float t = static_cast<float>(i_) / kRate;
        const float env = t < attack_ ? t / attack_ : (t < hold_ ? 1.0f : 1.0f - (t - hold_) / release_);
        const float ph = hz_ * t;
        const float v = sine(ph) + 0.25f * sine(ph * 2.0f) + 0.1f * sine(ph * 3.0f);
        out[j] += v * env * env * amp_;
      }
      break;
    case Kind::Noise:
      for (size_t j = 0; j < n; ++j, ++i_) {
        const float t = static_cast<float>(i_) / kRate;
        const float x = noise_.Next();
        const float band = hi_(x) - lo_(x);
        const float a = t < 0.001f ? t / 0.001f : 1.0f;
        out[j] += band * env_ * a * amp_;
        env_ *= decay_;
      }
      break;
    case Kind::Sweep:
      for (size_t j = 0; j < n; ++j, ++i_) {
        const float t = static_cast<float>(i_) / kRate;
        const float hz = toHz_ + (hz_ - toHz_) * bend_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        float v = 0;
        for (int k = 1; k <= harmonics_; ++k) v += sine(phase_ * static_cast<float>(k)) / static_cast<float>(k);
        const float a = t < 0.003f ? t / 0.003f : 1.0f;
        out[j] += v * env_ * a * amp_;
        env_ *= decay_;
        bend_ *= glideDecay_;
      }
      break;
  }
  return n;
}

void Strike(Mixer& m, float start, float hz, float amp, std::initializer_list<Partial> partials,
            float attack = 0.004f) {
  Voice::Strike(start, hz, amp, partials, attack).AddTo(m);
}
void NoiseBurst(Mixer& m, float start, float amp, float tau, float lowHz, float highHz, uint32_t seed) {
  Voice::NoiseBurst(start, amp, tau, lowHz, highHz, seed).AddTo(m);
}
void Sweep(Mixer& m, float start, float fromHz, float toHz, float glide, float amp, float tau, int harmonics = 1) {
  Voice::Sweep(start, fromHz, toHz, glide, amp, tau, harmonics).AddTo(m);
}

// Scales to the peak and converts; one-shots fade their last milliseconds.
Pcm Finish(const Mixer& m, float peak, bool fadeOut) {
  float maxAbs = 1e-6f;
  for (float v : m.buf) maxAbs = std::max(maxAbs, std::fabs(v));
  const float gain = peak * 32767.0f / maxAbs;
  Pcm pcm;
  pcm.samples.resize(m.buf.size());
  const size_t fade = fadeOut ? std::min(m.buf.size(), At(0.01f)) : 0;
  for (size_t i = 0; i < m.buf.size(); ++i) {
    float v = m.buf[i] * gain;
    size_t left = m.buf.size() - i;
    if (left <= fade) v *= static_cast<float>(left - 1) / static_cast<float>(fade);
    pcm.samples[i] = static_cast<int16_t>(std::lround(std::clamp(v, -32767.0f, 32767.0f)));
  }
  return pcm;
}

Pcm Tap(int variant) {
  const float pitches[] = {1250.0f, 1480.0f, 1100.0f};
  const float hz = pitches[variant % 3];
  Mixer m(0.22f);
  NoiseBurst(m, 0, 0.9f, 0.012f, 700.0f, 5000.0f, static_cast<uint32_t>(variant + 3));
  Strike(m, 0, hz, 0.35f, {{1.0f, 1.0f, 0.06f}, {2.32f, 0.6f, 0.045f}, {4.25f, 0.4f, 0.03f}, {6.1f, 0.25f, 0.02f}},
         0.001f);
  Sweep(m, 0, 150.0f + 15.0f * static_cast<float>(variant), 80.0f, 0.02f, 0.5f, 0.03f);
  return Finish(m, 0.8f, true);
}

Pcm BonusHit() {
  Mixer m(0.8f);
  const float notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i)
    Strike(m, 0.05f * static_cast<float>(i), MidiHz(notes[i]), 0.3f,
           {{1.0f, 1.0f, 0.16f}, {2.0f, 0.35f, 0.1f}, {3.01f, 0.15f, 0.06f}});
  NoiseBurst(m, 0, 0.3f, 0.03f, 3000.0f, 9000.0f, 17);
  return Finish(m, 0.75f, true);
}

Pcm BossDeath() {
  Mixer m(1.5f);
  Sweep(m, 0, 180.0f, 40.0f, 0.35f, 0.45f, 0.3f, 6);
  NoiseBurst(m, 0, 2.0f, 0.28f, 30.0f, 260.0f, 23);
  NoiseBurst(m, 0, 0.35f, 0.07f, 1500.0f, 8000.0f, 29);
  Strike(m, 0.55f, MidiHz(79), 0.25f, {{1.0f, 1.0f, 0.14f}, {2.0f, 0.3f, 0.08f}});
  Strike(m, 0.7f, MidiHz(84), 0.3f, {{1.0f, 1.0f, 0.18f}, {2.0f, 0.3f, 0.1f}, {3.0f, 0.1f, 0.05f}});
  return Finish(m, 0.8f, true);
}

// A bought upgrade or perk: two bright notes a fifth apart, like a coin.
Pcm Purchase() {
  Mixer m(0.45f);
  Strike(m, 0, MidiHz(88), 0.3f, {{1.0f, 1.0f, 0.07f}, {2.0f, 0.3f, 0.04f}, {3.0f, 0.1f, 0.03f}});
  Strike(m, 0.07f, MidiHz(95), 0.35f, {{1.0f, 1.0f, 0.09f}, {2.0f, 0.3f, 0.05f}, {3.0f, 0.1f, 0.03f}});
  return Finish(m, 0.6f, true);
}

// A press that cannot be paid: two short, low, dull bumps falling in pitch.
Pcm Refuse() {
  Mixer m(0.32f);
  Sweep(m, 0, 210.0f, 180.0f, 0.05f, 0.5f, 0.025f, 4);
  Sweep(m, 0.11f, 170.0f, 140.0f, 0.05f, 0.5f, 0.03f, 4);
  return Finish(m, 0.55f, true);
}

// The loudest sample of the music rendered whole at a gain of 1.
constexpr float kMusicPeak = 0.824044f;

// Eight bars of a bright progression, played twice with a changed ending:
// 120 beats a minute, 32 seconds in all. Its notes in the order they start.
std::vector<Voice> MusicScore() {
  constexpr float beat = 0.5f, bar = beat * 4;
  constexpr int bars = 16;
  std::vector<Voice> score;
  score.reserve(1024);
  struct Chord {
    float root;
    float tones[3];
  };
  const Chord chords[8] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
                           {48, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
  const float scale[] = {72, 74, 76, 79, 81, 84, 86};  // major pentatonic over two octaves
  const char* rhythms[4] = {"x.x.xx.x", "x..xx.x.", "x.xx.x..", "x.x.x.xx"};
  Noise pick(5);
  int degree = 2;
  float melody[8][8];  // one phrase, reused for the second half
  for (int b = 0; b < 8; ++b)
    for (int e = 0; e < 8; ++e) {
      int step = static_cast<int>(std::floor((pick.Next() + 1.0f) * 1.5f)) - 1;  // -1, 0 or +1
      degree = std::clamp(degree + step, 0, 6);
      melody[b][e] = scale[degree];
    }
  for (int b = 0; b < bars; ++b) {
    const Chord& ch = chords[b % 8];
    const float t0 = bar * static_cast<float>(b);
    for (float tone : ch.tones) score.push_back(Voice::Hold(t0, bar, MidiHz(tone), 0.05f, 0.25f, 0.5f));
    for (int k : {0, 2})
      score.push_back(Voice::Strike(t0 + beat * static_cast<float>(k), MidiHz(ch.root), 0.22f,
                                    {{1.0f, 1.0f, 0.35f}, {2.0f, 0.5f, 0.2f}, {3.0f, 0.15f, 0.1f}}, 0.006f));
    if (b % 2 == 1)
      score.push_back(
          Voice::Strike(t0 + beat * 3.5f, MidiHz(ch.root + 12), 0.14f, {{1.0f, 1.0f, 0.2f}, {2.0f, 0.4f, 0.1f}}));
    const char* rhythm = rhythms[(b % 8 == 7 && b >= 8) ? 3 : b % 4];
    for (int e = 0; e < 8; ++e) {
      if (rhythm[e] != 'x') continue;
      float note = melody[b % 8][e];
      if (b == bars - 1 && e >= 6) note = 72;  // the second ending comes home
      float when = t0 + beat * 0.5f * static_cast<float>(e);
      score.push_back(
          Voice::Strike(when, MidiHz(note), 0.12f, {{1.0f, 1.0f, 0.25f}, {2.0f, 0.45f, 0.12f}, {3.0f, 0.2f, 0.06f}}));
      score.push_back(
          Voice::Strike(when + beat * 0.75f, MidiHz(note), 0.035f, {{1.0f, 1.0f, 0.2f}, {2.0f, 0.3f, 0.1f}}));
    }
    for (int k = 0; k < 4; ++k) {
      float tb = t0 + beat * static_cast<float>(k);
      if (k % 2 == 0)
        score.push_back(Voice::Sweep(tb, 110.0f, 45.0f, 0.04f, 0.35f, 0.09f));
      else
        score.push_back(Voice::NoiseBurst(tb, 0.12f, 0.05f, 900.0f, 4000.0f, static_cast<uint32_t>(b * 8 + k)));
      score.push_back(Voice::NoiseBurst(tb + beat * 0.5f, 0.06f, 0.018f, 6000.0f, 14000.0f,
                                        static_cast<uint32_t>(b * 8 + k + 200)));
    }
  }
  // A note that would start past the end (the last echo) starts that much
  // into the loop instead, as on a ring.
  const size_t loop = At(bar * bars);
  for (Voice& v : score)
    if (v.Start() >= loop) v.MoveTo(v.Start() - loop);
  std::stable_sort(score.begin(), score.end(), [](const Voice& a, const Voice& b) { return a.Start() < b.Start(); });
  return score;
}

// The music's gain: its loudest sample, rendered whole, comes to 0.7 of full
// scale. A stream cannot look ahead for its peak, so it is fixed here (the
// tests check it still holds).
constexpr float kMusicGain = 0.7f * 32767.0f / kMusicPeak;

}  // namespace

struct MusicStream::State {
  std::vector<Voice> score = MusicScore();
  size_t loop = kLoopSamples;
  // Notes sounding or about to, by absolute start (a note of the previous
  // pass may have started before 0).
  struct Playing {
    Voice voice;
    int64_t start;
  };
  std::vector<Playing> playing;
  std::vector<float> mix;
  int64_t position = 0;
  size_t nextNote = 0;  // in the score, for the pass that starts at passStart
  int64_t passStart = 0;
};

MusicStream::MusicStream() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.playing.reserve(256);
  // Tails of the last notes run past the loop's end into the start of the
  // next pass; the first pass gets them too, from a pass before it.
  const auto loop = static_cast<int64_t>(s.loop);
  for (const Voice& v : s.score) {
    const auto end = static_cast<int64_t>(v.Start() + v.Length());
    if (end <= loop) continue;
    State::Playing p{v, static_cast<int64_t>(v.Start()) - loop};
    p.voice.Skip(static_cast<size_t>(-p.start));
    s.playing.push_back(p);
  }
}

MusicStream::~MusicStream() = default;

void MusicStream::Render(int16_t* out, size_t count) {
  State& s = *state_;
  s.mix.assign(count, 0.0f);
  const int64_t end = s.position + static_cast<int64_t>(count);
  while (s.passStart + static_cast<int64_t>(s.score[s.nextNote].Start()) < end) {
    s.playing.push_back({s.score[s.nextNote], s.passStart + static_cast<int64_t>(s.score[s.nextNote].Start())});
    if (++s.nextNote == s.score.size()) {
      s.nextNote = 0;
      s.passStart += static_cast<int64_t>(s.loop);
    }
  }
  for (State::Playing& p : s.playing) {
    const int64_t from = std::max(p.start, s.position);
    if (from < end) p.voice.Add(s.mix.data() + (from - s.position), static_cast<size_t>(end - from));
  }
  s.playing.erase(
      std::remove_if(s.playing.begin(), s.playing.end(), [](const State::Playing& p) { return p.voice.Done(); }),
      s.playing.end());
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s.mix[i] * kMusicGain, -32767.0f, 32767.0f)));
  s.position = end;
}

namespace {

Pcm Music() {
  MusicStream stream;
  Pcm pcm;
  pcm.samples.resize(stream.LoopSamples());
  stream.Render(pcm.samples.data(), pcm.samples.size());
  return pcm;
}

}  // namespace

const std::vector<std::string_view>& ClipNames() {
  static const std::vector<std::string_view> names = {"tap1",       "tap2",     "tap3",   "bonus_hit",
                                                      "boss_death", "purchase", "refuse", "music"};
  return names;
}

Pcm Synthesize(std::string_view name) {
  if (name == "tap1") return Tap(0);
  if (name == "tap2") return Tap(1);
  if (name == "tap3") return Tap(2);
  if (name == "bonus_hit") return BonusHit();
  if (name == "boss_death") return BossDeath();
  if (name == "purchase") return Purchase();
  if (name == "refuse") return Refuse();
  if (name == "music") return Music();
  return {};
}

std::vector<uint8_t> WavBytes(const Pcm& pcm) {
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  size_t at = 0;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  };
  auto tag = [&](const char* t) {
    std::memcpy(&out[at], t, 4);
    at += 4;
  };
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // integer PCM
  put(1, 2);  // mono
  put(kSampleRate, 4);
  put(kSampleRate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (int16_t s : pcm.samples) put(static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace quarry::sound
