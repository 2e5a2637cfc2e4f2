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
  if (const int id = ClipId(clip); id >= 0)
    quarry_audio_track(0, SourceId(source), id, (loop ? 1 : 0) | (clip == "music" ? 2 : 0));
}

void PageAudio::SetVolumes(int musicPercent, int soundPercent) { quarry_audio_volume(musicPercent, soundPercent); }

PageVibrator::PageVibrator() : available_(quarry_vibrate_available() != 0) {}

void PageVibrator::Pulse(int milliseconds) {
  if (available_) quarry_vibrate(milliseconds);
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

LocalPrefStore::LocalPrefStore(Log& log, std::string key, StoreWords words, UncheckedRule unchecked)
    : CommittingStore(kCommitInterval, log, words), key_(std::move(key)), unchecked_(std::move(unchecked)) {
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
  ParsedSave parsed = ParseSaveText(content, unchecked_);
  for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
  if (parsed.problem.empty()) {
    memory_.MarkClean();
    return;
  }
  memory_.SetOrigin(PrefOrigin::Damaged);
  // The store stays dirty, so the next commit writes the entries we kept as a
  // whole save. The damaged one is copied in the page, as it is stored (a
  // copy through this side would not keep every character); when the
  // storage has no room for it, its first part is kept, or nothing.
  const std::string aside = key_ + ".bad-" + LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
  const bool whole = quarry_storage_copy(key_.c_str(), aside.c_str(), 0) == 1;
  const bool part = !whole && quarry_storage_copy(key_.c_str(), aside.c_str(), kKeptPart) == 1;
  const std::string read = "using the " + std::to_string(parsed.entries.size()) + " entries that could be read";
  const std::string what(words_.thing);
  const std::string whose = "Your saved " + what + (words_.plural ? " were" : " was") + " damaged";
  if (whole) {
    log_.Warning("the stored " + what + " could not be read in full (" + parsed.problem +
                 "); kept a copy under the key " + aside + " and " + read);
    Tell(NoticeKind::Warning, whose + "; what could be read of it was loaded. A copy of it was kept in this browser.");
  } else if (part) {
    log_.Warning("the stored " + what + " could not be read in full (" + parsed.problem +
                 ") and is too large to keep aside whole; kept its first " + std::to_string(kKeptPart) +
                 " characters under the key " + aside + " and " + read);
    Tell(NoticeKind::Warning, whose +
                                  " and too large to copy whole; what could be read of it was loaded, and its "
                                  "first part was kept in this browser.");
  } else {
    log_.Warning("the stored " + what + " could not be read in full (" + parsed.problem +
                 ") and could not be kept aside: the browser's storage has no room for it; " + read +
                 ", and the next save replaces it");
    Tell(NoticeKind::Warning,
         whose +
             "; what could be read of it was loaded. The browser's storage had no room for a copy, so the "
             "damaged part is given up and the game saves over it from now on.");
  }
}

bool LocalPrefStore::Write(std::string& why, std::string& notice) {
  bool skippedEmptyKey = false;
  WriteSaveText(memory_, text_, skippedEmptyKey);
  const int stored = quarry_storage_set(key_.c_str(), text_.c_str());
  if (stored == 1) return true;
  if (stored == 2) {
    why = "the browser's storage is full";
    notice = FailureNotice("the browser's storage for this page is full",
                           "Free some of it, for example by clearing other sites' data in the browser's settings.");
  } else {
    why = "the browser's storage refused the " + std::string(words_.thing);
    notice = FailureNotice(
        "the browser refused to keep it, as it does in private windows or where sites may not "
        "keep data",
        "Let this site keep data.");
  }
  return false;
}

const std::string& LocalPrefStore::Text() {
  bool skippedEmptyKey = false;
  WriteSaveText(memory_, text_, skippedEmptyKey);
  return text_;
}

bool LocalPrefStore::Replace(std::string_view text, std::string& problem) {
  ParsedSave parsed = ParseSaveText(text, unchecked_);
  if (!parsed.problem.empty()) {
    problem = parsed.problem;
    return false;
  }
  memory_ = MemoryPrefStore();
  for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
  return Flush();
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
