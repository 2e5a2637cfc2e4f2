// The services through which the game reaches the outside world: random
// numbers, the clock, the debug log, audio, advertising, web addresses, a
// phone's vibration and the player's save controls.
// Each is a small interface; a null implementation is a valid service.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notices.h"
#include "platform/prefs.h"
#include "platform/save_transfer.h"

namespace quarry {

// Where a random source stands in its sequence: the generator's words and,
// for a scripted source, how many queued values it has taken.
struct RandomPosition {
  uint32_t words[4] = {};
  uint64_t taken = 0;
  bool operator==(const RandomPosition&) const = default;
};

// Random source. Float ranges include both ends; int ranges exclude the top.
class Random {
 public:
  virtual ~Random() = default;
  virtual float Range(float min, float max) = 0;
  virtual int32_t Range(int32_t min, int32_t maxExclusive) = 0;
  virtual float Value() { return Range(0.0f, 1.0f); }
  // Its position, and a return to one it gave: the draws after Seek are the
  // ones that followed Tell. False for a source that cannot go back.
  virtual bool Tell(RandomPosition&) const { return false; }
  virtual bool Seek(const RandomPosition&) { return false; }
};

// xoshiro128** seeded through splitmix64; same seed, same draws.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(uint64_t seed = 1);
  float Range(float min, float max) override;
  int32_t Range(int32_t min, int32_t maxExclusive) override;
  uint32_t Next();
  bool Tell(RandomPosition& at) const override;
  bool Seek(const RandomPosition& at) override;

 private:
  uint32_t s_[4];
};

// Returns queued values first (a float draw takes the next queued value as
// it is, an int draw truncates it), then falls back to a seeded source. A
// position it told stays good until more values are queued.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(uint64_t seed = 1) : fallback_(seed) {}
  void Queue(float value);
  size_t Pending() const { return queued_.size() - next_; }
  float Range(float min, float max) override;
  int32_t Range(int32_t min, int32_t maxExclusive) override;
  bool Tell(RandomPosition& at) const override;
  bool Seek(const RandomPosition& at) override;

 private:
  // Taken values stay until the queue runs dry, so that Seek can go back.
  std::vector<float> queued_;
  size_t next_ = 0;
  SeededRandom fallback_;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int Hour() = 0;  // local hour of the day, 0 to 23
  // The wall clock: seconds since 1970-01-01 00:00 UTC. It may jump either
  // way (the player sets the clock).
  virtual double EpochSeconds() = 0;
};

class SystemClock : public Clock {
 public:
  int Hour() override;
  double EpochSeconds() override;
};

// A moment in local time, through strftime's format, for the names of kept
// copies and for log lines; "unknown-time" when it has no local time.
std::string LocalTimeText(std::time_t when, const char* format);

// Seconds on a clock that never goes back; the file store's commit pace.
double MonotonicSeconds();

// Stands still unless told: the hour, and a wall clock that starts at a
// fixed moment (2025-01-01 00:00 UTC) and moves only when advanced.
class FixedClock : public Clock {
 public:
  static constexpr double kStartEpochSeconds = 1735689600;
  explicit FixedClock(int hour = 12) : hour_(hour) {}
  int Hour() override { return hour_; }
  void Set(int hour) { hour_ = hour; }
  double EpochSeconds() override { return epochSeconds_; }
  void SetEpochSeconds(double seconds) { epochSeconds_ = seconds; }
  void Advance(double seconds) { epochSeconds_ += seconds; }

 private:
  int hour_;
  double epochSeconds_ = kStartEpochSeconds;
};

enum class LogLevel : uint8_t { Info, Warning, Error };
std::string_view LogLevelName(LogLevel level);

class Log {
 public:
  virtual ~Log() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
};

class NullLog : public Log {
 public:
  void Write(LogLevel, std::string_view) override {}
};

// Prints "info: text" lines to standard error, those of at least a level.
class StderrLog : public Log {
 public:
  explicit StderrLog(LogLevel least = LogLevel::Info) : least_(least) {}
  void Write(LogLevel level, std::string_view text) override;
  void SetLeast(LogLevel least) { least_ = least; }

 private:
  LogLevel least_;
};

// Keeps the lines until taken, at most `capacity` of them (0: every line):
// when full it drops its older half and counts what it dropped. Optionally
// passes every line on.
class RecordingLog : public Log {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  explicit RecordingLog(Log* next = nullptr, size_t capacity = 0) : next_(next), capacity_(capacity) {}
  void Write(LogLevel level, std::string_view text) override;
  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<Entry> Take();
  // Lines dropped since the last call.
  size_t TakeDropped();
  size_t Capacity() const { return capacity_; }
  bool Contains(std::string_view text) const;

 private:
  std::vector<Entry> entries_;
  Log* next_;
  size_t capacity_;
  size_t dropped_ = 0;
};

// Audio output. One-shot clips play over whatever plays; a track belongs to
// one audio source and can be paused and resumed where it stopped.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void PlayOneShot(std::string_view clip) = 0;
  virtual void StartTrack(uint64_t source, std::string_view clip, bool loop) = 0;
  virtual void PauseTrack(uint64_t source) = 0;
  virtual void ResumeTrack(uint64_t source) = 0;
  virtual void StopTrack(uint64_t source) = 0;
  // The player's volumes, in percent (0 to 100): the music, and every other
  // clip. The game's own switches still decide whether anything sounds.
  virtual void SetVolumes(int /*musicPercent*/, int /*soundPercent*/) {}
};

class NullAudio : public AudioDevice {
 public:
  void PlayOneShot(std::string_view) override {}
  void StartTrack(uint64_t, std::string_view, bool) override {}
  void PauseTrack(uint64_t) override {}
  void ResumeTrack(uint64_t) override {}
  void StopTrack(uint64_t) override {}
};

// Records what was heard, in order: each one-shot by its clip's name, and
// each change of a track as its clip's name with "started", "paused",
// "resumed" or "stopped", at most `capacity` of them (0: all) as the
// recording log keeps its lines. Also keeps the state of each track.
class RecordingAudio : public AudioDevice {
 public:
  struct Track {
    uint64_t source;
    std::string clip;
    bool playing;
  };
  explicit RecordingAudio(size_t capacity = 0) : capacity_(capacity) {}
  void PlayOneShot(std::string_view clip) override { Record(std::string(clip)); }
  // Track calls that change nothing (pausing a paused track) record nothing.
  void StartTrack(uint64_t source, std::string_view clip, bool loop) override;
  void PauseTrack(uint64_t source) override;
  void ResumeTrack(uint64_t source) override;
  void StopTrack(uint64_t source) override;
  void SetVolumes(int musicPercent, int soundPercent) override {
    musicVolume_ = musicPercent;
    soundVolume_ = soundPercent;
  }
  std::vector<std::string> Take();
  // Entries dropped since the last call.
  size_t TakeDropped();
  size_t Capacity() const { return capacity_; }
  const std::vector<std::string>& Played() const { return played_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  // The volumes last set, in percent.
  int MusicVolume() const { return musicVolume_; }
  int SoundVolume() const { return soundVolume_; }

 private:
  Track* Find(uint64_t source);
  void Record(std::string entry);
  std::vector<std::string> played_;
  std::vector<Track> tracks_;
  size_t capacity_;
  size_t dropped_ = 0;
  int musicVolume_ = 100;
  int soundVolume_ = 100;
};

enum class AdResult : int { Failed = 0, Skipped = 1, Finished = 2 };

// Advertising service. Results reach the game only from Poll(), which the
// world calls on the frame thread at the start of every frame.
class AdService {
 public:
  using Finish = std::function<void(AdResult)>;
  virtual ~AdService() = default;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsSupported() = 0;
  virtual bool IsReady(std::string_view placement) = 0;
  // Shows the placement's content; false when there is none to show, in
  // which case no result follows.
  virtual bool Show(std::string_view placement, Finish onFinish) = 0;
  virtual bool IsReadyDefault() = 0;
  virtual void ShowDefault() = 0;
  virtual void Poll() {}
};

class NullAds : public AdService {
 public:
  void Initialize(std::string_view, bool) override {}
  bool IsSupported() override { return false; }
  bool IsReady(std::string_view) override { return false; }
  bool Show(std::string_view, Finish) override { return false; }
  bool IsReadyDefault() override { return false; }
  void ShowDefault() override {}
};

// Driven by tests and scripts: readiness is set by hand, and a queued result
// is handed to the open show at the next Poll().
class ScriptedAds : public AdService {
 public:
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsSupported() override { return supported_; }
  bool IsReady(std::string_view) override { return ready_; }
  bool Show(std::string_view placement, Finish onFinish) override;
  bool IsReadyDefault() override { return false; }
  void ShowDefault() override {}
  void Poll() override;

  void SetSupported(bool v) { supported_ = v; }
  void SetReady(bool v) { ready_ = v; }
  void Complete(AdResult result) { pending_.push_back(result); }
  int Initializations() const { return initializations_; }
  const std::string& GameId() const { return gameId_; }
  int Shows() const { return shows_; }

 private:
  bool supported_ = true;
  bool ready_ = false;
  int initializations_ = 0;
  int shows_ = 0;
  std::string gameId_;
  std::vector<Finish> open_;
  std::vector<AdResult> pending_;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(std::string_view url) = 0;
};

class NullUrlOpener : public UrlOpener {
 public:
  void Open(std::string_view) override {}
};

class RecordingUrlOpener : public UrlOpener {
 public:
  void Open(std::string_view url) override { opened_.emplace_back(url); }
  const std::vector<std::string>& Opened() const { return opened_; }
  // The addresses opened since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
  }

 private:
  std::vector<std::string> opened_;
};

// A phone's vibration motor: short pulses where the device has one.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool Available() const = 0;
  virtual void Pulse(int milliseconds) = 0;
};

class NullVibrator : public Vibrator {
 public:
  bool Available() const override { return false; }
  void Pulse(int) override {}
};

// Counts as a device that vibrates and keeps the pulses until taken.
class RecordingVibrator : public Vibrator {
 public:
  bool Available() const override { return true; }
  void Pulse(int milliseconds) override { pulses_.push_back(milliseconds); }
  std::vector<int> Take() {
    std::vector<int> out;
    out.swap(pulses_);
    return out;
  }

 private:
  std::vector<int> pulses_;
};

// The bundle a world is built with. Pointers are not owned; any left empty
// is replaced by a null service.
struct Services {
  PrefStore* prefs = nullptr;
  Random* random = nullptr;
  Clock* clock = nullptr;
  Log* log = nullptr;
  AudioDevice* audio = nullptr;
  AdService* ads = nullptr;
  UrlOpener* urls = nullptr;
  NoticeBoard* notices = nullptr;
  SaveTransfer* saves = nullptr;
  Vibrator* vibrator = nullptr;
  char decimalSeparator = '.';
};

}  // namespace quarry
