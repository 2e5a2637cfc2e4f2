// The background by the hour, the special code, the line, the rating window
// and the links.
#include "extras/cosmetics.h"

#include "extras/addresses.h"

namespace quarry {

void BackgroundTime::Reflect(Reflector& r) {
  r.Field("Time", Time);
  r.Sprite("DayBackground", DayBackground);
  r.Sprite("NightBackground", NightBackground);
  r.Sprite("MorningBackground", MorningBackground);
}

std::string_view BackgroundTime::SpriteFor(int hour) const {
  if (hour == 9) return MorningBackground;
  if (hour >= 10 && hour <= 17) return DayBackground;
  return NightBackground;
}

// The image is on the object before this component, so it is looked up once.
void BackgroundTime::OnBegin() { BackgroundSet.Reset(GetObject().GetComponent<Image>()); }

void BackgroundTime::Tick() {
  Time = W().GetClock().Hour();
  if (Image* image = BackgroundSet.Get()) image->SetSprite(SpriteFor(Time));
}

void SpecialCode::Reflect(Reflector& r) {
  r.Field("mainInputField", mainInputField);
  r.Field("myText", myText);
}

void SpecialCode::OnChanged() {
  Object* object = mainInputField.Get();
  InputField* field = object ? object->GetComponent<InputField>() : nullptr;
  if (!field) return;
  myText = field->GetText();
  // The scene calls this when editing ends, not on every change: the answer
  // written into the field below then stays there instead of being tested
  // again at once.
  if (myText != kCode) {
    myText = "Bad Code";
    W().GetLog().Info("Bad Code");
    field->SetText("Bad Code");
  } else {
    W().GetLog().Info("Right");
    myText = "Pass";
    field->SetText("Pass");
    S().SpecialCode.CodeAccepted = true;
  }
}

// The chest's picture is made before this component, so it is looked up once.
void CodeSkin::OnBegin() { myImageComponent.Reset(GetObject().GetComponent<Image>()); }

void CodeSkin::Tick() {
  if (!S().SpecialCode.CodeAccepted) return;
  if (Image* image = myImageComponent.Get()) image->SetSprite(CodeSkinIMG);
}

void Lines::Reflect(Reflector& r) {
  r.Field("gameObject1", gameObject1);
  r.Field("gameObject2", gameObject2);
  r.Field("Default", Default);
}

void Lines::NewMethod() {
  if (LineRenderer* l = line.Get()) {
    l->startWidth = 0.05f;
    l->endWidth = 0.05f;
  }
}

void Lines::OnBegin() {
  line.Reset(&GetObject().AddComponent<LineRenderer>());
  NewMethod();
  LineRenderer& l = *line;
  l.SetPositionCount(2);
  l.sortingOrder = 5;
  l.sortingLayerName = "Line";
  l.material = Default;
}

void Lines::Tick() {
  LineRenderer* l = line.Get();
  if (!l) return;
  if (Object* a = gameObject1.Get()) l->SetPosition(0, a->WorldPosition());
  if (Object* b = gameObject2.Get()) l->SetPosition(1, b->WorldPosition());
}

void RateApp::Reflect(Reflector& r) {
  r.Field("window", window);
  r.Field("reopen", reopen);
}

void RateApp::Tick() {
  reopen += DeltaTime();
  // With the player's "ask me to rate" off the window never shows; its
  // clock runs on as the game's own, so turning it on again keeps the rule.
  if (!S().settings.ratePrompt) {
    if (IsActive(window)) SetActive(window, false);
    return;
  }
  if (reopen > kReopenAfter) SetActive(window, true);
}

void RateApp::Exit() {
  SetActive(window, false);
  reopen = 0.0f;
}

void RateApp::Sure() { W().Urls().Open(StorePageAddress()); }

void OpenURL::ClickTheButton(std::string_view URL) { W().Urls().Open(URL); }

}  // namespace quarry
