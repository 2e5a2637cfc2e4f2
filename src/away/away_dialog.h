// The report on return: one dialog over the mining screen with the lines of
// the last credit. A press anywhere or the back key closes it.
#pragma once

#include <array>
#include <span>
#include <string>

#include "state/game_script.h"

namespace quarry::away {

class AwayDialog : public GameScript {
  QUARRY_COMPONENT(AwayDialog)
 public:
  static constexpr size_t kLines = 5;
  // The object the dialog is, which carries this component.
  static constexpr std::string_view kObjectName = "AwayReport";

  void Tick() override;
  void Reflect(Reflector& r) override;
  // Fills in the lines and opens the dialog; the game's panel flag says a
  // dialog is open, so that the back key closes it rather than the screen.
  void Show(std::span<const std::string> lines);
  // Bound to the dialog and its button.
  void Close();

  std::array<ObjectRef, kLines> Lines;  // the labels, one a line

 private:
  bool flagBefore_ = false;
};

// The dialog of the world's mining screen; null elsewhere.
AwayDialog* FindAwayDialog(World& world);

}  // namespace quarry::away
