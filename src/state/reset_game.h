// The confirmation dialog before the full reset.
#pragma once

#include "state/game_script.h"

namespace quarry {

class ResetGame : public GameScript {
  QUARRY_COMPONENT(ResetGame)
 public:
  void Button();
  void YesButton();
  void NoButton();
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("This", This); }

  ObjectRef This;
};

}  // namespace quarry
