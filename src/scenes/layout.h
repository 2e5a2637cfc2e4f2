// The mining screen's areas and the panel roots that several builders fill.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry {

class Statistics;

// The bar under the hit points, whose fill the front end keeps (a Meter).
inline constexpr std::string_view kHitPointBar = "HitPointsBar";

// Canvas: 1440 x 2560 logical pixels, origin at the centre, y up.
inline constexpr Vec2 kCanvasSize{1440, 2560};
// A block, and the place under "Respawn" where blocks and the boss stand.
inline constexpr Vec2 kBlockSize{640, 640};

class AudioScriptButton;
class SavesPanel;

struct GameLayout {
  World* world = nullptr;
  Object* canvas = nullptr;
  Object* background = nullptr;  // full screen picture
  Object* topBar = nullptr;      // y 1020 to 1280: money and level; bonus time, switches, reset
  Object* strip = nullptr;       // y 840 to 1020: wood, bricks, steel, Sell
  Object* mining = nullptr;      // y -920 to 840: block, boss, labels, damage and bonus layers
  Object* bottomBar = nullptr;   // y -1280 to -960: Shop, Rebuild, Skins, Achievements, Code, Info
  Object* overlay = nullptr;     // panels and dialogs, drawn last

  // Panel roots, hidden at start; each area adds its own content.
  Object* shopPanel = nullptr;     // tag "ShopMenuUI"
  Object* rebuildPanel = nullptr;  // tag "RebuildMenuUI"
  Object* skinsPage1 = nullptr;    // tag "Skins"
  Object* skinsPage2 = nullptr;
  Object* achievementsPanel = nullptr;
  Object* codePanel = nullptr;
  Object* infoDialog = nullptr;
  Object* resetDialog = nullptr;
  Object* rateWindow = nullptr;
  Object* settingsPanel = nullptr;             // built by the settings area
  InputField* codeInput = nullptr;             // the code panel's input field
  AudioScriptButton* audioSwitches = nullptr;  // the top bar's music and sound switches
  Statistics* statistics = nullptr;            // the statistics panel's component
  Object* pickaxe = nullptr;                   // the mining area's pickaxe picture
  Object* respawn = nullptr;                   // where blocks and the boss stand

  // Upgrade buttons of the shop with a short explanation each, for the
  // press-and-hold details.
  struct Upgrade {
    Button* button;
    std::string details;
  };
  std::vector<Upgrade> upgrades;
};

// The banner that shows the newest notice, in both scenes; built last, so
// that it lies over everything.
void BuildNoticeBanner(World& w, Object* canvas, Vec2 pos);
// Our notices over the mining screen's content: built after every area.
void BuildNoticesArea(GameLayout& layout);

// The pill of the counter toward the boss, right of the hit points, and what
// the bonus target's face keeps clear of: that pill, the hit points' and the
// pickaxe.
inline constexpr std::string_view kBossCounterBack = "BossCounterBack";
inline constexpr std::string_view kBonusKeepsClearOf[] = {"HitPointsBack", kBossCounterBack, "Pickaxe"};

// Area builders of the game scene, called in this order after the save
// component has been created.
void BuildMiningArea(GameLayout& layout);
void BuildEconomyArea(GameLayout& layout);
void BuildScreensArea(GameLayout& layout);
// The skins pages' entries, the skin on the pickaxe and the bonus video.
void BuildSkinsArea(GameLayout& layout);
void BuildRebuildArea(GameLayout& layout);
void BuildExtrasArea(GameLayout& layout);
// The statistics panel, and its button in the information dialog.
void BuildStatisticsArea(GameLayout& layout);
// One more button that opens and closes the statistics (Statistics.Toggle),
// for another panel that offers them; after BuildStatisticsArea.
Button& AddStatisticsButton(GameLayout& layout, Object* parent, Vec2 at, Vec2 size, float fontSize);
// Ours: the gear and the settings panel, the How to play page, the pulse on
// a level-up.
void BuildSettingsArea(GameLayout& layout);
// The report on return after time away, over everything but the notices.
void BuildAwayDialog(GameLayout& layout);
// Ours: the Saves panel and the settings panel's button to it.
void BuildSavesArea(GameLayout& layout);
// The Saves panel under overlay, in both scenes; the host brings it a save
// that came in.
SavesPanel& BuildSavesPanel(World& w, Object* overlay);

// The music and sound switches, in one place for both scenes: on the mining
// screen's top bar they sit on its lower row between the bonus countdown
// (which has the row's left part) and the reset button; in the start menu,
// in its top right corner.
inline constexpr Vec2 kSwitchSize{110, 110};
inline constexpr Vec2 kTopBarMusicSwitch{335, -60};
inline constexpr Vec2 kTopBarSoundSwitch{460, -60};
inline constexpr Vec2 kMenuMusicSwitch{455, 1150};
inline constexpr Vec2 kMenuSoundSwitch{590, 1150};

// The two switch buttons under the parent, with their AudioScriptButton.
AudioScriptButton& BuildAudioSwitches(World& w, Object* parent, Vec2 musicAt, Vec2 soundAt);

void BuildMenuScene(World& world);
void BuildGameScene(World& world);

// Templates made at start-up, by name and resource path.
void RegisterMiningTemplates(TemplateLibrary& library);

}  // namespace quarry
