// The How to play page of the help: a few short sections in plain words,
// opened from the information dialog or the settings panel, over either.
#pragma once

#include <span>
#include <string_view>

#include "state/game_script.h"

namespace quarry {

struct HelpSection {
  std::string_view heading;
  std::string_view text;
};
std::span<const HelpSection> HowToPlaySections();

// On the page itself, so that it ticks only while the page shows.
class HowToPlay : public GameScript {
  QUARRY_COMPONENT(HowToPlay)
 public:
  void Tick() override;

  void Open();
  // Back to whatever it was opened over, which keeps the panel flag.
  void Close();

 private:
  bool flagBefore_ = false;
};

}  // namespace quarry
