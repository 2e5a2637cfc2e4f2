// The two shapes every dialog of the game takes: a panel shown by its own
// button, and the one-step dialog with a heading, a body and a confirm button.
#pragma once

#include "state/game_script.h"

namespace quarry {

// A panel opened and closed by its own buttons. Button sets Open.LoadUI and
// shows This, NoButton clears the flag and hides This. While the back key is
// held, Tick keeps This hidden and leaves the flag alone: the navigation's
// own back-key step clears it in the same press.
class FlagDialog : public GameScript {
 public:
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("This", This); }

  void Button();
  void NoButton();

  ObjectRef This;  // the panel this component shows and hides
};

// The one-step dialog. OnBegin hides AskButton and clears Open.LoadUI;
// ButtonOpen sets the flag, shows AskButton and fills the labels;
// ButtonClose, and a ButtonAccept that succeeds, clear the flag and hide it.
// While the back key is held, Tick keeps it hidden and leaves the flag alone.
//
// A dialog adds its own steps through Fill and Accept; one whose OnBegin or
// Tick does more overrides them and calls these in their place.
class AskDialog : public GameScript {
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  void ButtonOpen();
  void ButtonClose();
  void ButtonAccept();

  ObjectRef AskButton;  // the dialog object
  ObjectRef Title;      // its heading label
  ObjectRef Mid;        // its body label
  ObjectRef Ok;         // the confirm button's label

 protected:
  // ButtonOpen's own step, once the dialog shows: its texts.
  virtual void Fill() {}
  // ButtonAccept's own step. False refuses: nothing more happens and the
  // dialog stays open.
  virtual bool Accept() { return true; }
};

}  // namespace quarry
