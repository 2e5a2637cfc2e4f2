// The commit pace and the telling of failures that both persistent stores
// share.
#include "platform/committing_store.h"

namespace quarry {

// Writes changed values out through the derived store's Write, with Update, Flush and Replace all
// meeting in Commit. A failed commit leaves memory dirty, so Update tries again after the
// interval; the first attempt, or a clock set back, does not wait. Once Block has run, nothing
// more is written.
void CommittingStore::Update(double nowSeconds) {
  if (!memory_.Dirty() || blocked_) return;
  if (attempted_ && nowSeconds - lastAttempt_ < interval_ && nowSeconds >= lastAttempt_) return;
  attempted_ = true;
  lastAttempt_ = nowSeconds;
  Commit();
}

bool CommittingStore::Flush() {
  if (!memory_.Dirty()) return true;
  if (blocked_) return false;
  return Commit();
}

bool CommittingStore::Replace(const PrefEntries& entries, std::string& problem) {
  // The old values must be committed before they are overwritten; if that fails, memory keeps them
  // and the replacement is refused.
  if (blocked_ || !Flush()) {
    problem = problem_;
    return false;
  }
  memory_.Replace(entries, problem);
  // Comes before the Flush below, so that Write no longer works from what was known of the old
  // values.
  Replaced();
  memory_.MarkDirty();
  Flush();
  return true;
}

bool CommittingStore::Commit() {
  std::string why, notice;
  if (!Write(why, notice)) {
    problem_ = why;
    // One line and one notice per run of failures; the store retries quietly
    // until a commit succeeds again.
    if (!failing_ && !blocked_) {
      // Skipped when Write itself called Block, which has already logged and told the player.
      failing_ = true;
      log_.Error("saving failed, will retry: " + why);
      Tell(NoticeKind::Warning, notice);
    }
    return false;
  }
  if (failing_) {
    failing_ = false;
    Tell(NoticeKind::Info, "The " + std::string(words_.thing) + (words_.plural ? " are" : " is") + " saved again.");
  }
  problem_.clear();
  memory_.MarkClean();
  ++commits_;
  return true;
}

void CommittingStore::Block(std::string why, std::string_view notice) {
  blocked_ = true;
  problem_ = std::move(why);
  log_.Error(problem_);
  Tell(NoticeKind::Warning, notice);
}

std::string CommittingStore::FailureNotice(std::string_view cause, std::string_view advice) const {
  return "The " + std::string(words_.thing) + " could not be saved: " + std::string(cause) + ". " +
         std::string(advice) + " The game keeps trying.";
}

}  // namespace quarry
