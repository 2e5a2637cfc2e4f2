// Real and test implementations of the small services.
#include "platform/services.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace quarry {

namespace {
// Steps x by a fixed odd constant and returns a scrambled copy, so repeated calls on one x give a
// sequence. The scrambling maps different inputs to different outputs.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must lie between 1 and 31: with 0 the right shift would be by 32 bits, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

SeededRandom::SeededRandom(uint64_t seed) {
  uint64_t x = seed;
  // a is drawn before b, and the two always differ, so the four words are never all zero. An
  // all-zero state would make Next return 0 forever.
  const uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t SeededRandom::Next() {
  const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
  // Taken before the exclusive-ors below change s_[1]. Their order is part of the generator, and
  // changing it changes the draws for every seed.
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

bool SeededRandom::Tell(RandomPosition& at) const {
  // Also clears taken, so ScriptedRandom::Tell must write its own count after calling this.
  at = RandomPosition{};
  for (size_t i = 0; i < 4; ++i) at.words[i] = s_[i];
  return true;
}

bool SeededRandom::Seek(const RandomPosition& at) {
  for (size_t i = 0; i < 4; ++i) s_[i] = at.words[i];
  return true;
}

float SeededRandom::Range(float min, float max) {
  // 24 random bits over 2^24 - 1 steps reach both ends of the range.
  const float unit = static_cast<float>(Next() >> 8) / 16777215.0f;
  // With min above max this runs downwards from min. The clamp trims rounding past either end and
  // sorts the bounds first, as std::clamp requires.
  const float v = min + (max - min) * unit;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

int32_t SeededRandom::Range(int32_t min, int32_t maxExclusive) {
  // An empty range draws nothing, so the sequence stays where it was.
  if (maxExclusive <= min) return min;
  // Subtracted in 64 bits, since the distance between two int32_t values can overflow 32.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Scales the draw to 0..span-1 by keeping the high half of the product. For Range(10, 16) the
  // span is 6: a draw of 0x80000000 picks 3 and returns 13, and the largest draw picks 5 and
  // returns 15.
  const uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

void ScriptedRandom::Queue(float value) {
  if (next_ == queued_.size()) {
    queued_.clear();
    next_ = 0;
  }
  queued_.push_back(value);
}

bool ScriptedRandom::Tell(RandomPosition& at) const {
  fallback_.Tell(at);
  at.taken = next_;
  return true;
}

bool ScriptedRandom::Seek(const RandomPosition& at) {
  // Checked before the fallback moves, so a refused position changes nothing.
  if (at.taken > queued_.size()) return false;
  fallback_.Seek(at);
  next_ = static_cast<size_t>(at.taken);
  return true;
}

float ScriptedRandom::Range(float min, float max) {
  if (next_ == queued_.size()) return fallback_.Range(min, max);
  return queued_[next_++];
}

int32_t ScriptedRandom::Range(int32_t min, int32_t maxExclusive) {
  if (next_ == queued_.size()) return fallback_.Range(min, maxExclusive);
  // The value is used up even when the range is empty or the value is not finite. Range(0, 5)
  // turns 2.9 into 2, 7.5 into 4 and -1 into 0.
  const float v = queued_[next_++];
  if (!std::isfinite(v)) return min;
  const float lo = static_cast<float>(min);
  const float hi = static_cast<float>(maxExclusive);
  if (maxExclusive <= min) return min;
  if (v < lo) return min;
  if (v >= hi) return maxExclusive - 1;
  return static_cast<int32_t>(v);
}

int SystemClock::Hour() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour;
}

double SystemClock::EpochSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string LocalTimeText(std::time_t when, const char* format) {
  std::tm local{};
  // Stays as it is when localtime_r fails. The formatted text must fit in 31 characters and the
  // closing zero.
  char text[32] = "unknown-time";
  if (localtime_r(&when, &local) != nullptr) std::strftime(text, sizeof text, format, &local);
  return text;
}

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void StderrLog::Write(LogLevel level, std::string_view text) {
  // Relies on LogLevel being declared from least to most severe.
  if (level < least_) return;
  const std::string_view name = LogLevelName(level);
  // A string_view need not end in a zero, so each length is passed as the precision.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
               text.data());
}

namespace {

// Makes room for one more entry in a bounded recording: half at a time, so
// that a recording written every frame moves its entries seldom and keeps
// the newest ones.
template <typename T>
void MakeRoom(std::vector<T>& entries, size_t capacity, size_t& dropped) {
  if (capacity == 0 || entries.size() < capacity) return;
  // At least one entry goes, or a capacity of 1 would never make room. With capacity 100, the
  // hundred-and-first entry first drops the oldest 50.
  const size_t drop = std::max<size_t>(entries.size() / 2, 1);
  entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(drop));
  dropped += drop;
}

size_t TakeCount(size_t& count) {
  const size_t n = count;
  count = 0;
  return n;
}

}  // namespace

void RecordingLog::Write(LogLevel level, std::string_view text) {
  MakeRoom(entries_, capacity_, dropped_);
  entries_.push_back(Entry{level, std::string(text)});
  if (next_) next_->Write(level, text);
}

size_t RecordingLog::TakeDropped() { return TakeCount(dropped_); }

std::vector<RecordingLog::Entry> RecordingLog::Take() {
  std::vector<Entry> out;
  out.swap(entries_);
  return out;
}

bool RecordingLog::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == text; });
}

// The pointer is good only until tracks_ grows or loses an entry.
RecordingAudio::Track* RecordingAudio::Find(uint64_t source) {
  for (Track& t : tracks_)
    if (t.source == source) return &t;
  return nullptr;
}

void RecordingAudio::StartTrack(uint64_t source, std::string_view clip, bool) {
  // A known source reuses its entry, so there is one track per source. Starting it again is
  // recorded even if it was already playing.
  if (Track* t = Find(source)) {
    t->clip = std::string(clip);
    t->playing = true;
  } else {
    tracks_.push_back(Track{source, std::string(clip), true});
  }
  Record(std::string(clip) + " started");
}

void RecordingAudio::PauseTrack(uint64_t source) {
  Track* t = Find(source);
  if (!t || !t->playing) return;
  t->playing = false;
  Record(t->clip + " paused");
}

void RecordingAudio::ResumeTrack(uint64_t source) {
  Track* t = Find(source);
  if (!t || t->playing) return;
  t->playing = true;
  Record(t->clip + " resumed");
}

void RecordingAudio::StopTrack(uint64_t source) {
  Track* t = Find(source);
  if (!t) return;
  // Recorded before the erase, which destroys the clip name t points to.
  Record(t->clip + " stopped");
  tracks_.erase(tracks_.begin() + (t - tracks_.data()));
}

void RecordingAudio::Record(std::string entry) {
  MakeRoom(played_, capacity_, dropped_);
  played_.push_back(std::move(entry));
}

size_t RecordingAudio::TakeDropped() { return TakeCount(dropped_); }

std::vector<std::string> RecordingAudio::Take() {
  std::vector<std::string> out;
  out.swap(played_);
  return out;
}

void ScriptedAds::Initialize(std::string_view gameId, bool) {
  ++initializations_;
  gameId_ = std::string(gameId);
}

bool ScriptedAds::Show(std::string_view, Finish onFinish) {
  // An empty callback is refused here because Poll calls each one without checking it.
  if (!ready_ || !onFinish) return false;
  ++shows_;
  open_.push_back(std::move(onFinish));
  return true;
}

void ScriptedAds::Poll() {
  while (!pending_.empty() && !open_.empty()) {
    // Show and result both leave their lists before the callback runs, as it may call Show or
    // Complete and change those lists. Shows are answered in the order they were opened.
    Finish finish = std::move(open_.front());
    open_.erase(open_.begin());
    const AdResult result = pending_.front();
    pending_.erase(pending_.begin());
    finish(result);
  }
  // Results left without an open show are discarded, so one queued too early does not answer a
  // later show.
  pending_.clear();
}

}  // namespace quarry
