// The achievements panel, the code panel and the information dialog: opened
// and closed by their own buttons, kept closed while the back key is held.
#pragma once

#include "screens/dialog_shapes.h"

namespace quarry {

class OpenAchievements : public FlagDialog {
  QUARRY_COMPONENT(OpenAchievements)
};

// The code itself is tested by the input field's own component, so the
// confirm button only has to exist.
class OpenCode : public FlagDialog {
  QUARRY_COMPONENT(OpenCode)
 public:
  void YesButton() {}
};

// A placeholder dialog whose texts are all "Test".
class OpenInfo : public AskDialog {
  QUARRY_COMPONENT(OpenInfo)
 protected:
  void Fill() override;
};

}  // namespace quarry
