// A perk's or the rebuild's dialog belongs to the rebuild panel: however the
// panel closes, its dialog closes with it and the panel flag says what is
// left open.
#include <gtest/gtest.h>

#include "notices_fixture.h"
#include "view/shortcuts.h"

namespace quarry {
namespace {

class PanelDialogsTest : public testing_support::NoticesFixture {};

TEST_F(PanelDialogsTest, ADialogClosesWithItsPanelByEveryButton) {
  S().RebuildNew.Ready = 1;
  const struct {
    const char* close;
    bool flag;  // a panel is still open: the shop, in place of the rebuild panel
  } closes[] = {
      {"RebuildButton.OpenRebuild", false},
      {"RebuildPanelClose.OpenRebuild", false},
      {"RebuildToShop.ClickTheButton", true},
  };
  for (const auto& c : closes)
    for (const char* dialog : {"PickaxeDMG3", "BossHP4", "RebuildNew"}) {
      SCOPED_TRACE(std::string(c.close) + " " + dialog);
      Press("Open.OpenRebuild");
      ASSERT_TRUE(Active("RebuildPanel"));
      Press(std::string(dialog) + ".ButtonOpen");
      const std::string name = std::string(dialog) == "RebuildNew" ? "RebuildDialog" : std::string(dialog) + "Dialog";
      ASSERT_TRUE(Active(name));
      Press(c.close);
      EXPECT_FALSE(Active("RebuildPanel"));
      EXPECT_FALSE(Active(name)) << "left over the screen";
      EXPECT_EQ(S().Open.LoadUI, c.flag);
      if (Active("ShopPanel")) Press("Open.OpenShop");
    }
  // The bar's key does as its button does.
  Press("Open.OpenRebuild");
  Press("PickaxeDMG3.ButtonOpen");
  ASSERT_TRUE(view::PressShortcut(W(), '2'));
  Frames(1);
  EXPECT_FALSE(Active("RebuildPanel"));
  EXPECT_FALSE(Active("PickaxeDMG3Dialog"));
}

}  // namespace
}  // namespace quarry
