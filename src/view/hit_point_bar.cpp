// Remembering a block's or boss's starting hit points for its bar.
#include "view/hit_point_bar.h"

#include <algorithm>
#include <cmath>

namespace quarry::view {

float HitPointBar::Follow(const Object* standing, float hp) {
  if (!standing) {
    standing_.Reset(nullptr);
    start_ = 0;
    return 0;
  }
  if (standing_.Get() != standing) {
    // A new block or boss: its hit points now are its start.
    standing_.Reset(standing);
    start_ = hp;
  }
  // Hit points raised past the start (a new start written over the same
  // object) make a new full bar.
  if (hp > start_ || std::isnan(start_)) start_ = hp;
  if (!(start_ > 0) || !std::isfinite(hp)) return hp > 0 ? 1.0f : 0.0f;
  if (std::isinf(start_)) return 1.0f;
  return std::clamp(hp / start_, 0.0f, 1.0f);
}

void HitPointBar::Show(World& world, std::string_view barName, const Object* standing, float hp) {
  const float f = Follow(standing, hp);
  // The bar kept reads as empty once its game has gone; another game's bar
  // is not this one's.
  Meter* bar = bar_.Get();
  if (!bar || &bar->GetWorld() != &world) {
    const Object* o = world.FindByName(barName);
    bar = o ? o->GetComponent<Meter>() : nullptr;
    bar_.Reset(bar);
  }
  if (bar) bar->fraction = f;
}

}  // namespace quarry::view
