// Open and close handlers of the achievements, code and information dialogs.
#include "screens/dialogs.h"

namespace quarry {

void OpenAchievements::Reflect(Reflector& r) { r.Field("This", This); }

void OpenAchievements::Button() {
  S().Open.LoadUI = true;
  SetActive(This, true);
}

void OpenAchievements::NoButton() {
  S().Open.LoadUI = false;
  SetActive(This, false);
}

// The flag is left alone: Open clears it on the same press.
void OpenAchievements::Tick() {
  if (W().KeyHeld(Key::Back)) SetActive(This, false);
}

void OpenCode::Reflect(Reflector& r) { r.Field("This", This); }

void OpenCode::Button() {
  S().Open.LoadUI = true;
  SetActive(This, true);
}

void OpenCode::NoButton() {
  S().Open.LoadUI = false;
  SetActive(This, false);
}

void OpenCode::Tick() {
  if (W().KeyHeld(Key::Back)) SetActive(This, false);
}

void OpenInfo::Reflect(Reflector& r) {
  r.Field("AskButton", AskButton);
  r.Field("Title", Title);
  r.Field("Mid", Mid);
  r.Field("Ok", Ok);
}

void OpenInfo::OnBegin() {
  SetActive(AskButton, false);
  S().Open.LoadUI = false;
}

void OpenInfo::ButtonOpen() {
  S().Open.LoadUI = true;
  SetActive(AskButton, true);
  SetLabel(Title, " Test ! ");
  SetLabel(Mid, " Test ");
  SetLabel(Ok, " Test ");
}

void OpenInfo::ButtonClose() {
  S().Open.LoadUI = false;
  SetActive(AskButton, false);
}

void OpenInfo::ButtonAccept() {
  S().Open.LoadUI = false;
  SetActive(AskButton, false);
}

void OpenInfo::Tick() {
  if (W().KeyHeld(Key::Back)) SetActive(AskButton, false);
}

}  // namespace quarry
