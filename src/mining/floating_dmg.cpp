// Creating floating damage numbers and colouring each copy by its hit kind.
#include "mining/floating_dmg.h"

#include "format/notation.h"

namespace quarry {

void FloatingDMGSpawner::Initialize(GameState& s, World& w) {
  s.FloatingDMGSpawner.canvas.Reset(w.FindWithTag(tags::HitDMG));
  s.FloatingDMGSpawner.Prefab = w.LoadTemplate(kFloatingTextPath);
  w.GetLog().Info(s.FloatingDMGSpawner.Prefab ? "Loaded" : "Unloaded");
}

void FloatingDMGSpawner::CreateFloatingText(GameState& s, World& w, float text, const Object*, float color) {
  w.GetLog().Info("CreateFloatingText");
  const Vec3 at = DrawPlace(w.Rand());
  s.FloatingDMG.DMGDeal = text;
  s.FloatingDMG.TextColor = color;
  // A text far right leans one way, far left the other.
  w.Instantiate(s.FloatingDMGSpawner.Prefab, at, -at.x / 100.0f, s.FloatingDMGSpawner.canvas.Get());
}

Vec3 FloatingDMGSpawner::DrawPlace(Random& random) {
  const float x = random.Range(-700.0f, 700.0f);
  const float y = random.Range(-450.0f, 150.0f);
  return Vec3{x, y, 0};
}

void FloatingDMG::Reflect(Reflector& r) {
  r.Field("dmgText", dmgText);
  r.Field("Rozsah", Rozsah);
  r.Field("Color", Color);
  r.Field("R", R);
  r.Field("G", G);
  r.Field("B", B);
}

void FloatingDMG::OnBegin() {
  GameState& s = S();
  if (const Animator* a = animator.Get()) W().Destroy(&GetObject(), a->FirstClipLength());

  const float code = s.FloatingDMG.TextColor;
  if (code == 1.0f) {
    G = 0.0f;
    R = 1.0f;
    B = 1.0f;
  } else if (code == 2.0f) {
    G = 1.0f;
    R = 1.0f;
  } else if (code == 0.0f) {
    // From green at the tap's random factor 1 to red at 3.
    Rozsah = s.DMG.DMGBShow / s.DMG.DMGD - 1.0f;
    Color = Rozsah * 127.5f;
    G = (255.0f - Color) / 255.0f;
    R = Color / 255.0f;
  }

  SetLabel(dmgText, FormatNumber(s.FloatingDMG.DMGDeal, NumberForm::F0, Sep()));
  if (Object* o = dmgText.Get())
    if (Text* t = o->GetComponent<Text>()) t->SetColor(quarry::Color{R, G, B, 1.0f});
  // The shortening divides the shared value itself, as the next copy will see.
  const float dealt = s.FloatingDMG.DMGDeal;
  FormattedNumber shown = FormatLargeNumber(dealt, SuffixStyle::Damage, Sep());
  s.FloatingDMG.DMGDeal = shown.scaled;
  ApplyNotation(shown, dealt, SuffixStyle::Damage, s.settings.notation, Sep());
  SetLabel(dmgText, shown.text);
}

}  // namespace quarry
