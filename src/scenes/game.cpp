// Builds a game: templates, the two scenes, and the start menu loaded.
#include "scenes/game.h"

#include "scenes/layout.h"
#include "state/save_script.h"

namespace quarry {

Game::Game(const Services& services) : world_(services, &templates_) {
  // The state and the scene builders are registered before the menu is requested; applying the
  // pending scene here has it loaded before the first frame.
  world_.SetState(&state_);
  world_.Prefs().DeclareKeys(SaveKeyNames());
  RegisterMiningTemplates(templates_);
  world_.RegisterScene("Menu", BuildMenuScene);
  world_.RegisterScene("Game", BuildGameScene);
  world_.LoadScene(kMenuScene);
  world_.ApplyPendingScene();
}

// The meter comes after the world's step, so it reads this frame's hit points.
void Game::Frame(float dt) {
  world_.Frame(dt);
  stats_.Frame();
  hitPoints_.Show(world_, Standing(), state_.HPBarShow.HP);
}

const Object* Game::Standing() const {
  const Object* boss = world_.FindWithTag(tags::Boss);
  return boss ? boss : world_.FindWithTag(tags::MiningObject);
}

}  // namespace quarry
