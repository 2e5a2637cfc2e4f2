// The hit-point label.
#include "mining/hp_bar_show.h"

#include "format/notation.h"

namespace quarry {

void HPBarShow::Tick() {
  float& hp = S().HPBarShow.HP;
  // The only place that raises the hit points; blocks break on any value at or below 0.
  if (hp < 0.0f) hp = 0.0f;
  HPD = hp;
  const FormattedNumber& shown = shown_(hp, SuffixStyle::HitPoints, Sep());
  HPD = shown.scaled;
  SetLabel(HPSDisplay, InNotation(shown, noted_, hp, SuffixStyle::HitPoints, S().settings.notation, Sep()).text);
}

}  // namespace quarry
