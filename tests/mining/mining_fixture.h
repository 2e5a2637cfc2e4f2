// The mining screen with a bonus target standing out of the way, so that
// frames make no bonus draws and a test's queued draws go where it says.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "mining/blocks.h"
#include "mining/bonus_dmg.h"
#include "mining/boss_script.h"
#include "mining/dmg.h"
#include "mining/floating_dmg.h"
#include "mining/hp_bar_show.h"
#include "mining/spawner.h"
#include "support/bonus_target.h"
#include "support/game_fixture.h"

namespace quarry::testing_support {

class MiningFixture : public GameFixture {
 protected:
  void SetUp() override {
    Run("load Game");
    ParkBonusTarget(session_);
    ASSERT_EQ(W().CountWithTag(tags::BonusPref), 1);
  }

  void Draws(std::initializer_list<float> values) {
    for (float v : values) session_.scriptedRandom.Queue(v);
  }

  // The scene's one component of that class.
  template <class T>
  T& Find() {
    T* found = nullptr;
    for (Object* o : W().Objects())
      if (T* c = o->GetComponent<T>(); c && !found) found = c;
    if (!found) throw std::runtime_error("no component " + std::string(T::kClassName));
    return *found;
  }
  Spawner& Spawn() { return Find<Spawner>(); }
  DMG& Damage() { return Find<DMG>(); }

  // Places a block now: the choice draws, then its hit-point factor.
  void PlaceBlock(std::initializer_list<float> draws) {
    Draws(draws);
    Frames(1, 0.2f);
  }
  Object* Standing(std::string_view tag) { return W().FindWithTag(tag); }

  // Runs a handler between frames, as a button press does.
  template <class F>
  void Handler(F&& fn) {
    W().Dispatch(fn);
  }

  std::vector<FloatingDMG*> FloatingTexts() {
    std::vector<FloatingDMG*> out;
    for (Object* o : W().Objects())
      if (auto* f = o->GetComponent<FloatingDMG>()) out.push_back(f);
    return out;
  }
  Color TextColor(FloatingDMG* f) { return f->dmgText->GetComponent<Text>()->GetColor(); }
  std::string TextOf(FloatingDMG* f) { return f->dmgText->GetComponent<Text>()->GetText(); }

  std::vector<std::string> Sounds() { return session_.recordedSounds.Take(); }
};

}  // namespace quarry::testing_support
