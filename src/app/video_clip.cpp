// The bonus video's clip: a pickaxe at work on a block over a tip about the
// game, a countdown bar, the close button and the question before an early
// close. Everything moves with the video's played time, so a paused video
// stands still.
#include "app/video_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

namespace {

struct Tip {
  const char* title;
  const char* text;
  const char* sprite;  // what the pickaxe works on meanwhile
};
// Tick picks an entry with progress * 3 capped at index 2, and the titles say "of 3", so adding or
// removing a tip means changing all of these together.
constexpr Tip kTips[] = {
    {"Tip 1 of 3",
     "Every tenth block a boss comes. Beat it within 20 seconds to reach the next level and earn an ad point.", "boss"},
    {"Tip 2 of 3",
     "Sell your wood, bricks and steel, then spend the money in the Shop: a stronger pickaxe makes every tap count.",
     "block_wood"},
    {"Tip 3 of 3", "Ad points unlock pickaxe skins. Open Skins and hold an entry to see its price.", "block_steel"},
};
constexpr const char* kHits[] = {"+12", "+30", "+18", "+45"};

constexpr float kBarWidth = 1120;
// Must stay longer than kRise: the number is then hidden for the last 0.2 s of each swing, before
// the next strike starts a new one.
constexpr float kSwing = 0.9f;  // seconds from one strike to the next
constexpr float kRise = 0.7f;   // seconds a hit's number climbs
// In the stage's coordinates. The target's picture, its shake and the climbing number all start
// from this point.
constexpr Vec2 kTargetAt{-170, 50};
constexpr float kRestAngle = -15, kStrikeAngle = 95;

constexpr Color kBackdrop{0.08f, 0.10f, 0.15f, 1};

// Eases in and out: the slope is 0 at both ends, so the arm doesn't jerk where two movements meet.
// Smooth(0.25) is about 0.16 and Smooth(0.5) is 0.5; input outside 0 to 1 is clamped.
float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

class VideoClip : public Component {
  QUARRY_COMPONENT(VideoClip)
 public:
  // The service is held by reference, here and in the button listeners, so it must outlive the
  // clip's world.
  explicit VideoClip(BonusVideoService& service) : service_(service) { ticks_ = true; }

  void Tick() override {
    // While the question is up, the back key means "keep watching"; otherwise it does what the
    // close button does. It is handled first, so the question's visibility, set at the end of this
    // tick, already follows the new phase.
    if (GetWorld().KeyWentDown(Key::Back)) {
      if (service_.GetPhase() == BonusVideoService::Phase::Asking)
        service_.KeepWatching();
      else
        service_.Close();
    }
    // The floor on the length keeps the division below defined when the service reports a length
    // of 0.
    const float t = service_.Played(), length = std::max(service_.Length(), 0.001f);
    const float progress = std::clamp(t / length, 0.0f, 1.0f);

    if (Object* o = fill.Get()) {
      // The fill is placed by its centre, so the centre moves by half the width to keep the left
      // edge still. At a quarter of the video the width is 280 and x is -420, which spans -560 to
      // -280.
      o->size.x = kBarWidth * progress;
      o->position.x = -kBarWidth / 2 + o->size.x / 2;
    }
    // At progress 0.5 the product is 1.5, which gives the second tip. At progress 1 it is 3, past
    // the last entry, hence the cap at 2.
    const Tip& tip = kTips[std::min(2, static_cast<int>(progress * 3))];
    SetText(tipTitle, tip.title);
    SetText(tipText, tip.text);
    if (Object* o = target.Get())
      if (Image* image = o->GetComponent<Image>()) image->SetSprite(tip.sprite);

    // The pickaxe draws back, then strikes at the end of every swing.
    const float sinceStrike = std::fmod(t, kSwing);
    // The first three quarters of a swing (0.675 s) draw back from 95 to -15 and the last quarter
    // strikes. Both formulas give -15 at u = 0.75 and 95 at the ends of the swing, so the angle
    // never jumps.
    const float u = sinceStrike / kSwing;
    const float angle = u < 0.75f ? kStrikeAngle + (kRestAngle - kStrikeAngle) * Smooth(u / 0.75f)
                                  : kRestAngle + (kStrikeAngle - kRestAngle) * Smooth((u - 0.75f) / 0.25f);
    if (Object* o = arm.Get()) o->rotation = angle;
    // At t = 0 the time since a strike is also 0, although nothing has struck yet. Without this
    // test the video would open with a shake and a number.
    const bool struck = t >= kSwing;
    if (Object* o = target.Get()) {
      // The offset is added to the fixed position, not to the current one, so it can't build up,
      // and the target is back in place after 0.15 s.
      const float shake = struck && sinceStrike < 0.15f ? 14.0f * std::sin(sinceStrike * 90.0f) : 0.0f;
      o->position.x = kTargetAt.x + shake;
    }
    if (Object* o = hit.Get()) {
      const bool show = struck && sinceStrike < kRise;
      o->SetActive(show);
      if (show) {
        const float k = sinceStrike / kRise;
        o->position.y = kTargetAt.y + 300 + 180 * k;
        if (Text* text = o->GetComponent<Text>()) {
          // The index counts finished swings. The first strike therefore shows entry 1, "+30", and
          // "+12" first appears at the fourth.
          text->SetText(kHits[static_cast<int>(t / kSwing) % 4]);
          // Fades slowly at first, then fast: halfway up the number is still 75% opaque.
          text->SetColor(Color{1.0f, 0.85f, 0.35f, 1.0f - k * k});
        }
      }
    }

    // The line changes once a second at most, so it is formatted only then.
    const bool watched = service_.Watched();
    if (watched) {
      if (!countdownWritten_ || !shownWatched_) SetText(countdown, "Bonus earned! Close the video to collect it.");
    } else {
      // Rounded up, so that with 0.8 s left the line still says 1 s and not 0.
      const int seconds = static_cast<int>(std::ceil(static_cast<double>(length) - static_cast<double>(t)));
      if (!countdownWritten_ || shownWatched_ || seconds != shownSeconds_) {
        char line[96];
        std::snprintf(line, sizeof line, "Your bonus in %d s", seconds);
        SetText(countdown, line);
      }
      shownSeconds_ = seconds;
    }
    // Set only after the branches above have compared against the previous values.
    countdownWritten_ = true;
    shownWatched_ = watched;
    if (Object* o = question.Get()) o->SetActive(service_.GetPhase() == BonusVideoService::Phase::Asking);
  }

  // Filled in by BuildVideoClip before the first tick. Tick tests each reference, so an object
  // that is gone is simply skipped.
  ObjectRef arm, target, hit, fill, countdown, tipTitle, tipText, question;

 private:
  static void SetText(const ObjectRef& r, std::string_view text) {
    if (Object* o = r.Get())
      if (Text* t = o->GetComponent<Text>()) t->SetText(text);
  }
  BonusVideoService& service_;
  // What the countdown line was last given.
  bool countdownWritten_ = false;
  // This and the seconds count only once countdownWritten_ is set; otherwise a first value equal
  // to these defaults would leave the label empty.
  bool shownWatched_ = false;
  int shownSeconds_ = 0;
};

}  // namespace

void BuildVideoClip(World& w, BonusVideoService& service, std::string_view pickaxeSprite) {
  Object* root = ui::Node(w, nullptr, "VideoCanvas", {0, 0}, kCanvasSize);
  Image& back = root->AddComponent<Image>();
  back.color = kBackdrop;
  back.blocksPointer = true;
  // On a taller screen its backdrop reaches every edge, its heading and
  // close button keep to the top, and the rest spreads out.
  root->anchor = Anchor::Stretch;
  root->coversScreen = true;
  VideoClip& clip = root->AddComponent<VideoClip>(service);

  Text& heading =
      ui::Label(w, root, "VideoHeading", {-90, 1150}, {1100, 120}, "Quarry bonus video", ui::kHeading, ui::kGold);
  heading.bold = true;
  ui::Label(w, root, "VideoNotice", {0, 1000}, {1300, 150},
            "This is the game's own bonus video, made by Quarry itself. It is not an advertisement from anyone.",
            ui::kSmall, ui::kPaper)
      .paragraph = true;
  Button& close =
      ui::MakeButton(w, root, "VideoClose", {600, 1150}, {150, 150}, "X", "button", ui::kDanger, ui::kHeading);
  close.caption = "Close the video";
  heading.GetObject().anchor = Anchor::Top;
  close.GetObject().anchor = Anchor::Top;
  close.AddListener([&service] { service.Close(); }, "VideoClip.Close");

  // The stage: a sky, the block or boss, and the pickaxe at work.
  Object* stage = ui::Node(w, root, "VideoStage", {0, 280}, {1300, 1240});
  stage->AddComponent<Image>().SetSprite("bg_day");
  clip.target = &ui::Picture(w, stage, "VideoTarget", kTargetAt, {500, 500}, "boss").GetObject();
  // The arm turns about the end of the handle, where a hand would hold it.
  Object* arm = ui::Node(w, stage, "VideoArm", {330, -200}, {0, 0});
  ui::Picture(w, arm, "VideoPickaxe", {110, 110}, {400, 400}, pickaxeSprite);
  clip.arm = arm;
  Text& hit = ui::Label(w, stage, "VideoHit", {kTargetAt.x, kTargetAt.y + 300}, {400, 140}, "", ui::kTitle, ui::kGold);
  hit.bold = true;
  clip.hit = &hit.GetObject();

  Object* tip = ui::Node(w, root, "VideoTip", {0, -560}, {1300, 400});
  Image& tipFace = tip->AddComponent<Image>();
  tipFace.SetSprite("panel");
  tipFace.color = ui::kPanel;
  clip.tipTitle = &ui::Label(w, tip, "VideoTipTitle", {0, 130}, {1200, 90}, "", ui::kBody, ui::kGold).GetObject();
  Text& tipText = ui::Label(w, tip, "VideoTipText", {0, -40}, {1180, 240}, "", ui::kBody, ui::kPaper);
  tipText.paragraph = true;
  clip.tipText = &tipText.GetObject();

  Object* bar = ui::Node(w, root, "VideoBar", {0, -880}, {kBarWidth, 56});
  Image& barFace = bar->AddComponent<Image>();
  barFace.SetSprite("field");
  barFace.color = Color{0.25f, 0.25f, 0.30f, 1};
  // Starts with no width at the bar's left edge, which is what Tick computes for progress 0.
  Object* fill = ui::Node(w, bar, "VideoBarFill", {-kBarWidth / 2, 0}, {0, 56});
  fill->AddComponent<Image>().color = ui::kGold;
  clip.fill = fill;
  clip.countdown = &ui::Label(w, root, "VideoCountdown", {0, -990}, {1300, 110}, "", ui::kBody, ui::kPaper).GetObject();

  Object* question = ui::Panel(w, root, "VideoQuestion", {0, 100}, {1160, 760}, "Are you sure?");
  ui::Label(w, question, "VideoQuestionText", {0, 90}, {1000, 240}, "Close the video now and you get no bonus.",
            ui::kBody, ui::kPaper)
      .paragraph = true;
  ui::MakeButton(w, question, "VideoKeepWatching", {-280, -220}, {500, 160}, "Keep watching", "button", ui::kGood)
      .AddListener([&service] { service.KeepWatching(); }, "VideoClip.KeepWatching");
  ui::MakeButton(w, question, "VideoLeave", {280, -220}, {500, 160}, "Close anyway", "button", ui::kDanger)
      .AddListener([&service] { service.Leave(); }, "VideoClip.Leave");
  // Tick shows or hides the panel from the service's phase, so its buttons only have to tell the
  // service.
  clip.question = question;
}

std::unique_ptr<World> OpenVideoClip(const World& game, BonusVideoService& service) {
  const Object* pickaxe = game.FindByName("Pickaxe");
  const Image* image = pickaxe ? pickaxe->GetComponent<Image>() : nullptr;
  auto clip = std::make_unique<World>(Services{});
  // A missing object, a missing image or an empty sprite name all fall back to "pickaxe_0".
  BuildVideoClip(*clip, service, image && !image->Sprite().empty() ? std::string_view(image->Sprite()) : "pickaxe_0");
  // A step of no time still runs Tick, which fills the labels that were built empty and sets the
  // arm's angle.
  clip->Frame(0.0f);
  return clip;
}

}  // namespace quarry
