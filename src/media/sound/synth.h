// Sounds synthesised by code at start-up: tap hits, the bonus hit, the boss's
// death and a looping music track, as 16-bit mono PCM at 44.1 kHz.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quarry::sound {

inline constexpr int kSampleRate = 44100;

struct Pcm {
  std::vector<int16_t> samples;  // mono
  double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

// "tap1", "tap2", "tap3", "bonus_hit", "boss_death" and "music".
const std::vector<std::string_view>& ClipNames();
// Empty for an unknown name.
Pcm Synthesize(std::string_view name);

// The clip as a complete WAV file in memory, for loaders that take files.
std::vector<uint8_t> WavBytes(const Pcm& pcm);

}  // namespace quarry::sound
