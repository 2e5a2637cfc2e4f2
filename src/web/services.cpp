// The browser's services: console, Web Audio, local storage, new tabs.
#include "web/services.h"

#include <cstdlib>
#include <ctime>

#include "media/sound/synth.h"
#include "platform/save_text.h"
#include "web/page_js.h"

namespace quarry::web {

namespace {

int ClipId(std::string_view clip) {
  const auto& names = sound::ClipNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == clip) return static_cast<int>(i);
  return -1;
}

// Track ids are small counters; a double carries them to the page exactly.
double SourceId(uint64_t source) { return static_cast<double>(source); }

}  // namespace

void PageLog::Write(LogLevel level, std::string_view text) {
  const std::string line(text);
  quarry_console(static_cast<int>(level), line.c_str());
}

void PageAudio::PlayOneShot(std::string_view clip) {
  if (const int id = ClipId(clip); id >= 0) quarry_audio_play(id);
}

void PageAudio::StartTrack(uint64_t source, std::string_view clip, bool loop) {
  if (const int id = ClipId(clip); id >= 0) quarry_audio_track(0, SourceId(source), id, loop ? 1 : 0);
}

void PageAudio::PauseTrack(uint64_t source) { quarry_audio_track(1, SourceId(source), -1, 0); }

void PageAudio::ResumeTrack(uint64_t source) { quarry_audio_track(2, SourceId(source), -1, 0); }

void PageAudio::StopTrack(uint64_t source) { quarry_audio_track(3, SourceId(source), -1, 0); }

bool PageAudio::MakeNext() {
  const auto& names = sound::ClipNames();
  if (made_ >= names.size()) return false;
  // The music takes long to make: the sound worker makes it, when it can.
  if (names[made_] == "music" && quarry_audio_worker(static_cast<int>(made_))) {
    ++made_;
    return true;
  }
  const sound::Pcm pcm = sound::Synthesize(names[made_]);
  quarry_audio_clip(static_cast<int>(made_), pcm.samples.data(), static_cast<int>(pcm.samples.size()),
                    sound::kSampleRate);
  ++made_;
  return true;
}

LocalPrefStore::LocalPrefStore(Log& log, std::string key, std::string what)
    : log_(log), key_(std::move(key)), what_(std::move(what)) {
  Load();
}

void LocalPrefStore::Load() {
  char* stored = quarry_storage_get(key_.c_str());
  if (!stored) {
    memory_.SetOrigin(PrefOrigin::Fresh);  // a fresh start, or storage closed to this page
    return;
  }
  const std::string content(stored);
  std::free(stored);
  ParsedSave parsed = ParseSaveText(content);
  for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
  if (parsed.problem.empty()) {
    memory_.MarkClean();
    return;
  }
  memory_.SetOrigin(PrefOrigin::Damaged);
  // The store stays dirty, so the next commit writes the entries we kept as a
  // whole save; the damaged one is safe under its own key by then.
  const std::string aside = key_ + ".bad-" + LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
  if (!quarry_storage_set(aside.c_str(), content.c_str())) {
    blocked_ = true;
    log_.Error("the stored " + what_ + " could not be read in full (" + parsed.problem +
               ") and could not be kept aside; it is left as it is and nothing will be saved in this visit");
    return;
  }
  log_.Warning("the stored " + what_ + " could not be read in full (" + parsed.problem +
               "); kept a copy under the key " + aside + " and using the " + std::to_string(parsed.entries.size()) +
               " entries that could be read");
}

void LocalPrefStore::Update(double nowSeconds) {
  if (!memory_.Dirty() || blocked_) return;
  if (attempted_ && nowSeconds - lastAttempt_ < kCommitInterval && nowSeconds >= lastAttempt_) return;
  attempted_ = true;
  lastAttempt_ = nowSeconds;
  Commit();
}

bool LocalPrefStore::Flush() {
  if (!memory_.Dirty()) return true;
  if (blocked_) return false;
  return Commit();
}

bool LocalPrefStore::Commit() {
  bool skippedEmptyKey = false;
  WriteSaveText(memory_, text_, skippedEmptyKey);
  if (!quarry_storage_set(key_.c_str(), text_.c_str())) {
    // One line per run of failures (storage full or closed); retried quietly.
    if (!failureLogged_) {
      failureLogged_ = true;
      log_.Error("saving failed, will retry: the browser's storage refused the " + what_);
    }
    return false;
  }
  failureLogged_ = false;
  memory_.MarkClean();
  ++commits_;
  return true;
}

const std::string& LocalPrefStore::Text() {
  bool skippedEmptyKey = false;
  WriteSaveText(memory_, text_, skippedEmptyKey);
  return text_;
}

bool LocalPrefStore::Replace(std::string_view text, std::string& problem) {
  ParsedSave parsed = ParseSaveText(text);
  if (!parsed.problem.empty()) {
    problem = parsed.problem;
    return false;
  }
  memory_ = MemoryPrefStore();
  for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
  blocked_ = false;
  return Commit();
}

void PageUrlOpener::Open(std::string_view url) {
  const bool web = url.substr(0, 8) == "https://" || url.substr(0, 7) == "http://";
  if (!web || url.find_first_of(" \n\r\t\"'<>") != std::string_view::npos) {
    log_.Warning("not opening '" + std::string(url) + "': only http and https addresses are opened");
    return;
  }
  quarry_open_url(std::string(url).c_str());
}

}  // namespace quarry::web
