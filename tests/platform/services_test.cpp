// The random sources and the recording services that tests rely on.
#include "platform/services.h"

#include <gtest/gtest.h>

#include <set>

namespace quarry {
namespace {

TEST(RandomTest, FloatRangesIncludeBothEndsAndIntRangesExcludeTheTop) {
  SeededRandom r(7);
  // Both start outside the drawn range on the wrong side, so the first draw replaces each of them.
  float lo = 10, hi = -10;
  std::set<int32_t> ints;
  for (int i = 0; i < 200000; ++i) {
    const float f = r.Range(-5.0f, 5.0f);
    ASSERT_GE(f, -5.0f);
    ASSERT_LE(f, 5.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    // The argument types pick the overload: two ints give a range without its top, two floats one
    // that may reach it.
    const int32_t k = r.Range(0, 3);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 3);
    ints.insert(k);
    const float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // The exact ends are not demanded. An even spread puts about 200 of the 200000 draws in the last
  // 0.01 of a range 10 wide, so missing this margin means the range falls short.
  EXPECT_LT(lo, -4.99f);
  EXPECT_GT(hi, 4.99f);
  EXPECT_EQ(ints.size(), 3u);
  EXPECT_EQ(r.Range(4, 4), 4) << "an empty range gives its bottom";
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  SeededRandom a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.Range(0.0f, 1.0f);
    EXPECT_EQ(x, b.Range(0.0f, 1.0f));
    // The |= does not short-circuit, so c is drawn in every round and stays in step with a and b.
    // One differing draw is enough.
    differs |= x != c.Range(0.0f, 1.0f);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, ScriptedDrawsComeFirstThenTheSeededSource) {
  ScriptedRandom r(1);
  // The queue is served in order across both overloads: 2.5 goes to the float draw, 1.9 is cut to
  // 1, and 7.0 is held to 2, the highest int below the excluded top of 3.
  r.Queue(2.5f);
  r.Queue(1.9f);
  r.Queue(7.0f);
  EXPECT_EQ(r.Range(1.0f, 3.0f), 2.5f);
  EXPECT_EQ(r.Range(0, 3), 1) << "an int draw truncates the queued value";
  EXPECT_EQ(r.Range(0, 3), 2) << "and keeps it inside the range";
  EXPECT_EQ(r.Pending(), 0u);
  const float f = r.Range(1.0f, 3.0f);
  EXPECT_GE(f, 1.0f);
  EXPECT_LE(f, 3.0f);
}

TEST(ServicesTest, RecordersKeepWhatHappenedUntilTaken) {
  RecordingLog log;
  log.Info("Loaded");
  log.Warning("careful");
  EXPECT_TRUE(log.Contains("Loaded"));
  const auto entries = log.Take();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
  EXPECT_TRUE(log.Entries().empty());

  RecordingAudio audio;
  audio.PlayOneShot("tap1");
  audio.StartTrack(9, "music", true);
  audio.PauseTrack(9);
  EXPECT_FALSE(audio.Tracks()[0].playing);
  audio.ResumeTrack(9);
  EXPECT_TRUE(audio.Tracks()[0].playing);
  audio.ResumeTrack(9);
  audio.StopTrack(9);
  EXPECT_TRUE(audio.Tracks().empty());
  EXPECT_EQ(audio.Take(),
            (std::vector<std::string>{"tap1", "music started", "music paused", "music resumed", "music stopped"}))
      << "one line per change of a track, none for resuming a playing one";
}

// A log written every frame for hours keeps its newest lines within its
// capacity and counts the ones it let go, in order.
TEST(ServicesTest, ABoundedLogKeepsItsNewestLinesAndCountsTheRest) {
  RecordingLog log(nullptr, 100);
  for (int i = 0; i < 1000; ++i) log.Info(std::to_string(i));
  // Only a band from 50 to 100 is required, which leaves the log free to drop old lines in
  // batches.
  ASSERT_LE(log.Entries().size(), 100u);
  ASSERT_GE(log.Entries().size(), 50u);
  EXPECT_EQ(log.Entries().back().text, "999");
  const size_t kept = log.Entries().size();
  // The kept lines must be the unbroken tail: with 60 kept, the first would be "940".
  for (size_t i = 0; i < kept; ++i) EXPECT_EQ(log.Entries()[i].text, std::to_string(1000 - kept + i));
  EXPECT_EQ(log.TakeDropped(), 1000 - kept);
  EXPECT_EQ(log.TakeDropped(), 0u);
  RecordingLog unbounded;
  for (int i = 0; i < 1000; ++i) unbounded.Info("line");
  EXPECT_EQ(unbounded.Entries().size(), 1000u);
}

TEST(ServicesTest, ScriptedAdsDeliverResultsOnlyWhenPolled) {
  ScriptedAds ads;
  std::vector<AdResult> results;
  EXPECT_FALSE(ads.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); })) << "nothing ready";
  ads.SetReady(true);
  EXPECT_TRUE(ads.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); }));
  ads.Complete(AdResult::Finished);
  EXPECT_TRUE(results.empty());
  ads.Poll();
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
  // The Finished result closed the only accepted show, so this one has no callback to go to.
  ads.Complete(AdResult::Skipped);
  ads.Poll();
  EXPECT_EQ(results.size(), 1u) << "a result with no open show is dropped";
}

}  // namespace
}  // namespace quarry
