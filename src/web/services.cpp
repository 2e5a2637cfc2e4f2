// The browser's services: console, Web Audio, local storage, new tabs.
#include "web/services.h"

#include <algorithm>
#include <charconv>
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

namespace {

// The names of the save and its backups in KEY.times, in times_'s order.
constexpr const char* kTimeNames[] = {"save", "1", "2", "hour-next", "hour"};

// What local storage holds under key; false when nothing (or storage is
// closed to this page).
bool Stored(const std::string& key, std::string& out) {
  char* stored = quarry_storage_get(key.c_str());
  if (!stored) return false;
  out = stored;
  std::free(stored);
  return true;
}

// Answers of quarry_storage_set and quarry_storage_copy.
constexpr int kStored = 1, kAbsent = 3;

std::string WrittenText(std::time_t written) {
  return written != 0 ? LocalTimeText(written, "%Y-%m-%d %H:%M:%S") : "an unknown date";
}

}  // namespace

LocalPrefStore::LocalPrefStore(Log& log, std::string key, StoreWords words, UncheckedRule unchecked)
    : CommittingStore(kCommitInterval, log, words),
      key_(std::move(key)),
      timesKey_(key_ + ".times"),
      unchecked_(std::move(unchecked)) {
  for (size_t i = 0; i < kBackups; ++i) backupKeys_[i] = key_ + "." + kTimeNames[i + 1];
  Load();
}

void LocalPrefStore::ReadTimes() {
  std::string text;
  if (!Stored(timesKey_, text)) return;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) continue;
    long long when = 0;
    const std::string_view number = line.substr(space + 1);
    const auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), when);
    if (ec != std::errc() || at != number.data() + number.size() || when < 0) continue;
    for (size_t i = 0; i <= kBackups; ++i)
      if (line.substr(0, space) == kTimeNames[i]) times_[i] = static_cast<std::time_t>(when);
  }
}

bool LocalPrefStore::WriteTimes() {
  timesText_.clear();
  for (size_t i = 0; i <= kBackups; ++i) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(times_[i]));
    timesText_ += kTimeNames[i];
    timesText_ += ' ';
    timesText_.append(digits, ec == std::errc() ? end : digits);
    timesText_ += '\n';
  }
  return quarry_storage_set(timesKey_.c_str(), timesText_.c_str()) == kStored;
}

void LocalPrefStore::Load() {
  ReadTimes();
  std::string content;
  const bool existed = Stored(key_, content);
  ParsedSave parsed;
  if (existed) {
    parsed = ParseSaveText(content, unchecked_);
    if (parsed.problem.empty()) {
      for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
      memory_.MarkClean();
      saveIsWhole_ = true;
      savedText_ = std::move(content);
      return;
    }
  }
  // The newest whole backup in its place, else what could be read of the
  // save, else of the newest backup there is.
  size_t used = kBackups, present = kBackups;
  ParsedSave backup;
  for (size_t i = 0; i < kBackups && used == kBackups; ++i) {
    std::string text;
    if (!Stored(BackupKey(i), text)) continue;
    ParsedSave read = ParseSaveText(text, unchecked_);
    if (read.problem.empty()) {
      used = i;
      backup = std::move(read);
    } else if (present == kBackups) {
      present = i;
      if (!existed) backup = std::move(read);
    }
  }
  if (!existed && used == kBackups && present == kBackups) {
    memory_.SetOrigin(PrefOrigin::Fresh);  // a fresh start, or storage closed to this page
    return;
  }
  memory_.SetOrigin(PrefOrigin::Damaged);
  rotate_ = false;
  // The store stays dirty, so the next commit writes what was loaded as a
  // whole save. The damaged one is copied in the page, as it is stored (a
  // copy through this side would not keep every character); when the
  // storage has no room for it, its first part is kept, or nothing.
  const std::string what(words_.thing);
  const std::string its = words_.plural ? "their" : "its";
  std::string log, notice = "Your saved " + what + (words_.plural ? " were" : " was");
  std::string kept;
  if (existed) {
    const std::string aside = key_ + ".bad-" + LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
    const bool whole = quarry_storage_copy(key_.c_str(), aside.c_str(), 0) == kStored;
    const bool part = !whole && quarry_storage_copy(key_.c_str(), aside.c_str(), kKeptPart) == kStored;
    log = "the stored " + what + " could not be read in full (" + parsed.problem + ")";
    notice += " damaged";
    if (whole) {
      log += "; kept a copy under the key " + aside;
      kept = " A copy of the damaged one was kept in this browser.";
    } else if (part) {
      log += " and is too large to keep aside whole; kept its first " + std::to_string(kKeptPart) +
             " characters under the key " + aside;
      kept = " It was too large to copy whole, so its first part was kept in this browser.";
    } else {
      log += " and could not be kept aside: the browser's storage has no room for it";
      kept = " The browser's storage had no room for a copy of the damaged one, so it is given up.";
    }
  } else {
    log = "the stored " + what + " is missing";
    notice += " missing";
  }
  if (used < kBackups) {
    for (const auto& [key, value] : backup.entries) memory_.Put(key, value);
    log += "; loaded the backup " + BackupKey(used) + ", written " + WrittenText(times_[used + 1]);
    notice += ", so " + its + " backup of " + WrittenText(times_[used + 1]) + " was loaded.";
  } else {
    const PrefEntries& readable = existed ? parsed.entries : backup.entries;
    for (const auto& [key, value] : readable) memory_.Put(key, value);
    log += "; using the " + std::to_string(readable.size()) + " entries that could be read" +
           (existed ? "" : " of the backup " + BackupKey(present));
    notice += existed ? "; what could be read of it was loaded." : "; what could be read of a backup was loaded.";
  }
  log_.Warning(log);
  Tell(NoticeKind::Warning, notice + kept);
}

bool LocalPrefStore::KeepBackups(std::time_t now) {
  // The first backup moves to the second, then the replaced save becomes the
  // first; the newer hourly one becomes the older once it is an hour old (a
  // clock set back counts as an hour gone).
  const int moved = quarry_storage_copy(BackupKey(0).c_str(), BackupKey(1).c_str(), 0);
  if (moved != kStored && moved != kAbsent) return false;
  if (moved == kStored) times_[2] = times_[1];
  if (quarry_storage_set(BackupKey(0).c_str(), savedText_.c_str()) != kStored) return false;
  times_[1] = times_[0];
  const std::time_t hourNext = times_[3];
  const bool promote = hourNext != 0 && (now - hourNext >= kHourlyBackupAge || now < hourNext);
  if (hourNext != 0 && !promote) return true;
  if (promote) {
    const int older = quarry_storage_copy(BackupKey(2).c_str(), BackupKey(3).c_str(), 0);
    if (older != kStored && older != kAbsent) return false;
    if (older == kStored) times_[4] = hourNext;
  }
  if (quarry_storage_set(BackupKey(2).c_str(), savedText_.c_str()) != kStored) return false;
  times_[3] = times_[1] != 0 ? times_[1] : now;
  return true;
}

bool LocalPrefStore::Write(std::string& why, std::string& notice) {
  bool skippedEmptyKey = false;
  WriteSaveText(memory_, text_, skippedEmptyKey);
  const int stored = quarry_storage_set(key_.c_str(), text_.c_str());
  if (stored != kStored) {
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
  const std::time_t now = std::time(nullptr);
  // The save itself went ahead; one line per run of failures to keep its
  // backups.
  if (saveIsWhole_ && rotate_) {
    if (KeepBackups(now)) {
      backupFailureLogged_ = false;
    } else if (!backupFailureLogged_) {
      backupFailureLogged_ = true;
      log_.Warning("keeping a backup of the " + std::string(words_.thing) +
                   " failed: the browser's storage refused it");
    }
  }
  savedText_.swap(text_);
  saveIsWhole_ = true;
  times_[0] = now;
  WriteTimes();
  return true;
}

std::vector<SaveCopy> LocalPrefStore::Backups() const {
  std::vector<SaveCopy> out;
  for (size_t i = 0; i < kBackups; ++i) {
    std::string text;
    if (!Stored(BackupKey(i), text) || !ParseSaveText(text, unchecked_).problem.empty()) continue;
    if (std::any_of(out.begin(), out.end(), [&text](const SaveCopy& kept) { return kept.text == text; })) continue;
    out.push_back(SaveCopy{SaveCopy::Source::Backup, BackupKey(i), times_[i + 1], std::move(text)});
  }
  std::stable_sort(out.begin(), out.end(), [](const SaveCopy& a, const SaveCopy& b) { return a.written > b.written; });
  return out;
}

const std::string& LocalPrefStore::Text() {
  bool skippedEmptyKey = false;
  WriteSaveText(memory_, text_, skippedEmptyKey);
  return text_;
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
