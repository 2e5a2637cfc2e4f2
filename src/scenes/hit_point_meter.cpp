// Remembering a block's or boss's starting hit points for its bar.
#include "scenes/hit_point_meter.h"

#include <algorithm>
#include <cmath>

#include "scenes/layout.h"
#include "state/game_state.h"

namespace quarry {

float HitPointMeter::Follow(const Object* standing, float hp) {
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

void HitPointMeter::Show(World& world, const Object* standing, float hp) {
  const float f = Follow(standing, hp);
  Meter* bar = bar_.Get();
  if (!bar && world.SceneIndex() == kGameScene) {
    const Object* o = world.FindByName(kHitPointBar);
    bar = o ? o->GetComponent<Meter>() : nullptr;
    bar_.Reset(bar);
  }
  if (bar) bar->fraction = f;
}

}  // namespace quarry
