// Resource counters, selling, the money label and the developer keys.
#include "economy/counters.h"

#include "format/notation.h"

namespace quarry {

// Shows the resources and the money held in the shared state, and turns resources into money on a
// sale. On each tick an amount goes through its memo to a label text and a scaled copy, which is
// written back to the state, while the full amount is kept as a string. The labels alone follow
// the notation setting; the scaled copies and full texts come from the game's own form.
void CounterR::DrawCounter(float amount, float& div, std::string& full, const ObjectRef& number, const ObjectRef& unit,
                           Shown& memo) const {
  const FormattedNumber& shown = memo.label(amount, SuffixStyle::Counter, Sep());
  div = shown.scaled;
  // Below the first unit the counter's text already is the full amount in F0.
  if (shown.suffix.empty()) {
    full.assign(shown.text.View());
  } else {
    full.assign(memo.full(amount, NumberForm::F0, Sep()).View());
  }
  const FormattedNumber& noted =
      InNotation(shown, memo.noted, amount, SuffixStyle::Counter, S().settings.notation, Sep());
  SetLabel(number, noted.text);
  SetLabel(unit, noted.suffix);
}

void CounterR::Tick() {
  auto& c = S().CounterR;
  DrawCounter(c.WoodCount, c.WoodCountDiv, WoodCountS, WoodDisplay, WoodNumDisplay, wood_);
  DrawCounter(c.BricksCount, c.BricksCountDiv, BrickCountS, BricksDisplay, BrickNumDisplay, bricks_);
  DrawCounter(c.SteelCount, c.SteelCountDiv, SteelCountS, SteelDisplay, SteelNumDisplay, steel_);
}

void CounterR::Reflect(Reflector& r) {
  r.Field("WoodDisplay", WoodDisplay);
  r.Field("BricksDisplay", BricksDisplay);
  r.Field("SteelDisplay", SteelDisplay);
  r.Field("WoodNumDisplay", WoodNumDisplay);
  r.Field("BrickNumDisplay", BrickNumDisplay);
  r.Field("SteelNumDisplay", SteelNumDisplay);
  r.Field("WoodCountS", WoodCountS);
  r.Field("BrickCountS", BrickCountS);
  r.Field("SteelCountS", SteelCountS);
}

// Gathers the proceeds in MoneySell, emptying each counter as it is added, so a second press at
// once sells nothing.
void MoneyScript::ClickTheButton() {
  auto& c = S().CounterR;
  MoneySell = MoneySell + c.WoodCount;
  c.WoodCount = 0;
  MoneySell = MoneySell + c.BricksCount;
  c.BricksCount = 0;
  MoneySell = MoneySell + c.SteelCount;
  c.SteelCount = 0;
  // The bonus applies to the whole sum: 200 with a Multiplier of 50 becomes 200 + 200 * 0.5 = 300.
  MoneySell = MoneySell + MoneySell * (S().MoneyPercent.Multiplier / 100.0f);
  S().MoneyScript.MoneyCount = MoneySell + S().MoneyScript.MoneyCount;
  // Reports the proceeds with the bonus, so it must come before the reset below.
  Tell(S(), GameEvent::Sale, 0, MoneySell);
  MoneySell = 0;
}

void MoneyScript::Tick() {
  GameState& s = S();
  // One copy for the whole formatting part, so label, scaled value and full text describe the same
  // amount.
  const float count = s.MoneyScript.MoneyCount;
  const FormattedNumber& money = label_(count, SuffixStyle::Money, Sep());
  s.MoneyScript.MoneyDiv = money.scaled;
  // Below a thousand the label already is the money in F2.
  if (count >= 1e3f) {
    MoneyS.assign(full_(count, NumberForm::F2, Sep()).View());
  } else {
    MoneyS.assign(money.text.View());
  }
  SetLabel(MoneyDisplay, InNotation(money, noted_, count, SuffixStyle::Money, s.settings.notation, Sep()).text);

  World& w = W();
  if (w.KeyWentDown(Key::K)) s.PickaxeLvL.LvL = s.PickaxeLvL.LvL + 1000.0f;
  // Added after the label was written, so the label shows it from the next tick.
  if (w.KeyWentDown(Key::M)) s.MoneyScript.MoneyCount = s.MoneyScript.MoneyCount + 1e9f;
  if (w.KeyWentDown(Key::L)) s.Spawner.LevelLvL = WrapAdd(s.Spawner.LevelLvL, 10);
  if (w.KeyWentDown(Key::A)) s.PickaxeIMG.AdPoints = WrapAdd(s.PickaxeIMG.AdPoints, 100);

  // Set every tick from the counts, so the button goes dead on the tick after a sale. A missing
  // object or Button component is skipped.
  if (Object* o = SellButton.Get())
    if (Button* b = o->GetComponent<Button>())
      b->interactable = s.CounterR.WoodCount > 0 || s.CounterR.SteelCount > 0 || s.CounterR.BricksCount > 0;
}

void MoneyScript::Reflect(Reflector& r) {
  r.Field("MoneyDisplay", MoneyDisplay);
  r.Field("SellButton", SellButton);
  r.Field("MoneyS", MoneyS);
  r.Field("MoneySell", MoneySell);
}

}  // namespace quarry
