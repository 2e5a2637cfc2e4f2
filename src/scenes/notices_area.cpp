// The notice banner of both scenes: a dark bar with the newest notice, over
// everything else, which a tap puts away.
#include "notices/notice_banner.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

void BuildNoticeBanner(World& w, Object* canvas, Vec2 pos) {
  // The component sits on an object that stays active, so that it sees a
  // notice while the banner is hidden.
  auto& banner = ui::Node(w, canvas, "Notices", {0, 0}, {0, 0})->AddComponent<NoticeBanner>();
  Button& face =
      ui::MakeButton(w, canvas, "NoticeBanner", pos, {1340, 170}, "", "button", Color{0.10f, 0.09f, 0.08f, 0.92f});
  face.Bind(banner, QUARRY_HANDLER(NoticeBanner, Dismiss));
  Object* o = &face.GetObject();
  Text& text = ui::Label(w, o, "NoticeText", {50, 0}, {1160, 150}, "", ui::kSmall, ui::kPaper);
  text.paragraph = true;
  Text& mark = ui::Label(w, o, "NoticeMark", {-600, 0}, {90, 150}, "!", ui::kHeading, ui::kDanger);
  mark.bold = true;
  banner.Banner.Reset(o);
  banner.Label.Reset(&text.GetObject());
  banner.Mark.Reset(&mark.GetObject());
  o->SetActive(false);
}

}  // namespace quarry
