// Resource counters, selling, the money label and the developer keys.
#include "economy/counters.h"

#include "economy/number_format.h"

namespace quarry {
namespace {

// One counter: the number label and the unit label beside it.
void DrawCounter(float amount, float& div, std::string& full, const ObjectRef& number, const ObjectRef& unit,
                 char sep) {
  div = amount;
  const NumberText whole = FormatNumber(amount, NumberForm::F0, sep);
  full.assign(whole.View().data(), whole.Size());
  const FormattedNumber shown = FormatLargeNumber(amount, SuffixStyle::Counter, sep);
  div = shown.scaled;
  if (Object* o = number.Get())
    if (Text* t = o->GetComponent<Text>()) t->SetText(shown.text);
  if (Object* o = unit.Get())
    if (Text* t = o->GetComponent<Text>()) t->SetText(shown.suffix);
}

}  // namespace

void CounterR::Tick() {
  auto& c = S().CounterR;
  DrawCounter(c.WoodCount, c.WoodCountDiv, WoodCountS, WoodDisplay, WoodNumDisplay, Sep());
  DrawCounter(c.BricksCount, c.BricksCountDiv, BrickCountS, BricksDisplay, BrickNumDisplay, Sep());
  DrawCounter(c.SteelCount, c.SteelCountDiv, SteelCountS, SteelDisplay, SteelNumDisplay, Sep());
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

void MoneyScript::ClickTheButton() {
  auto& c = S().CounterR;
  MoneySell = MoneySell + c.WoodCount;
  c.WoodCount = 0;
  MoneySell = MoneySell + c.BricksCount;
  c.BricksCount = 0;
  MoneySell = MoneySell + c.SteelCount;
  c.SteelCount = 0;
  MoneySell = MoneySell + MoneySell * (S().MoneyPercent.Multiplier / 100.0f);
  S().MoneyScript.MoneyCount = MoneySell + S().MoneyScript.MoneyCount;
  MoneySell = 0;
}

void MoneyScript::Tick() {
  GameState& s = S();
  s.MoneyScript.MoneyDiv = s.MoneyScript.MoneyCount;
  const NumberText f2 = FormatNumber(s.MoneyScript.MoneyCount, NumberForm::F2, Sep());
  MoneyS.assign(f2.View().data(), f2.Size());
  const FormattedNumber money = FormatLargeNumber(s.MoneyScript.MoneyCount, SuffixStyle::Money, Sep());
  s.MoneyScript.MoneyDiv = money.scaled;
  SetLabel(MoneyDisplay, money.text);

  World& w = W();
  if (w.KeyWentDown(Key::K)) s.PickaxeLvL.LvL = s.PickaxeLvL.LvL + 1000.0f;
  if (w.KeyWentDown(Key::M)) s.MoneyScript.MoneyCount = s.MoneyScript.MoneyCount + 1e9f;
  if (w.KeyWentDown(Key::L)) s.Spawner.LevelLvL = WrapAdd(s.Spawner.LevelLvL, 10);
  if (w.KeyWentDown(Key::A)) s.PickaxeIMG.AdPoints = WrapAdd(s.PickaxeIMG.AdPoints, 100);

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
