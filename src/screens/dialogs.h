// The achievements panel, the code panel and the information dialog: opened
// and closed by their own buttons, kept closed while the back key is held.
#pragma once

#include "state/game_script.h"

namespace quarry {

class OpenAchievements : public GameScript {
  QUARRY_COMPONENT(OpenAchievements)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void Button();
  void NoButton();

  ObjectRef This;
};

// The code itself is tested by the input field's own component, so the
// confirm button only has to exist.
class OpenCode : public GameScript {
  QUARRY_COMPONENT(OpenCode)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void Button();
  void NoButton();
  void YesButton() {}

  ObjectRef This;
};

class OpenInfo : public GameScript {
  QUARRY_COMPONENT(OpenInfo)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  void ButtonOpen();
  void ButtonClose();
  void ButtonAccept();

  ObjectRef AskButton;
  ObjectRef Title;
  ObjectRef Mid;
  ObjectRef Ok;
};

}  // namespace quarry
