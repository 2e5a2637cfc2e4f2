// The hit-point bar's rule: the bar shows what is left of the hit points the
// block or boss that stands now had when it appeared. The game's own values
// stay as they are; only the bar's fraction is written.
#pragma once

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry {

class HitPointMeter {
 public:
  // standing: the block or boss that stands now, nullptr between two; hp:
  // the shared hit points. Returns the fraction left, 0 to 1.
  float Follow(const Object* standing, float hp);
  // The block or boss that stands now started with `start`.
  void Begin(const Object* standing, float start) {
    standing_.Reset(standing);
    start_ = start;
  }
  // Follows and writes the fraction into the bar: the Meter on the object of
  // that name, looked up once each time the scene has one.
  void Show(World& world, const Object* standing, float hp);

 private:
  Ref<Meter> bar_;
  Ref<const Object> standing_;
  float start_ = 0;
};

}  // namespace quarry
