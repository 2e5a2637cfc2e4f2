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

// Mixes into a buffer; with ring set, indices wrap around its length.
struct Mixer {
  std::vector<float> buf;
  bool ring = false;
  explicit Mixer(float seconds, bool isRing = false)
      : buf(static_cast<size_t>(seconds * kRate + 0.5f), 0.0f), ring(isRing) {}
  void Add(size_t i, float v) {
    if (ring) i %= buf.size();
    if (i < buf.size()) buf[i] += v;
  }
};

size_t At(float seconds) { return static_cast<size_t>(seconds * kRate + 0.5f); }

// A struck tone: partials with their own decay, a short attack, cut off once
// it is inaudible.
struct Partial {
  float ratio, amp, tau;
};
void Strike(Mixer& m, float start, float hz, float amp, std::initializer_list<Partial> partials,
            float attack = 0.004f) {
  struct Voice {
    float step, amp, env, decay;
  };
  Voice voices[8];
  size_t count = 0;
  float longest = 0;
  for (const Partial& p : partials) {
    if (count == std::size(voices)) break;
    // A per-sample decay factor instead of an exponential per sample.
    voices[count++] = {hz * p.ratio / kRate, p.amp, 1.0f, std::exp(-1.0f / (p.tau * kRate))};
    longest = std::max(longest, p.tau);
  }
  const size_t len = At(longest * 7.0f), s0 = At(start);
  const SineTable& sine = Sine();
  for (size_t i = 0; i < len; ++i) {
    float t = static_cast<float>(i) / kRate;
    float v = 0;
    for (size_t k = 0; k < count; ++k) {
      Voice& o = voices[k];
      v += o.amp * o.env * sine(o.step * static_cast<float>(i));
      o.env *= o.decay;
    }
    float a = t < attack ? t / attack : 1.0f;
    m.Add(s0 + i, v * a * amp);
  }
}

// A held tone with attack and release, for the pad.
void Hold(Mixer& m, float start, float length, float hz, float amp, float attack, float release) {
  const size_t s0 = At(start), len = At(length + release);
  const SineTable& sine = Sine();
  for (size_t i = 0; i < len; ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = t < attack ? t / attack : (t < length ? 1.0f : 1.0f - (t - length) / release);
    float ph = hz * t;
    float v = sine(ph) + 0.25f * sine(ph * 2.0f) + 0.1f * sine(ph * 3.0f);
    m.Add(s0 + i, v * env * env * amp);
  }
}

// A noise burst through a band of two one-pole filters.
void NoiseBurst(Mixer& m, float start, float amp, float tau, float lowHz, float highHz, uint32_t seed) {
  Noise n(seed);
  OnePole hi(highHz), lo(lowHz);
  const size_t s0 = At(start), len = At(tau * 7.0f);
  const float decay = std::exp(-1.0f / (tau * kRate));
  float env = 1.0f;
  for (size_t i = 0; i < len; ++i) {
    float t = static_cast<float>(i) / kRate;
    float x = n.Next();
    float band = hi(x) - lo(x);
    float a = t < 0.001f ? t / 0.001f : 1.0f;
    m.Add(s0 + i, band * env * a * amp);
    env *= decay;
  }
}

// A sine whose pitch falls exponentially from one frequency to another.
void Sweep(Mixer& m, float start, float fromHz, float toHz, float glide, float amp, float tau, int harmonics = 1) {
  const size_t s0 = At(start), len = At(tau * 7.0f);
  const SineTable& sine = Sine();
  const float decay = std::exp(-1.0f / (tau * kRate)), glideDecay = std::exp(-1.0f / (glide * kRate));
  float phase = 0, env = 1.0f, bend = 1.0f;
  for (size_t i = 0; i < len; ++i) {
    float t = static_cast<float>(i) / kRate;
    float hz = toHz + (fromHz - toHz) * bend;
    phase += hz / kRate;
    phase -= std::floor(phase);
    float v = 0;
    for (int k = 1; k <= harmonics; ++k) v += sine(phase * static_cast<float>(k)) / static_cast<float>(k);
    float a = t < 0.003f ? t / 0.003f : 1.0f;
    m.Add(s0 + i, v * env * a * amp);
    env *= decay;
    bend *= glideDecay;
  }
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

// Eight bars of a bright progression, played twice with a changed ending:
// 120 beats a minute, 32 seconds in all.
Pcm Music() {
  constexpr float beat = 0.5f, bar = beat * 4;
  constexpr int bars = 16;
  Mixer m(bar * bars, true);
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
    for (float tone : ch.tones) Hold(m, t0, bar, MidiHz(tone), 0.05f, 0.25f, 0.5f);
    for (int k : {0, 2})
      Strike(m, t0 + beat * static_cast<float>(k), MidiHz(ch.root), 0.22f,
             {{1.0f, 1.0f, 0.35f}, {2.0f, 0.5f, 0.2f}, {3.0f, 0.15f, 0.1f}}, 0.006f);
    if (b % 2 == 1) Strike(m, t0 + beat * 3.5f, MidiHz(ch.root + 12), 0.14f, {{1.0f, 1.0f, 0.2f}, {2.0f, 0.4f, 0.1f}});
    const char* rhythm = rhythms[(b % 8 == 7 && b >= 8) ? 3 : b % 4];
    for (int e = 0; e < 8; ++e) {
      if (rhythm[e] != 'x') continue;
      float note = melody[b % 8][e];
      if (b == bars - 1 && e >= 6) note = 72;  // the second ending comes home
      float when = t0 + beat * 0.5f * static_cast<float>(e);
      Strike(m, when, MidiHz(note), 0.12f, {{1.0f, 1.0f, 0.25f}, {2.0f, 0.45f, 0.12f}, {3.0f, 0.2f, 0.06f}});
      Strike(m, when + beat * 0.75f, MidiHz(note), 0.035f, {{1.0f, 1.0f, 0.2f}, {2.0f, 0.3f, 0.1f}});
    }
    for (int k = 0; k < 4; ++k) {
      float tb = t0 + beat * static_cast<float>(k);
      if (k % 2 == 0)
        Sweep(m, tb, 110.0f, 45.0f, 0.04f, 0.35f, 0.09f);
      else
        NoiseBurst(m, tb, 0.12f, 0.05f, 900.0f, 4000.0f, static_cast<uint32_t>(b * 8 + k));
      NoiseBurst(m, tb + beat * 0.5f, 0.06f, 0.018f, 6000.0f, 14000.0f, static_cast<uint32_t>(b * 8 + k + 200));
    }
  }
  return Finish(m, 0.7f, false);
}

}  // namespace

const std::vector<std::string_view>& ClipNames() {
  static const std::vector<std::string_view> names = {"tap1", "tap2", "tap3", "bonus_hit", "boss_death", "music"};
  return names;
}

Pcm Synthesize(std::string_view name) {
  if (name == "tap1") return Tap(0);
  if (name == "tap2") return Tap(1);
  if (name == "tap3") return Tap(2);
  if (name == "bonus_hit") return BonusHit();
  if (name == "boss_death") return BossDeath();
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
