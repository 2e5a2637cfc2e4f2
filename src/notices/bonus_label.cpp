// Labelling the bonus countdown with its multiplier.
#include "notices/bonus_label.h"

#include "format/number_format.h"
#include "platform/bits.h"

namespace quarry {

void BonusLabel::Tick() {
  const GameState& s = S();
  // The game shows its countdown while the time left is not below 0.
  const bool shown = !(s.DMG.timer < 0.0f);
  const uint32_t bits = FloatBits(s.DMG.DMGBonuss);
  if (written_ && shown == shown_ && (!shown || bits == bonusBits_)) return;
  written_ = true;
  shown_ = shown;
  bonusBits_ = bits;
  if (!shown) {
    SetLabel(Label, "");
    return;
  }
  NumberText text;
  text.Append("x");
  text.Append(FormatNumber(s.DMG.DMGBonuss, NumberForm::General, Sep()));
  text.Append(" damage");
  SetLabel(Label, text);
}

}  // namespace quarry
