// Showing the newest notice, and putting it away.
#include "notices/notice_banner.h"

namespace quarry {

void NoticeBanner::Reflect(Reflector& r) {
  r.Field("Banner", Banner);
  r.Field("Label", Label);
  r.Field("Mark", Mark);
  r.Field("Icon", Icon);
}

void NoticeBanner::OnBegin() {
  // A scene that opens shows what is posted from then on, and a notice that
  // was still up when the last scene closed, for its time left.
  NoticeBoard& board = W().Notices();
  shown_ = board.LastId();
  SetActive(Banner, false);
  if (board.ShowingId() == shown_ && board.ShowingLeft() > 0)
    if (const Notice* notice = board.Find(shown_)) Show(*notice, board.ShowingLeft());
}

void NoticeBanner::Show(const Notice& notice, float seconds) {
  SetLabel(Label, notice.text);
  const bool warning = notice.kind == NoticeKind::Warning;
  SetActive(Mark, warning);
  // The warning sign and a picture share the place left of the text.
  const bool icon = !warning && !notice.icon.empty();
  if (Object* o = Icon.Get())
    if (Image* image = o->GetComponent<Image>()) {
      if (icon) image->SetSprite(notice.icon);
      o->SetActive(icon);
    }
  SetActive(Banner, true);
  left_ = seconds;
  W().Notices().KeepShowing(notice.id, left_);
}

void NoticeBanner::Tick() {
  NoticeBoard& board = W().Notices();
  if (board.LastId() != shown_) {
    shown_ = board.LastId();
    if (const Notice* notice = board.Find(shown_))
      Show(*notice, notice->kind == NoticeKind::Warning ? kWarningSeconds : kInfoSeconds);
    return;
  }
  if (left_ <= 0) return;
  left_ -= DeltaTime();
  board.KeepShowing(shown_, left_);
  if (left_ <= 0) SetActive(Banner, false);
}

void NoticeBanner::Dismiss() {
  left_ = 0;
  W().Notices().KeepShowing(shown_, 0);
  SetActive(Banner, false);
}

}  // namespace quarry
