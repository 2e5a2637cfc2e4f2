// Moving between scenes: the scene buttons and the start menu's
// double-press quit.
#pragma once

#include <string>

#include "state/game_script.h"

namespace quarry {

class LoadScene : public GameScript {
  QUARRY_COMPONENT(LoadScene)
 public:
  void Reflect(Reflector& r) override;

  void OnClick();
  static void Load(World& world, int32_t number);

  int32_t Index = 0;  // build index of the scene the button loads
};

// Lives only in the start menu: there a back press with the flag clear
// quits when it comes within 2 seconds of the last one.
class MenuQuit : public GameScript {
  QUARRY_COMPONENT(MenuQuit)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void loadlevel();

  std::string menu;  // name of the scene that loadlevel loads
  float timer = 0;   // seconds since the quit window last opened
};

}  // namespace quarry
