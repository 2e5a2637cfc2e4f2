// The finishing touches: the background that follows the hour, the special
// code and the picture it reveals, a line between two objects, the rating
// window and the link buttons.
#pragma once

#include <string>
#include <string_view>

#include "state/game_script.h"

namespace quarry {

// On the background image: night, morning or day by the local clock's hour.
class BackgroundTime : public GameScript {
  QUARRY_COMPONENT(BackgroundTime)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  // The sprite for an hour of the day: night up to 8, morning at 9, day from
  // 10 to 17, night from 18.
  std::string_view SpriteFor(int hour) const;

  int32_t Time = 0;  // the hour read in the last frame
  std::string DayBackground;
  std::string NightBackground;
  std::string MorningBackground;

 private:
  Ref<Image> BackgroundSet;
};

// On the code panel. OnChanged tests the whole text of the field against
// the special code and answers in the field itself.
class SpecialCode : public GameScript {
  QUARRY_COMPONENT(SpecialCode)
 public:
  static constexpr std::string_view kCode = "Tiber";

  void Reflect(Reflector& r) override;

  void OnChanged();
  void OnEdit() {}

  ObjectRef mainInputField;  // the object with the input field
  std::string myText;        // the last text tested or written back
};

// Shows the hidden sprite once the special code has been accepted.
class CodeSkin : public GameScript {
  QUARRY_COMPONENT(CodeSkin)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override { r.Sprite("CodeSkinIMG", CodeSkinIMG); }

  std::string CodeSkinIMG;

 private:
  Ref<Image> myImageComponent;
};

// A straight line from one object to another, following both every frame.
class Lines : public GameScript {
  QUARRY_COMPONENT(Lines)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  ObjectRef gameObject1;
  ObjectRef gameObject2;
  std::string Default;  // the line's material

 private:
  void NewMethod();
  Ref<LineRenderer> line;
};

// Shows the rating window once more than five minutes have passed since the
// scene began or the window was last dismissed; never while the player's
// setting says not to ask.
class RateApp : public GameScript {
  QUARRY_COMPONENT(RateApp)
 public:
  static constexpr float kReopenAfter = 300.0f;

  void Tick() override;
  void Reflect(Reflector& r) override;

  void Exit();
  void Sure();

  ObjectRef window;
  float reopen = 0;  // seconds since the window was last dismissed
};

// Opens the web address bound with a link button.
class OpenURL : public GameScript {
  QUARRY_COMPONENT(OpenURL)
 public:
  OpenURL() { ticks_ = false; }
  void ClickTheButton(std::string_view URL);
};

}  // namespace quarry
