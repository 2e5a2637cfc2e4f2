// Dialogs that belong to a panel: when the panel closes, by whichever button
// or key, its dialogs close with it (the panel flag is the closing button's
// to keep). Costs one test a frame.
#pragma once

#include <vector>

#include "state/game_script.h"

namespace quarry {

class PanelDialogs : public GameScript {
  QUARRY_COMPONENT(PanelDialogs)
 public:
  void Tick() override;

  ObjectRef Panel;
  std::vector<ObjectRef> Dialogs;

 private:
  bool shown_ = false;
};

}  // namespace quarry
