// The script language that drives a game without a screen: one command a
// line, queries print one line (listings end with a line holding ".").
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "scenes/game.h"

namespace quarry {

// What scripts drive and read besides the game; null where the host has none
// (a browser page has no scripted random source, say).
struct ScriptServices {
  ScriptedRandom* random = nullptr;
  FixedClock* clock = nullptr;
  RecordingLog* log = nullptr;
  RecordingAudio* audio = nullptr;
  ScriptedAds* ads = nullptr;
  PrefStore* prefs = nullptr;
  RecordingUrlOpener* urls = nullptr;
  NoticeBoard* notices = nullptr;
  RecordingVibrator* vibrator = nullptr;
};

// What the interpreter runs on: the game, frames, the restart and the
// services above. The host (app/host.h) is the one implementation.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual Game& GetGame() = 0;
  virtual void RunFrames(int count, float dt) = 0;
  // Closes the game (committing the store) and starts it again on the same store.
  virtual void Restart() = 0;
  virtual ScriptServices Scripted() = 0;
  // "away SECONDS": the game closed (committing the store), that much
  // wall-clock time gone (negative: the clock set back), and started again;
  // false with the reason where the clock is not the script's.
  virtual bool Away(double seconds, std::string& error) = 0;
  // The last away report's lines; none before the first credit.
  virtual std::vector<std::string> AwayReportLines() = 0;
  // Commands of the front end's own ("screenshot FILE"); false if unknown.
  virtual bool Extra(std::string_view command, std::string_view args, std::string& out, std::string& error) = 0;
  // The player's saves: a copy handed to the game as a file dropped on it
  // or a paste (the Saves panel shows its preview), and the game replaced
  // by a copy at once, the game that goes kept as a backup. False with the
  // sentence that refuses it, nothing changed.
  virtual void OfferSave(SaveCopy copy) = 0;
  virtual bool ReplaceSave(const SaveCopy& copy, std::string& problem) = 0;
  // The files of those commands: export FILE writes one, import, drop and
  // paste read one. A host may keep scripts off the disk (the browser, the
  // script's fuzzer); false with why in one line.
  virtual bool WriteScriptFile(const std::string& path, std::string_view text, std::string& error) = 0;
  virtual bool ReadScriptFile(const std::string& path, SaveCopy& out, std::string& error) = 0;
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
  // returns false. A stop signal ends it before the next line.
  bool Run(std::istream& in, std::ostream& out, std::ostream& err);
  // The same over lines in a string: their output goes to out, and a bad line
  // ends the run with "line N: ..." in error.
  bool RunLines(std::string_view lines, std::string& out, std::string& error);
  // One line; output (with trailing newlines) goes to out. False on error.
  bool Execute(std::string_view line, std::string& out, std::string& error);
  // The usage line of every command ("frames N [DT]", ...), for a front end's help text; a front end's own
  // commands are not among them.
  static std::vector<std::string> CommandUsages();

 private:
  ScriptHost& host_;
};

}  // namespace quarry
