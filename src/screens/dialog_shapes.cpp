// Showing and hiding the two dialog shapes under the panel-flag and back-key
// rules.
#include "screens/dialog_shapes.h"

namespace quarry {

void FlagDialog::Button() {
  S().Open.LoadUI = true;
  SetActive(This, true);
}

void FlagDialog::NoButton() {
  S().Open.LoadUI = false;
  SetActive(This, false);
}

void FlagDialog::Tick() {
  // The flag must stay set here: Open::Tick and MenuQuit::Tick read it on the same press, and
  // finding it clear they would leave the scene or count the press toward quitting.
  if (W().KeyHeld(Key::Back)) SetActive(This, false);
}

void AskDialog::Reflect(Reflector& r) {
  r.Field("AskButton", AskButton);
  r.Field("Title", Title);
  r.Field("Mid", Mid);
  r.Field("Ok", Ok);
}

void AskDialog::OnBegin() {
  SetActive(AskButton, false);
  S().Open.LoadUI = false;
}

void AskDialog::ButtonOpen() {
  S().Open.LoadUI = true;
  SetActive(AskButton, true);
  Fill();
}

void AskDialog::ButtonClose() {
  S().Open.LoadUI = false;
  SetActive(AskButton, false);
}

void AskDialog::ButtonAccept() {
  // Accept runs while the dialog is still shown and the flag still set, so a refusal needs nothing
  // undone.
  if (Accept()) ButtonClose();
}

void AskDialog::Tick() {
  if (W().KeyHeld(Key::Back)) SetActive(AskButton, false);
}

}  // namespace quarry
