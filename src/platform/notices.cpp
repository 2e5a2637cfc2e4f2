// The notice board's bounded list.
#include "platform/notices.h"

namespace quarry {

void NoticeBoard::Post(NoticeKind kind, std::string_view text, std::string_view icon) {
  // Making room first holds the list at kKept: the 17th post drops notice 1, even if TakeNew never
  // returned it.
  if (kept_.size() == kKept) kept_.pop_front();
  kept_.push_back(Notice{++lastId_, kind, std::string(text), std::string(icon)});
}

const Notice* NoticeBoard::Find(uint64_t id) const {
  for (const Notice& n : kept_)
    if (n.id == id) return &n;
  return nullptr;
}

std::vector<Notice> NoticeBoard::TakeNew() {
  std::vector<Notice> out;
  for (const Notice& n : kept_)
    if (n.id > taken_) out.push_back(n);
  // Ids only grow, so this one mark is enough: a second call with no Post between returns nothing.
  taken_ = lastId_;
  return out;
}

std::string_view NoticeKindName(NoticeKind kind) { return kind == NoticeKind::Warning ? "warning" : "info"; }

}  // namespace quarry
