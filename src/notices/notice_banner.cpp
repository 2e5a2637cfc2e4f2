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
  // A scene that opens shows only what is posted from then on.
  shown_ = W().Notices().LastId();
  SetActive(Banner, false);
}

void NoticeBanner::Tick() {
  const NoticeBoard& board = W().Notices();
  if (board.LastId() != shown_) {
    shown_ = board.LastId();
    if (const Notice* notice = board.Find(shown_)) {
      SetLabel(Label, notice->text);
      const bool warning = notice->kind == NoticeKind::Warning;
      SetActive(Mark, warning);
      // The warning sign and a picture share the place left of the text.
      const bool icon = !warning && !notice->icon.empty();
      if (Object* o = Icon.Get())
        if (Image* image = o->GetComponent<Image>()) {
          if (icon) image->SetSprite(notice->icon);
          o->SetActive(icon);
        }
      SetActive(Banner, true);
      left_ = notice->kind == NoticeKind::Warning ? kWarningSeconds : kInfoSeconds;
    }
    return;
  }
  if (left_ <= 0) return;
  left_ -= DeltaTime();
  if (left_ <= 0) SetActive(Banner, false);
}

void NoticeBanner::Dismiss() {
  left_ = 0;
  SetActive(Banner, false);
}

}  // namespace quarry
