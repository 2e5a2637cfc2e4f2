// The host: one game, its store and services, the bonus video and the
// script runner, for every front end.
#include "app/host.h"

#include <cmath>

#include "app/video_clip.h"
#include "platform/file_prefs.h"
#include "platform/stop_signal.h"
#include "saves/save_check.h"
#include "saves/saves_panel.h"
#include "state/save_script.h"

namespace quarry {

// Closes the loop that Host::RunFrames opens: the host asks its front end, and without an override
// the frames come back to StepFrames.
void FrontEnd::RunFrames(Host& host, int count, float dt) { host.StepFrames(count, dt); }

bool FrontEnd::ExportSave(const std::string&, std::string& told) {
  told = "There is nowhere to export the game to here.";
  return false;
}

Host::Host(HostConfig config, FrontEnd* frontEnd)
    : scriptedRandom(config.seed),
      config_(config),
      frontEnd_(frontEnd ? *frontEnd : defaultFrontEnd_),
      recording_(config.record) {}

Host::~Host() { Close(); }

// A second call finds no game and returns the default, saved with no problem, so the destructor
// can follow an explicit Close.
Host::Closing Host::Close() {
  Closing closing;
  if (!game_) return closing;
  // A video that plays now was asked for by the game that goes.
  if (video_) video_->Abandon();
  // Abandon has ended the show, so this drops the clip while the game whose world it was opened
  // from still exists.
  FollowVideo();
  // This and the end of the away time read the game's state and world, so both come before the
  // reset.
  KeepSettings();
  away_.End(game_->GetWorld(), settings_);
  game_.reset();
  if (!store_->Flush()) closing = {false, "the game was not saved: " + store_->Problem()};
  // The settings are flushed even when the save failed, but the save's problem is the one
  // reported.
  if (!settingsStore_->Flush() && closing.saved)
    closing = {false, "the settings were not saved: " + settingsStore_->Problem()};
  return closing;
}

// On failure the store in use so far stays in place.
bool Host::OpenStore(const std::string& path, std::string& error) {
  std::unique_ptr<FilePrefStore> store =
      FilePrefStore::Open(path, log_, error, FileStoreOptions{kSaveWords, UncheckedSaveProblem});
  if (!store) return false;
  UseStore(std::move(store));
  return true;
}

// A null store means going back to the one in memory, so store_ is never left null.
void Host::UseStore(std::unique_ptr<PrefStore> store) {
  ownedStore_ = std::move(store);
  store_ = ownedStore_ ? ownedStore_.get() : &memoryStore_;
}

// The caller's store must outlive the host's last Close, which still flushes it.
void Host::BorrowStore(PrefStore& store) {
  ownedStore_.reset();
  store_ = &store;
}

bool Host::OpenSettings(const std::string& path, std::string& error) {
  std::unique_ptr<FilePrefStore> store = FilePrefStore::Open(path, log_, error, FileStoreOptions{kSettingsWords, {}});
  if (!store) return false;
  UseSettingsStore(std::move(store));
  return true;
}

void Host::UseSettingsStore(std::unique_ptr<PrefStore> store) {
  ownedSettings_ = std::move(store);
  settingsStore_ = ownedSettings_ ? ownedSettings_.get() : &memorySettings_;
}

void Host::Start(const FrontServices& services) {
  services_ = services;
  std::string problems;
  // Each problem ends in a newline and becomes one warning: "a\nb\n" logs "a", then "b", and the
  // search after the second newline ends the loop.
  settings_ = LoadSettings(*settingsStore_, problems);
  for (size_t start = 0, end; (end = problems.find('\n', start)) != std::string::npos; start = end + 1)
    log_.Warning(std::string_view(problems).substr(start, end - start));
  // Made before the game, because Bundle chooses the advertising service by whether video_ is set.
  // Its clock reads videoClock_, which Step advances.
  if (services_.video) video_.emplace(*services_.video, [this] { return videoClock_; });
  BuildGame();
  // The stores tell the player from here on, first what their loads found:
  // the scene that shows now sees it.
  store_->ReportTo(notices);
  settingsStore_->ReportTo(notices);
}

// Points the game at the front end's services where given and at the host's own elsewhere. Log and
// audio go through the host's wrappers in both cases, which is how they can be recorded.
Services Host::Bundle() {
  Services s;
  s.prefs = store_;
  s.random = services_.random ? services_.random : &scriptedRandom;
  s.clock = services_.clock ? services_.clock : &fixedClock;
  s.log = &log_;
  s.audio = &audio_;
  s.ads = video_ ? static_cast<AdService*>(&*video_) : &scriptedAds;
  s.urls = services_.urls ? services_.urls : &recordedUrls;
  s.notices = &notices;
  s.saves = this;
  s.vibrator = services_.vibrator ? services_.vibrator : &recordedPulses;
  s.decimalSeparator = services_.decimalSeparator;
  return s;
}

void Host::BuildGame() {
  game_ = std::make_unique<Game>(Bundle());
  // The new game starts with the kept settings, so the next KeepSettings sees a difference only if
  // something changed them since.
  game_->State().settings = settings_;
  away_.Begin(game_->GetWorld(), settings_);
  GiveVolumes();
  frontEnd_.GameBuilt();
}

// Repeated calls with the same value are ignored, so one stay out of sight is not begun or ended
// twice. Without a game only the flag is kept, for the next Step.
void Host::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (!game_) return;
  if (hidden)
    away_.Hide(game_->GetWorld(), game_->State().settings);
  else
    away_.Show(game_->GetWorld(), game_->State().settings, clip_ == nullptr);
}

void Host::Step(float dt) {
  // Advanced before the frame, so the clip's frame already sees the video's new time.
  videoClock_ += static_cast<double>(dt);
  if (video_) video_->SetCanShow(!hidden_);
  // The video's result reaches the game in the first frame after the video.
  if (clip_)
    clip_->Frame(dt);
  else
    game_->Frame(dt);
  // Follows the frame, since the game's frame may start a video and the clip's may end one; the
  // clip is thus not destroyed inside its own frame.
  FollowVideo();
  KeepSettings();
  // AfterStep may have no report, and a standing start that is NaN means there is none to pass on.
  if (const away::Report* report = away_.AfterStep(game_->GetWorld(), settings_, clip_ != nullptr))
    if (!std::isnan(report->tally.standingStart)) game_->StandingCameWith(report->tally.standingStart);
  // Done outside the frame because ReplaceSave destroys the game whose panel asked for it. The
  // request is taken out first, so it runs once, even when refused.
  if (replacing_) {
    const SaveCopy copy = std::move(*replacing_);
    replacing_.reset();
    std::string problem;
    if (!ReplaceSave(copy, problem)) notices.Warning(problem);
  }
  if (incoming_) DeliverIncoming();
  // The stores commit on their own schedule, in real time.
  const double now = MonotonicSeconds();
  store_->Update(now);
  settingsStore_->Update(now);
}

void Host::KeepSettings() {
  const Settings& now = game_->State().settings;
  if (now == settings_) return;
  // The keeper needs both the old and the new settings, and the volume comparison needs the old
  // ones, so both come before settings_ is overwritten.
  away_.SettingChanged(game_->GetWorld(), settings_, now);
  const bool volumes = now.musicVolume != settings_.musicVolume || now.soundVolume != settings_.soundVolume;
  settings_ = now;
  SaveSettings(settings_, *settingsStore_);
  if (volumes) GiveVolumes();
}

void Host::GiveVolumes() { audio_.SetVolumes(settings_.musicVolume, settings_.soundVolume); }

// Acts only when the clip and the video disagree, so it can run after every step and the front end
// hears of each opening or closing once.
void Host::FollowVideo() {
  if (!video_ || (clip_ != nullptr) == video_->Showing()) return;
  if (video_->Showing())
    clip_ = OpenVideoClip(game_->GetWorld(), *video_);
  else
    clip_.reset();
  frontEnd_.VideoShowing(clip_ != nullptr);
}

// Services, stores and the video service stay as Start left them; only the game is made anew.
void Host::Restart() {
  Close();
  BuildGame();
}

bool Host::Flush() {
  if (game_) KeepSettings();
  const bool saved = store_->Flush();
  // The settings' flush stands left of the &&, so it runs even when the save's flush failed.
  return settingsStore_->Flush() && saved;
}

void Host::RunFrames(int count, float dt) { frontEnd_.RunFrames(*this, count, dt); }

void Host::StepFrames(int count, float dt) {
  // Checked before each step, so a game that ends or a stop request in the middle cuts the count
  // short, and a count of zero or less does nothing.
  for (int i = 0; i < count && game_->Running() && !StopRequested(); ++i) Step(dt);
}

bool Host::Export(std::string& told) {
  std::string text;
  store_->WriteText(text);
  return frontEnd_.ExportSave(text, told);
}

// A second offer before delivery takes the place of the first.
void Host::OfferSave(SaveCopy copy) { incoming_ = std::move(copy); }

void Host::DeliverIncoming() {
  // A scene that is about to go would lose it: the next step brings it.
  World& world = game_->GetWorld();
  if (world.SceneChangePending()) return;
  Object* panel = world.FindByName("SavesPanel");
  SavesPanel* saves = panel ? panel->GetComponent<SavesPanel>() : nullptr;
  // Without a panel the save stays in incoming_, and the next step tries again.
  if (!saves) return;
  SaveCopy copy = std::move(*incoming_);
  incoming_.reset();
  // The callback holds the local copy by reference, so it must run before Dispatch returns.
  world.Dispatch([saves, &copy] { saves->Offer(std::move(copy)); });
}

bool Host::ReplaceSave(const SaveCopy& copy, std::string& problem) {
  // Checked while the old game still runs, so a refused save disturbs nothing.
  SaveCheck check = CheckSave(copy.text, copy.source == SaveCopy::Source::Paste);
  if (!check.Whole()) {
    problem = check.refusal;
    return false;
  }
  const bool playing = game_->GetWorld().SceneIndex() == kGameScene;
  // Closing first lets the old game write its last state before the store changes; done later,
  // that write would land on the new save.
  Close();
  std::string why;
  const bool replaced = store_->Replace(check.entries, why);
  // Built whether or not the store took the save, since the old game is already gone; after a
  // failure it continues from the old save.
  BuildGame();
  if (playing) {
    // LoadScene only requests the change, so it is applied at once and the player does not land on
    // the start menu.
    game_->GetWorld().LoadScene(kGameScene);
    game_->GetWorld().ApplyPendingScene();
  }
  if (!replaced) {
    GameLog().Warning("the save was not replaced: " + why);
    problem = "Nothing was replaced: the current game could not be saved first, so it could not be kept as a backup.";
    return false;
  }
  away_.Replaced(game_->GetWorld(), settings_);
  const std::string what = copy.source == SaveCopy::Source::Backup
                               ? "the backup of " + (copy.written != 0 ? SaveDateText(copy.written) : "an unknown date")
                           : copy.source == SaveCopy::Source::Paste ? "the pasted one"
                                                                    : "the one from " + copy.name;
  GameLog().Info("the game was replaced by " + what);
  notices.Info("Your game is now " + what + "." +
               (store_->Backups().empty() ? "" : " The game before it was kept as a backup."));
  return true;
}

bool Host::WriteScriptFile(const std::string& path, std::string_view text, std::string& error) {
  if (config_.files) return config_.files->Write(path, text, error);
  error = "this front end has no files for scripts";
  return false;
}

bool Host::ReadScriptFile(const std::string& path, SaveCopy& out, std::string& error) {
  if (config_.files) return config_.files->Read(path, out, error);
  error = "this front end has no files for scripts";
  return false;
}

// A null random, clock, ads, urls or vibrator tells the script runner that a real service is in
// use, which scripts cannot drive.
ScriptServices Host::Scripted() {
  ScriptServices s;
  s.random = services_.random ? nullptr : &scriptedRandom;
  s.clock = services_.clock ? nullptr : &fixedClock;
  s.log = &recordedLog;
  s.audio = &recordedSounds;
  s.ads = video_ ? nullptr : &scriptedAds;
  s.prefs = store_;
  s.urls = services_.urls ? nullptr : &recordedUrls;
  s.notices = &notices;
  s.vibrator = services_.vibrator ? nullptr : &recordedPulses;
  return s;
}

bool Host::Away(double seconds, std::string& error) {
  if (services_.clock) {
    error = "this front end has no settable clock";
    return false;
  }
  // The clock jumps while no game exists, so the keeper's End sees the time before and its Begin
  // the time after: Away(3600) is an hour away.
  Close();
  fixedClock.Advance(seconds);
  BuildGame();
  return true;
}

std::vector<std::string> Host::AwayReportLines() {
  const away::Report* report = away_.Last();
  return report ? report->lines : std::vector<std::string>{};
}

bool Host::Extra(std::string_view command, std::string_view args, std::string& out, std::string& error) {
  return frontEnd_.Extra(command, args, out, error);
}

// The front end's log gets each line regardless of recording, which governs only what scripts can
// read back.
void Host::HostLog::Write(LogLevel level, std::string_view text) {
  if (host_.config_.log) host_.config_.log->Write(level, text);
  if (host_.recording_) host_.recordedLog.Write(level, text);
}

void Host::HostAudio::PlayOneShot(std::string_view clip) {
  if (host_.services_.audio) host_.services_.audio->PlayOneShot(clip);
  if (host_.recording_) host_.recordedSounds.PlayOneShot(clip);
}

void Host::HostAudio::StartTrack(uint64_t source, std::string_view clip, bool loop) {
  if (host_.services_.audio) host_.services_.audio->StartTrack(source, clip, loop);
  if (host_.recording_) host_.recordedSounds.StartTrack(source, clip, loop);
}

void Host::HostAudio::PauseTrack(uint64_t source) {
  if (host_.services_.audio) host_.services_.audio->PauseTrack(source);
  if (host_.recording_) host_.recordedSounds.PauseTrack(source);
}

void Host::HostAudio::ResumeTrack(uint64_t source) {
  if (host_.services_.audio) host_.services_.audio->ResumeTrack(source);
  if (host_.recording_) host_.recordedSounds.ResumeTrack(source);
}

void Host::HostAudio::StopTrack(uint64_t source) {
  if (host_.services_.audio) host_.services_.audio->StopTrack(source);
  if (host_.recording_) host_.recordedSounds.StopTrack(source);
}

void Host::HostAudio::SetVolumes(int musicPercent, int soundPercent) {
  if (host_.services_.audio) host_.services_.audio->SetVolumes(musicPercent, soundPercent);
  // Kept even while not recording, unlike the sounds, so that a later Record starts with the
  // current volumes.
  host_.recordedSounds.SetVolumes(musicPercent, soundPercent);
}

}  // namespace quarry
