// The one-step dialog shape as the dialogs built on it use it: their own
// texts once the dialog shows, and an accept they may refuse.
#include <gtest/gtest.h>

#include "platform/world.h"
#include "screens/dialog_shapes.h"

namespace quarry {
namespace {

// Accepts only while allowed; notes what Fill found when it ran.
class TestDialog : public AskDialog {
  QUARRY_COMPONENT(TestDialog)
 public:
  bool allow = false;
  int fills = 0;
  bool shownAtFill = false;
  bool flagAtFill = false;

 protected:
  void Fill() override {
    ++fills;
    shownAtFill = AskButton.Get()->ActiveSelf();
    flagAtFill = S().Open.LoadUI;
  }
  bool Accept() override { return allow; }
};

class AskDialogTest : public testing::Test {
 protected:
  AskDialogTest() : world(Services{}) {
    world.SetState(&state);
    dialogObject = world.CreateObject("Dialog");
    dialog = &world.CreateObject("Owner")->AddComponent<TestDialog>();
    dialog->AskButton = dialogObject;
    state.Open.LoadUI = true;
    world.Frame(0.1f);
  }

  GameState state;
  World world;
  Object* dialogObject = nullptr;
  TestDialog* dialog = nullptr;
};

TEST_F(AskDialogTest, StartsHiddenAndFillsOnceItShows) {
  EXPECT_FALSE(dialogObject->ActiveSelf());
  EXPECT_FALSE(state.Open.LoadUI);
  dialog->ButtonOpen();
  EXPECT_EQ(dialog->fills, 1);
  EXPECT_TRUE(dialog->shownAtFill);
  EXPECT_TRUE(dialog->flagAtFill);
}

TEST_F(AskDialogTest, RefusedAcceptLeavesItOpenAndAnAllowedOneClosesIt) {
  dialog->ButtonOpen();
  dialog->ButtonAccept();
  EXPECT_TRUE(dialogObject->ActiveSelf());
  EXPECT_TRUE(state.Open.LoadUI);
  dialog->allow = true;
  dialog->ButtonAccept();
  EXPECT_FALSE(dialogObject->ActiveSelf());
  EXPECT_FALSE(state.Open.LoadUI);
}

TEST_F(AskDialogTest, HeldBackKeyHidesItInEveryFrameAndLeavesTheFlag) {
  world.QueueKey(Key::Back, true);
  for (int i = 0; i < 3; ++i) {
    dialog->ButtonOpen();
    world.Frame(0.1f);
    EXPECT_FALSE(dialogObject->ActiveSelf()) << "frame " << i;
    EXPECT_TRUE(state.Open.LoadUI);
  }
  world.QueueKey(Key::Back, false);
  dialog->ButtonOpen();
  world.Frame(0.1f);
  EXPECT_TRUE(dialogObject->ActiveSelf());
}

}  // namespace
}  // namespace quarry
