// The confirmation dialog before the full reset.
#pragma once

#include "screens/dialog_shapes.h"

namespace quarry {

// Button opens it and NoButton cancels; YesButton cannot be refused.
class ResetGame : public FlagDialog {
  QUARRY_COMPONENT(ResetGame)
 public:
  // Runs the full reset, then closes as NoButton does.
  void YesButton();
};

}  // namespace quarry
