// The host of one running game, shared by the three front ends: it owns the
// game, its store and services, the restart, the bonus video and its clip,
// and the script runner. A front end only adapts input, drawing and sound.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bonus_video.h"
#include "away/keeper.h"
#include "platform/save_files.h"
#include "platform/services.h"
#include "scenes/game.h"
#include "script/interpreter.h"

namespace quarry {

class Host;

// What a front end adds to the host's game.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // A script's "frames N": by default the host's own steps; a front end that
  // draws also takes its events and draws.
  virtual void RunFrames(Host& host, int count, float dt);
  // Commands of the front end's own ("screenshot FILE"); false if unknown.
  virtual bool Extra(std::string_view /*command*/, std::string_view /*args*/, std::string& /*out*/,
                     std::string& /*error*/) {
    return false;
  }
  // A new game was built (at the start and after each restart): input kept
  // for the old one must go.
  virtual void GameBuilt() {}
  // The bonus video's clip opened (true) or closed: the sound waits meanwhile.
  virtual void VideoShowing(bool /*showing*/) {}

  // The Saves panel's doors. ExportSave hands the save's text to the player
  // (where downloads go, the clipboard) and says where in `told`; the
  // script driver has nowhere to put it. PickSaveFile and PasteSave ask for
  // a file or a paste, which the front end brings to Host::OfferSave.
  virtual bool ExportSave(const std::string& text, std::string& told);
  virtual bool PickSaveFile() { return false; }
  virtual bool PasteSave() { return false; }
  virtual bool HasFilePicker() const { return false; }
  virtual bool TakesDroppedFiles() const { return false; }
  // One line when the save may be lost where it is kept, else empty.
  virtual std::string StorageNote() { return {}; }
};

// Known when the host is made, before its store opens.
struct HostConfig {
  uint64_t seed = 1;  // the scripted random source's
  // Where log lines go besides what a script reads; null: nowhere else.
  Log* log = nullptr;
  // Keep the log's lines and the sounds heard for the script's queries.
  bool record = true;
  // The files the script's save commands name; null: none (the browser).
  SaveFiles* files = nullptr;
};

// The real services a front end brings; any left null is the host's scripted
// one, which scripts drive.
struct FrontServices {
  Random* random = nullptr;
  Clock* clock = nullptr;
  AudioDevice* audio = nullptr;
  UrlOpener* urls = nullptr;
  // A phone's vibration; none on the desktop.
  Vibrator* vibrator = nullptr;
  // The game's own bonus video in place of the scripted advertising service.
  std::optional<BonusVideoService::Settings> video;
  char decimalSeparator = '.';
};

class Host : public ScriptHost, private SaveTransfer {
 public:
  explicit Host(HostConfig config = {}, FrontEnd* frontEnd = nullptr);
  // The game goes first, then the store commits.
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The store, before Start: in memory unless one is opened or given.
  // OpenStore keeps the save in a file; false with the reason when the path
  // is unusable or another process holds it.
  bool OpenStore(const std::string& path, std::string& error);
  void UseStore(std::unique_ptr<PrefStore> store);
  // A store the caller keeps (tests look into it afterwards).
  void BorrowStore(PrefStore& store);
  // The settings' store, also before Start: in memory unless one is opened
  // or given. It belongs to the device, never to the save.
  bool OpenSettings(const std::string& path, std::string& error);
  void UseSettingsStore(std::unique_ptr<PrefStore> store);
  PrefStore& SettingsStore() { return *settingsStore_; }

  // Builds the first game, on the start menu.
  void Start(const FrontServices& services = {});
  // What a Close found: whether all the game changed is stored, and if not,
  // why, in one line for standard error.
  struct Closing {
    bool saved = true;
    std::string problem;
  };
  // Ends the game (and a video it asked for) and commits the stores, as the
  // destructor does: for a front end whose drawing and sound must outlive the
  // game but not the host, and that says when the last commit failed.
  // Restart builds the next game.
  Closing Close();

  Game& GetGame() override { return *game_; }
  PrefStore& Store() { return *store_; }
  // The log the game and its store write to.
  Log& GameLog() { return log_; }
  // What the player sees and touches: the bonus video's clip while it plays,
  // else the game.
  World& Shown() { return clip_ ? *clip_ : game_->GetWorld(); }
  World* Clip() { return clip_.get(); }
  // The bonus video's service; null when the scripted one stands in for it.
  BonusVideoService* Video() { return video_ ? &*video_ : nullptr; }

  // One step of the game logic: under the bonus video only its clip runs (no
  // damage, timers or bonus time pass); then the store's commit pace.
  void Step(float dt);
  // The window or page hidden or shown again, told when it happens: a hidden
  // one shows no video (one asked for then fails), and the time it stays
  // hidden is time away.
  void SetHidden(bool hidden);
  // Commits the save and the settings now, when something changed (the
  // window or page hidden: the player may be gone for good). False when a
  // commit was needed and failed.
  bool Flush();
  void Restart() override;
  void RunFrames(int count, float dt) override;
  // The host's steps for that many frames, while the game runs and no stop
  // was asked for: what a script's frames are without a screen.
  void StepFrames(int count, float dt);

  // The script runner: see Interpreter.
  bool RunScript(std::istream& in, std::ostream& out, std::ostream& err) { return interpreter_.Run(in, out, err); }
  bool RunLines(std::string_view lines, std::string& out, std::string& error) {
    return interpreter_.RunLines(lines, out, error);
  }
  bool Execute(std::string_view line, std::string& out, std::string& error) {
    return interpreter_.Execute(line, out, error);
  }
  // Starts keeping the log's lines and the sounds for the script's queries.
  void Record() { recording_ = true; }

  ScriptServices Scripted() override;
  bool Away(double seconds, std::string& error) override;
  std::vector<std::string> AwayReportLines() override;
  // Progress while away: the time measured and credited, and the last report.
  const away::Keeper& AwayKeeper() const { return away_; }
  bool Extra(std::string_view command, std::string_view args, std::string& out, std::string& error) override;

  // A save that came in (a file dropped, picked or named, text pasted): the
  // Saves panel shows its preview after the next step, and opens for it in
  // either scene.
  void OfferSave(SaveCopy copy) override;
  // Replaces the game by a save now, between two frames: the game closes
  // (its store commits), the store takes the save and keeps the game that
  // went as its newest backup, and the next game shows the scene the old
  // one showed. False with one sentence (the refusal, or why nothing was
  // replaced), and the game as it was.
  bool ReplaceSave(const SaveCopy& copy, std::string& problem) override;
  bool WriteScriptFile(const std::string& path, std::string_view text, std::string& error) override;
  bool ReadScriptFile(const std::string& path, SaveCopy& out, std::string& error) override;

  // The scripted services, driven by scripts where no real one replaces them.
  ScriptedRandom scriptedRandom;
  FixedClock fixedClock;
  ScriptedAds scriptedAds;
  RecordingUrlOpener recordedUrls;
  RecordingLog recordedLog{nullptr, Interpreter::kLogLines};
  RecordingAudio recordedSounds{Interpreter::kLogLines};
  RecordingVibrator recordedPulses;
  // What the player is told on screen; every front end has it.
  NoticeBoard notices;

 private:
  // The log the game writes to: the front end's, and the recording.
  class HostLog : public Log {
   public:
    explicit HostLog(Host& host) : host_(host) {}
    void Write(LogLevel level, std::string_view text) override;

   private:
    Host& host_;
  };
  // The sound the game makes: the front end's device, and the recording.
  class HostAudio : public AudioDevice {
   public:
    explicit HostAudio(Host& host) : host_(host) {}
    void PlayOneShot(std::string_view clip) override;
    void StartTrack(uint64_t source, std::string_view clip, bool loop) override;
    void PauseTrack(uint64_t source) override;
    void ResumeTrack(uint64_t source) override;
    void StopTrack(uint64_t source) override;
    void SetVolumes(int musicPercent, int soundPercent) override;

   private:
    Host& host_;
  };

  Services Bundle();
  void BuildGame();
  // Keeps a change of the game's settings in their store; the volumes go to
  // the audio device.
  void KeepSettings();
  void GiveVolumes();
  // Opens or closes the clip as the video starts or ends.
  void FollowVideo();
  // Brings the newest save that came in to the game's Saves panel.
  void DeliverIncoming();

  // The Saves panel's service (SaveTransfer).
  bool Export(std::string& told) override;
  bool PickFile() override { return frontEnd_.PickSaveFile(); }
  bool Paste() override { return frontEnd_.PasteSave(); }
  std::vector<SaveCopy> Backups() override { return store_->Backups(); }
  void Replace(SaveCopy copy) override { replacing_ = std::move(copy); }
  std::string StorageNote() override { return frontEnd_.StorageNote(); }
  bool HasFilePicker() const override { return frontEnd_.HasFilePicker(); }
  bool TakesDroppedFiles() const override { return frontEnd_.TakesDroppedFiles(); }

  HostConfig config_;
  FrontEnd defaultFrontEnd_;
  FrontEnd& frontEnd_;
  FrontServices services_;
  bool recording_;
  bool hidden_ = false;
  HostLog log_{*this};
  HostAudio audio_{*this};
  MemoryPrefStore memoryStore_;
  std::unique_ptr<PrefStore> ownedStore_;
  PrefStore* store_ = &memoryStore_;
  MemoryPrefStore memorySettings_;
  std::unique_ptr<PrefStore> ownedSettings_;
  PrefStore* settingsStore_ = &memorySettings_;
  // The settings as their store last took them; each game starts with them.
  Settings settings_;
  // The bonus video's clock: the frames' time, which stands still while
  // nothing steps (a hidden window or page).
  double videoClock_ = 0;
  away::Keeper away_;
  std::optional<BonusVideoService> video_;
  std::unique_ptr<World> clip_;
  // The newest save that came in, until the Saves panel has it, and one the
  // panel asked to replace the game with once the frame is over.
  std::optional<SaveCopy> incoming_;
  std::optional<SaveCopy> replacing_;
  std::unique_ptr<Game> game_;
  Interpreter interpreter_{*this};
};

}  // namespace quarry
