// The hit-point bar's fraction: what is left of the hit points the block or
// boss that stands now had when it appeared. Presentation only: the front end
// remembers the starting value, the game's values stay as they are.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry::view {

class HitPointBar {
 public:
  // standing: the block or boss that stands now, nullptr between two; hp:
  // the shared hit points. Returns the fraction left, 0 to 1.
  float Follow(const Object* standing, float hp);
  // Follows and writes the fraction into the world's bar: the Meter on the
  // object of that name, when there is one.
  void Show(World& world, std::string_view barName, const Object* standing, float hp);

 private:
  Ref<Meter> bar_;
  Ref<const Object> standing_;
  float start_ = 0;
};

}  // namespace quarry::view
