// The synthesised clips and their WAV form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/sound/synth.h"

namespace quarry::sound {
namespace {

int Peak(const Pcm& p) {
  int peak = 0;
  for (int16_t s : p.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(Synth, ClipsHaveTheirLengthsAndAreAudibleWithoutClipping) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {{"tap1", 0.05, 0.3},      {"tap2", 0.05, 0.3},    {"tap3", 0.05, 0.3},  {"bonus_hit", 0.2, 1.0},
                        {"boss_death", 0.6, 2.0}, {"purchase", 0.1, 0.5}, {"refuse", 0.1, 0.4}, {"music", 20.0, 40.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Pcm p = Synthesize(k.name);
    EXPECT_GE(p.Seconds(), k.minSeconds);
    EXPECT_LE(p.Seconds(), k.maxSeconds);
    EXPECT_GT(Peak(p), 8000);
    EXPECT_LT(Peak(p), 32767);
  }
  EXPECT_TRUE(Synthesize("nothing").samples.empty());
  EXPECT_EQ(ClipNames().size(), std::size(cases));
}

TEST(Synth, SameClipEveryTimeAndTapVariantsDiffer) {
  EXPECT_EQ(Synthesize("music").samples, Synthesize("music").samples);
  EXPECT_EQ(Synthesize("tap2").samples, Synthesize("tap2").samples);
  EXPECT_NE(Synthesize("tap1").samples, Synthesize("tap2").samples);
  EXPECT_NE(Synthesize("tap2").samples, Synthesize("tap3").samples);
}

TEST(Synth, OneShotsStartAndEndInSilence) {
  for (const char* name : {"tap1", "tap2", "tap3", "bonus_hit", "boss_death", "purchase", "refuse"}) {
    SCOPED_TRACE(name);
    Pcm p = Synthesize(name);
    EXPECT_LT(std::abs(p.samples.front()), 300);
    EXPECT_EQ(p.samples.back(), 0);
  }
}

// Looping jumps from the last sample to the first; that step must be no
// bigger than the ordinary steps of the music, or it clicks.
TEST(Synth, MusicLoopSeamIsAsSmoothAsTheMusic) {
  Pcm p = Synthesize("music");
  std::vector<int> steps;
  for (size_t i = 1; i < p.samples.size(); ++i) steps.push_back(std::abs(p.samples[i] - p.samples[i - 1]));
  std::sort(steps.begin(), steps.end());
  int typical = steps[steps.size() * 999 / 1000];
  int seam = std::abs(p.samples.front() - p.samples.back());
  EXPECT_LE(seam, typical);
  // The loop must not start or end on a gap of silence either.
  int edges = 0;
  for (size_t i = 0; i < 2205; ++i)
    edges = std::max({edges, std::abs(static_cast<int>(p.samples[i])),
                      std::abs(static_cast<int>(p.samples[p.samples.size() - 1 - i]))});
  EXPECT_GT(edges, 500);
}

// The desktop plays the music from a stream, a block at a time: every pass
// is the whole loop, whatever the blocks, and it is as loud as its gain
// says (its loudest sample at 0.7 of full scale).
TEST(Synth, MusicStreamedInBlocksIsTheLoopPassAfterPass) {
  const Pcm whole = Synthesize("music");
  int peak = 0;
  for (int16_t v : whole.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_NEAR(peak, 0.7 * 32767, 1.5) << "the music's peak moved: its gain needs working out again";
  MusicStream stream;
  ASSERT_EQ(stream.LoopSamples(), whole.samples.size());
  std::vector<int16_t> played(whole.samples.size() * 2 + 5000);
  size_t at = 0;
  for (size_t block : {1u, 441u, 1024u, 1u, 4095u}) {
    for (; at + block <= played.size() && at < played.size() / 2; at += block) stream.Render(&played[at], block);
  }
  stream.Render(&played[at], played.size() - at);
  for (size_t pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_TRUE(std::equal(whole.samples.begin(), whole.samples.end(), played.begin() + pass * whole.samples.size()));
  }
  EXPECT_TRUE(std::equal(played.begin() + 2 * whole.samples.size(), played.end(), whole.samples.begin()));
}

TEST(Synth, WavBytesHoldAMonoPcmFile) {
  Pcm p;
  p.samples = {0, 1, -1, 32767, -32768};
  std::vector<uint8_t> w = WavBytes(p);
  ASSERT_EQ(w.size(), 44u + 10u);
  auto u32 = [&](size_t at) {
    return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<uint32_t>(w[at + 3]) << 24;
  };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(w[at] | w[at + 1] << 8); };
  EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
  EXPECT_EQ(u32(4), w.size() - 8);
  EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0);
  EXPECT_EQ(u32(40), 10u);
  for (size_t i = 0; i < p.samples.size(); ++i) EXPECT_EQ(static_cast<int16_t>(u16(44 + i * 2)), p.samples[i]);
}

}  // namespace
}  // namespace quarry::sound
