// The mining area of the game scene: the spawner, the block's place, the hit
// points, the tap button with the damage component, the layers and labels.
#include <string>

#include "mining/dmg.h"
#include "mining/hp_bar_show.h"
#include "mining/spawner.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

// Mining-area coordinates: 1440 x 1760, origin at its centre, y up. The block
// stands a little above the centre; the bonus targets (x and y up to 600 from
// the centre) and the damage numbers (x up to 700, y from -450 to 150) stay
// on the screen.
void BuildMiningArea(GameLayout& layout) {
  World& w = *layout.world;
  Object* area = layout.mining;

  Spawner& spawner = ui::Node(w, area, "GameController", {0, 0}, {0, 0}, tags::GameController)->AddComponent<Spawner>();
  spawner.WoodPrefab = w.LoadTemplate("WoodPrefab");
  spawner.BrickPrefab = w.LoadTemplate("BrickPrefab");
  spawner.SteelPrefab = w.LoadTemplate("SteelPrefab");
  spawner.BossPrefab = w.LoadTemplate("BossPrefab");
  spawner.Hit = w.LoadTemplate("Hit");

  layout.respawn = ui::Node(w, area, "Respawn", {0, 60}, kBlockSize, tags::Respawn);

  // A dark pill behind the hit points keeps them readable on every sky; the
  // bar under them shows what is left of the block's or boss's start (the
  // front end fills it).
  ui::Picture(w, area, "HitPointsBack", {0, 620}, {780, 190}, "button", Color{0.10f, 0.09f, 0.08f, 0.6f});
  Text& hitPoints = ui::Label(w, area, "HitPoints", {0, 655}, {720, 100}, "0", ui::kHeading, ui::kPaper);
  hitPoints.bold = true;
  HPBarShow& hpBar = hitPoints.GetObject().AddComponent<HPBarShow>();
  hpBar.HPSDisplay.Reset(&hitPoints.GetObject());
  Meter& bar = ui::Node(w, area, kHitPointBar, {0, 572}, {660, 36})->AddComponent<Meter>();
  bar.fraction = 0;
  bar.fill = ui::kGood;
  bar.track = Color{0.05f, 0.04f, 0.04f, 0.75f};

  Text& bossTimer = ui::Label(w, area, "BossTimer", {0, 790}, {700, 120}, "", ui::kTitle, ui::kDanger);
  bossTimer.bold = true;
  bossTimer.outline = true;
  spawner.BosstimerDisplay.Reset(&bossTimer.GetObject());

  // The tap button lies over the block, invisible, and carries the damage
  // component with its sound source.
  Button& tap = ui::MakeButton(w, area, "TapButton", {0, 60}, {900, 900}, "", "", Color{1, 1, 1, 0});
  tap.caption = "Tap";
  tap.shortcut = ' ';
  Object* finish = &tap.GetObject();
  finish->SetTag(tags::Finish);
  finish->AddComponent<AudioSource>();
  DMG& dmg = finish->AddComponent<DMG>();
  dmg.a_clips = {"tap1", "tap2", "tap3"};
  dmg.bonusHit = "bonus_hit";
  dmg.Death = "boss_death";
  tap.Bind(dmg, QUARRY_HANDLER(DMG, ClickTheButton));

  layout.pickaxe = &ui::Picture(w, area, "Pickaxe", {440, -220}, {380, 380}, "pickaxe_0").GetObject();

  ui::Node(w, area, "DamageLayer", {0, 0}, {1440, 1760}, tags::HitDMG);
  ui::Node(w, area, "BonusLayer", {0, 0}, {1440, 1760}, tags::BonusDMG);

  Button& call =
      ui::MakeButton(w, area, "BossCallButton", {0, -800}, {640, 150}, "Call the boss", "button", ui::kDanger);
  BossButton& bossButton = call.GetObject().AddComponent<BossButton>();
  call.Bind(bossButton, QUARRY_HANDLER(BossButton, OnClickButton));
  spawner.BossButton.Reset(&call.GetObject());
  call.GetObject().SetActive(false);

  // The level ends the top bar's upper row, right of the money; the
  // damage-bonus countdown begins its lower row, left of the switches.
  Text& level = ui::Label(w, layout.topBar, "LevelLabel", {485, 55}, {430, 110}, "LvL : 1", ui::kHeading, ui::kPaper,
                          Align::Right);
  spawner.LvlDisplay.Reset(&level.GetObject());
  Text& bonusTime =
      ui::Label(w, layout.topBar, "BonusTimeLabel", {-225, -60}, {950, 110}, "", ui::kHeading, ui::kGold, Align::Left);
  bonusTime.bold = true;
  bonusTime.outline = true;
  dmg.timerdmg.Reset(&bonusTime.GetObject());
}

}  // namespace quarry
