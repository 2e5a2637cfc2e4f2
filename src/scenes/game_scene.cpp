// The mining screen: its areas and panel roots, then each subsystem's content.
#include "scenes/layout.h"
#include "scenes/ui.h"
#include "state/save_script.h"

namespace quarry {

void BuildGameScene(World& w) {
  // The save component is the scene's first, so its OnBegin loads the
  // persisted fields before any other component's OnBegin runs.
  w.CreateObject("Save")->AddComponent<SaveScript>();

  GameLayout layout;
  layout.world = &w;
  layout.canvas = ui::Node(w, nullptr, "Canvas", {0, 0}, kCanvasSize);
  layout.background = ui::Node(w, layout.canvas, "Background", {0, 0}, kCanvasSize);
  layout.background->AddComponent<Image>();
  layout.topBar = ui::Node(w, layout.canvas, "TopBar", {0, 1150}, {1440, 260});
  layout.strip = ui::Node(w, layout.canvas, "ResourceStrip", {0, 930}, {1440, 180});
  // Dark bands under the bars keep light text readable on the bright sky.
  layout.topBar->AddComponent<Image>().SetSprite("panel");
  layout.topBar->GetComponent<Image>()->color = Color{0.10f, 0.09f, 0.08f, 0.55f};
  layout.strip->AddComponent<Image>().SetSprite("panel");
  layout.strip->GetComponent<Image>()->color = Color{0.10f, 0.09f, 0.08f, 0.45f};
  layout.mining = ui::Node(w, layout.canvas, "MiningArea", {0, -40}, {1440, 1760});
  layout.bottomBar = ui::Node(w, layout.canvas, "BottomBar", {0, -1120}, {1440, 320});
  layout.overlay = ui::Node(w, layout.canvas, "Overlay", {0, 0}, kCanvasSize);
  // A screen taller than 9:16 makes the canvas taller: the bars keep to its
  // edges, the play area (the game's own coordinates) to its middle, the
  // panels and dialogs grow; the background reaches every edge of the screen.
  layout.canvas->anchor = Anchor::Stretch;
  layout.background->anchor = Anchor::Centre;
  layout.background->coversScreen = true;
  layout.topBar->anchor = Anchor::Top;
  layout.strip->anchor = Anchor::Top;
  layout.mining->anchor = Anchor::Centre;
  layout.bottomBar->anchor = Anchor::Bottom;
  layout.overlay->anchor = Anchor::Stretch;

  const Vec2 panelPos{0, -40};
  const Vec2 panelSize{1320, 1960};
  layout.shopPanel = ui::Panel(w, layout.overlay, "ShopPanel", panelPos, panelSize, "Shop", "ShopMenuUI");
  layout.rebuildPanel = ui::Panel(w, layout.overlay, "RebuildPanel", panelPos, panelSize, "Rebuild", "RebuildMenuUI");
  layout.skinsPage1 = ui::Panel(w, layout.overlay, "SkinsPage1", panelPos, panelSize, "Pickaxes", "Skins");
  layout.skinsPage2 = ui::Panel(w, layout.overlay, "SkinsPage2", panelPos, panelSize, "Pickaxes");
  layout.achievementsPanel = ui::Panel(w, layout.overlay, "AchievementsPanel", panelPos, panelSize, "Achievements");
  layout.codePanel = ui::Panel(w, layout.overlay, "CodePanel", {0, 100}, {1200, 1200}, "Code");
  layout.infoDialog = ui::Panel(w, layout.overlay, "InfoDialog", {0, 100}, {1100, 900}, "");
  layout.resetDialog = ui::Panel(w, layout.overlay, "ResetDialog", {0, 100}, {1100, 900}, "Start over?");
  layout.rateWindow = ui::Panel(w, layout.overlay, "RateWindow", {0, 100}, {1100, 860}, "Rate Quarry");

  BuildMiningArea(layout);
  BuildEconomyArea(layout);
  BuildScreensArea(layout);
  BuildRebuildArea(layout);
  BuildSkinsArea(layout);
  BuildExtrasArea(layout);
  BuildStatisticsArea(layout);
  BuildSettingsArea(layout);
  BuildAwayDialog(layout);
  BuildNoticesArea(layout);
  BuildSavesArea(layout);
  // Under the top bar, over the counters' row.
  BuildNoticeBanner(w, layout.canvas, {0, 935});
}

}  // namespace quarry
