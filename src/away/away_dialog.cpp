// Opening and closing the report.
#include "away/away_dialog.h"

namespace quarry::away {

void AwayDialog::Reflect(Reflector& r) {
  static constexpr const char* kNames[kLines] = {"Line1", "Line2", "Line3", "Line4", "Line5"};
  for (size_t i = 0; i < kLines; ++i) r.Field(kNames[i], Lines[i]);
}

void AwayDialog::Show(std::span<const std::string> lines) {
  for (size_t i = 0; i < kLines; ++i) SetLabel(Lines[i], i < lines.size() ? std::string_view(lines[i]) : "");
  if (!GetObject().ActiveSelf()) flagBefore_ = S().Open.LoadUI;
  S().Open.LoadUI = true;
  GetObject().SetActive(true);
}

void AwayDialog::Close() {
  if (!GetObject().ActiveSelf()) return;
  GetObject().SetActive(false);
  S().Open.LoadUI = flagBefore_;
}

// Ticks only while open. The back key's own handler clears the panel flag.
void AwayDialog::Tick() {
  if (W().KeyWentDown(Key::Back)) GetObject().SetActive(false);
}

AwayDialog* FindAwayDialog(World& world) {
  Object* o = world.FindByName(AwayDialog::kObjectName);
  return o ? o->GetComponent<AwayDialog>() : nullptr;
}

}  // namespace quarry::away
