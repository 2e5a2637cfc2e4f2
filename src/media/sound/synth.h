// Sounds synthesised by code at start-up: tap hits, the bonus hit, the boss's
// death, a purchase and a refused press, and a looping music track, as
// 16-bit mono PCM at 44.1 kHz.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace quarry::sound {

inline constexpr int kSampleRate = 44100;

struct Pcm {
  std::vector<int16_t> samples;  // mono
  double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

// "tap1", "tap2", "tap3", "bonus_hit", "boss_death", "purchase", "refuse"
// and "music".
const std::vector<std::string_view>& ClipNames();
// Empty for an unknown name.
Pcm Synthesize(std::string_view name);

// The looping music, synthesised a block at a time while it plays, so that
// it starts at once and never needs the whole loop in memory. Note tails that
// run past the loop's end sound at its start, the first time too, so every
// pass is the same and the loop is seamless. Synthesize("music") is one pass.
class MusicStream {
 public:
  MusicStream();
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // The next count samples, continuing where the last call ended and
  // starting over at the end of each pass.
  void Render(int16_t* out, size_t count);
  // One pass: sixteen bars of two seconds.
  static constexpr size_t kLoopSamples = size_t{32} * kSampleRate;
  size_t LoopSamples() const { return kLoopSamples; }

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The clip as a complete WAV file in memory, for loaders that take files.
std::vector<uint8_t> WavBytes(const Pcm& pcm);

}  // namespace quarry::sound
