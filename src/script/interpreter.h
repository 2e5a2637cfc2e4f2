// The script language that drives a game without a screen: one command a
// line, queries print one line (listings end with a line holding ".").
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "scenes/game.h"

namespace quarry {

// What a front end gives the interpreter: the game, a way to run frames and
// to restart, and the recording services that the queries read.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual Game& GetGame() = 0;
  virtual void RunFrames(int count, float dt) = 0;
  // Closes the game (committing the store) and starts it again on the same store.
  virtual void Restart() = 0;
  // Commands of the front end's own ("screenshot FILE"); false if unknown.
  virtual bool Extra(std::string_view /*command*/, std::string_view /*args*/, std::string& /*out*/,
                     std::string& /*error*/) {
    return false;
  }

  ScriptedRandom* random = nullptr;
  FixedClock* clock = nullptr;
  RecordingLog* log = nullptr;
  RecordingAudio* audio = nullptr;
  ScriptedAds* ads = nullptr;
  PrefStore* prefs = nullptr;
  RecordingUrlOpener* urlLog = nullptr;
};

class Interpreter {
 public:
  // One "frames" line runs at most this many frames (about 4.6 game-hours
  // at 60 frames a second).
  static constexpr int kMaxFrames = 1000000;
  // Lines the recording log of a script keeps (the "log" query says how
  // many older ones it dropped).
  static constexpr size_t kLogLines = 10000;

  explicit Interpreter(ScriptHost& host) : host_(host) {}

  // Runs every line; on a bad line writes "error: line N: ..." to err and
  // returns false.
  bool Run(std::istream& in, std::ostream& out, std::ostream& err);
  // One line; output (with trailing newlines) goes to out. False on error.
  bool Execute(std::string_view line, std::string& out, std::string& error);
  // The usage line of every command ("frames N [DT]", ...), for a front end's help text; a front end's own
  // commands are not among them.
  static std::vector<std::string> CommandUsages();

 private:
  ScriptHost& host_;
};

// A headless game with recording services, for the script driver and tests.
class Session : public ScriptHost {
 public:
  // store: the preference store to use; nullptr keeps one in memory.
  explicit Session(uint64_t seed = 1, PrefStore* store = nullptr);
  ~Session() override;

  Game& GetGame() override { return *game_; }
  void RunFrames(int count, float dt) override;
  void Restart() override;

  ScriptedRandom randomSource;
  FixedClock fixedClock;
  RecordingLog recordingLog{nullptr, Interpreter::kLogLines};
  RecordingAudio recordingAudio;
  ScriptedAds scriptedAds;
  RecordingUrlOpener urls;
  MemoryPrefStore memoryStore;

 private:
  Services Bundle();
  PrefStore* store_;
  std::unique_ptr<Game> game_;
};

}  // namespace quarry
