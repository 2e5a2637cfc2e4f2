// Base class of every game component: reaches the shared game state and
// the world's services.
#pragma once

#include <string_view>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "state/game_state.h"

namespace quarry {

class GameScript : public Component {
 public:
  GameScript() { ticks_ = true; }

 protected:
  GameState& S() const { return GetWorld().State(); }
  World& W() const { return GetWorld(); }
  float DeltaTime() const { return GetWorld().DeltaTime(); }
  char Sep() const { return GetWorld().DecimalSeparator(); }

  // The text label on a scene object; nothing for an empty reference.
  static void SetLabel(const ObjectRef& object, std::string_view text) {
    if (Object* o = object.Get())
      if (Text* t = o->GetComponent<Text>()) t->SetText(text);
  }
  static void SetActive(const ObjectRef& object, bool active) {
    if (Object* o = object.Get()) o->SetActive(active);
  }
  // Integer counters wrap like two's complement instead of overflowing, so a
  // stored value at the edge of the range cannot reach undefined behaviour.
  static int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  }
  static bool IsActive(const ObjectRef& object) {
    Object* o = object.Get();
    return o && o->ActiveSelf();
  }
};

}  // namespace quarry
