// Messages for the player, shown on screen in the game's look: what the
// stores and the game's additions have to tell (a save that could not be
// written, a game loaded from a backup, an achievement). The board keeps the
// last few; the game's notice banner shows the newest, and scripts list them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

enum class NoticeKind : uint8_t {
  Info,     // good news or a plain fact
  Warning,  // something the player may need to act on
};

struct Notice {
  uint64_t id = 0;  // 1, 2, 3, ... in the order posted
  NoticeKind kind = NoticeKind::Info;
  std::string text;
  std::string icon;  // a sprite shown beside the text (a toast's trophy), or empty
};

class NoticeBoard {
 public:
  static constexpr size_t kKept = 16;

  void Post(NoticeKind kind, std::string_view text, std::string_view icon = {});
  void Info(std::string_view text) { Post(NoticeKind::Info, text); }
  void Warning(std::string_view text) { Post(NoticeKind::Warning, text); }

  // The newest notice's id, 0 before the first: a reader compares it with
  // the last one it showed, which costs nothing while nothing is posted.
  uint64_t LastId() const { return lastId_; }
  // The kept notice with that id; nullptr once it has gone.
  const Notice* Find(uint64_t id) const;
  // The notices posted since the last call (at most the kept ones), oldest
  // first.
  std::vector<Notice> TakeNew();

  // The notice a banner shows and its seconds left, kept here by the banner
  // so that the next scene's banner shows it on for the time left.
  void KeepShowing(uint64_t id, float secondsLeft) {
    showing_ = id;
    showingLeft_ = secondsLeft;
  }
  uint64_t ShowingId() const { return showing_; }
  float ShowingLeft() const { return showingLeft_; }

 private:
  std::deque<Notice> kept_;
  uint64_t lastId_ = 0;
  uint64_t taken_ = 0;
  uint64_t showing_ = 0;
  float showingLeft_ = 0;
};

std::string_view NoticeKindName(NoticeKind kind);

}  // namespace quarry
