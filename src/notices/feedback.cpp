// Listening to the buttons that pay, and the pulse, the shake, the figures and
// the sounds that answer them.
#include "notices/feedback.h"

#include <cmath>

#include "platform/bits.h"

namespace quarry {
namespace {

// Indexed in step with kUnitNames and kept in ascending order, since UnitOf takes the last entry
// that fits; its loop bound of 5 must follow both lengths.
constexpr float kUnits[] = {1e3f, 1e6f, 1e9f, 1e12f, 1e15f};
constexpr std::string_view kUnitNames[] = {"K", "M", "B", "T", "Qa"};

// The largest unit at or below the value's size, or -1 (none, or not finite).
int UnitOf(float v) {
  if (!std::isfinite(v)) return -1;
  const float a = std::fabs(v);
  int unit = -1;
  for (int i = 0; i < 5; ++i)
    if (a >= kUnits[i]) unit = i;
  return unit;
}

void AppendValue(NumberText& out, float v, int unit, bool decimals, Notation notation, char sep) {
  // Another notation takes precedence over the unit; a value outside its range falls through to
  // the forms below.
  if (notation != Notation::Game && InNotationRange(v)) {
    out.Append(FormatNotation(v, notation, sep));
    return;
  }
  if (unit < 0) {
    out.Append(FormatNumber(v, decimals ? NumberForm::F2 : NumberForm::F0, sep));
    return;
  }
  // 1250 has unit 0 and reads "1.25K".
  out.Append(FormatNumber(v / kUnits[unit], NumberForm::F2, sep));
  out.Append(kUnitNames[unit]);
}

}  // namespace

NumberText ChangeText(float before, float after, std::string_view unit, Notation notation, char sep) {
  const int ub = UnitOf(before), ua = UnitOf(after);
  // Whole numbers unless they read the same, as 1 and 1.25 do.
  bool decimals = false;
  // A value with a unit gets two decimals anyway, so this matters only when neither has one: 999
  // to 1000 reads "999 → 1.00K".
  if (ub < 0 && ua < 0)
    decimals = FormatNumber(before, NumberForm::F0, sep) == FormatNumber(after, NumberForm::F0, sep);
  NumberText t;
  AppendValue(t, before, ub, decimals, notation, sep);
  t.Append(" \xE2\x86\x92 ");
  AppendValue(t, after, ua, decimals, notation, sep);
  t.Append(unit);
  return t;
}

void PurchaseFeedback::OnBegin() {
  // The listeners hold a Ref instead of a bare this, and a press does nothing once it gives null.
  // They also capture the row's index, so shop and dialogs must not shrink or be reordered after
  // this.
  const Ref<PurchaseFeedback> self(this);
  const auto listen = [&self](const ObjectRef& button, void (PurchaseFeedback::*before)(size_t),
                              void (PurchaseFeedback::*after)(size_t), size_t i) {
    Object* o = button.Get();
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return;
    b->AddListenerFirst([self, before, i] {
      if (PurchaseFeedback* f = self.Get()) (f->*before)(i);
    });
    b->AddListener([self, after, i] {
      if (PurchaseFeedback* f = self.Get()) (f->*after)(i);
    });
  };
  for (size_t i = 0; i < shop.size(); ++i)
    listen(shop[i].button, &PurchaseFeedback::ShopPressing, &PurchaseFeedback::ShopPressed, i);
  for (size_t i = 0; i < dialogs.size(); ++i)
    listen(dialogs[i].ok, &PurchaseFeedback::DialogPressing, &PurchaseFeedback::DialogPressed, i);
  SetActive(glow, false);
}

void PurchaseFeedback::ShopPressing(size_t i) {
  ShopRow& row = shop[i];
  const PricedUpgrade* upgrade = row.upgrade.Get();
  if (!upgrade) return;
  const UpgradeRow& r = upgrade->Row();
  row.level = r.effect.Level(S());
  // Comparing bits finds any change, however small, and takes an unchanged NaN as unchanged, which
  // == on floats would not.
  row.levelBits = FloatBits(row.level);
  row.costBits = FloatBits(PriceRecordOf(r.price).Of(S()).Cost);
}

void PurchaseFeedback::ShopPressed(size_t i) {
  ShopRow& row = shop[i];
  const PricedUpgrade* upgrade = row.upgrade.Get();
  if (!upgrade) return;
  const UpgradeRow& r = upgrade->Row();
  const float level = r.effect.Level(S());
  // A purchase moves the price base and the effect; a refused press neither.
  if (FloatBits(level) == row.levelBits && FloatBits(PriceRecordOf(r.price).Of(S()).Cost) == row.costBits) {
    Shake(row.button.Get());
    Play(kRefuseClip);
    return;
  }
  SetLabel(row.figure, ChangeText(row.level, level, row.unit, S().settings.notation, Sep()));
  // Counts a row only when its figure is not showing yet. A second purchase within the four
  // seconds just restarts the time; counting it again would leave figures_ above zero for good, as
  // Tick takes off one per row.
  if (!(row.figureLeft > 0)) ++figures_;
  row.figureLeft = kFigureSeconds;
  Pulse(row.row.Get());
  Play(kPurchaseClip);
}

void PurchaseFeedback::DialogPressing(size_t i) {
  if (const PerkOffer* offer = dialogs[i].offer.Get()) dialogs[i].bought = offer->Bought();
}

void PurchaseFeedback::DialogPressed(size_t i) {
  DialogRow& row = dialogs[i];
  const PerkOffer* offer = row.offer.Get();
  // The state kept by DialogPressing tells a purchase made by this press from a perk that was
  // already bought.
  if (offer && offer->Bought() && !row.bought) {
    Pulse(row.pulse.Get());
    Play(kPurchaseClip);
    return;
  }
  // A refused confirm leaves its dialog open; an accepted one closes it.
  if (IsActive(row.dialog)) {
    Shake(row.ok.Get());
    Play(kRefuseClip);
  } else if (row.rebuild) {
    Play(kPurchaseClip);
  }
}

void PurchaseFeedback::Play(std::string_view clip) {
  if (AudioSource* s = source.Get()) {
    // The setting is read again for each clip, so a change applies from the next sound on.
    s->enabled = S().AudioScriptButton.Sound != 0.0f;
    s->PlayOneShot(clip);
  }
}

void PurchaseFeedback::Pulse(Object* target) {
  Object* g = glow.Get();
  if (!target || !g || S().settings.reduceMotion) return;
  // All rows share one glow, so a new purchase takes it away from a row that is still pulsing and
  // starts the time afresh.
  if (g->Parent() != target) g->SetParent(target);
  g->position = {};
  g->size = target->size;
  g->SetActive(true);
  pulseLeft_ = kPulseSeconds;
}

void PurchaseFeedback::Shake(Object* target) {
  if (!target || S().settings.reduceMotion) return;
  // A repeated press on a button in mid-swing only renews the time. Its present x includes the
  // swing, and taking that as the base would leave the button displaced. A different button first
  // sends the former one back to its place.
  if (shake_.target.Get() != target) {
    StopShake();
    shake_.target.Reset(target);
    shake_.baseX = target->position.x;
  }
  shake_.left = kShakeSeconds;
}

void PurchaseFeedback::StopShake() {
  // Restores the stored x exactly, whatever point of the swing was reached.
  if (Object* o = shake_.target.Get()) o->position.x = shake_.baseX;
  shake_.target.Reset(nullptr);
  shake_.left = 0;
}

void PurchaseFeedback::Tick() {
  const float dt = DeltaTime();
  // The rows are walked only while some figure is showing.
  if (figures_ > 0)
    for (ShopRow& row : shop) {
      if (!(row.figureLeft > 0)) continue;
      row.figureLeft -= dt;
      if (row.figureLeft <= 0) {
        SetLabel(row.figure, "");
        --figures_;
      }
    }

  if (pulseLeft_ > 0) {
    pulseLeft_ -= dt;
    Object* g = glow.Get();
    Object* target = g ? g->Parent() : nullptr;
    // Switching on reduced motion ends a running pulse at once, as does a glow without a parent.
    if (pulseLeft_ <= 0 || !target || S().settings.reduceMotion) {
      pulseLeft_ = 0;
      SetActive(glow, false);
    } else {
      // Grows a little past its row and fades.
      const float t = 1.0f - pulseLeft_ / kPulseSeconds;
      const float grow = 1.0f + 0.06f * t;
      // Sized from the target and not from the glow's own last size, so the growth does not
      // compound. Halfway, at t = 0.5, the glow is 1.03 times the target's size with an alpha of
      // 0.125.
      g->size = {target->size.x * grow, target->size.y * grow};
      if (Image* image = g->GetComponent<Image>()) image->color.a = 0.5f * (1.0f - t) * (1.0f - t);
    }
  }

  if (shake_.left > 0) {
    shake_.left -= dt;
    Object* o = shake_.target.Get();
    if (shake_.left <= 0 || !o || S().settings.reduceMotion) {
      StopShake();
    } else {
      // Three swings each way, dying out.
      const float t = 1.0f - shake_.left / kShakeSeconds;
      // The offset is added to the stored base, so no error builds up over the frames. The sine
      // first peaks at t = 1/12, where the fading factor 11/12 leaves about 14.7 of the 16 pixels.
      o->position.x = shake_.baseX + kShakeWidth * (1.0f - t) * std::sin(t * 6.0f * 3.14159265f);
    }
  }
}

}  // namespace quarry
