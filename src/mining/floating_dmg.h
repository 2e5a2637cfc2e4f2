// Floating damage numbers: the spawner's class-level operations and the
// component that sets up each copy.
#pragma once

#include "state/game_script.h"

namespace quarry {

inline constexpr std::string_view kFloatingTextPath = "FloatingDMG/DMGHits";

// Class-level only: no instance is made; its fields live in GameState.
struct FloatingDMGSpawner {
  // Takes the damage layer and loads the floating-text template.
  static void Initialize(GameState& s, World& w);
  // text: the number to show; location is not used; color: 0 tap, 1 idle, 2 bonus hit.
  static void CreateFloatingText(GameState& s, World& w, float text, const Object* location, float color);
  // A new number's place: x, then y, drawn in that order.
  static Vec3 DrawPlace(Random& random);
};

class FloatingDMG : public GameScript {
  QUARRY_COMPONENT(FloatingDMG)
 public:
  FloatingDMG() { ticks_ = false; }
  void OnBegin() override;
  void Reflect(Reflector& r) override;

  Ref<Animator> animator;     // plays the rise and fade; the copy goes when its first clip ends
  ObjectRef dmgText;          // the label that shows the number
  float Rozsah = 0;           // a tap's random factor less 1: 0 (weakest) to 2 (strongest)
  float Color = 0;            // Rozsah on the 0 to 255 scale, the red share of a tap's colour
  float R = 1, G = 1, B = 1;  // the text colour, each part from 0 to 1
};

}  // namespace quarry
