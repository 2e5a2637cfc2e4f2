// The mining screen with no bonus target coming, and ways to look at what
// our notices drew: a face's tint, a label's text and colour, what was heard.
#pragma once

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace quarry::testing_support {

class NoticesFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    S().Spawner.RandomTimer = -1e9f;
    Frames(1);
    session_.recordedSounds.Take();
    session_.notices.TakeNew();
  }

  Object& Named(const std::string& name) {
    Object* o = W().FindByName(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  Color Face(const std::string& name) { return Named(name).GetComponent<Image>()->color; }
  Color Ink(const std::string& name) { return Named(name).GetComponent<Text>()->GetColor(); }
  std::string TextOf(const std::string& name) { return Named(name).GetComponent<Text>()->GetText(); }
  std::vector<std::string> Sounds() { return session_.recordedSounds.Take(); }
  // The texts of the notices posted since the last call.
  std::vector<std::string> Posted() {
    std::vector<std::string> out;
    for (const Notice& n : session_.notices.TakeNew()) out.push_back(n.text);
    return out;
  }
};

}  // namespace quarry::testing_support
