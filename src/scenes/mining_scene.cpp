// The mining area of the game scene and the mining templates: blocks, boss,
// bonus target and the floating damage number.
#include <string>

#include "mining/blocks.h"
#include "mining/bonus_dmg.h"
#include "mining/boss_script.h"
#include "mining/dmg.h"
#include "mining/floating_dmg.h"
#include "mining/hp_bar_show.h"
#include "mining/spawner.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {
namespace {

constexpr Vec2 kBlockSize{640, 640};

template <class Block>
Object* BuildBlock(World& w, std::string_view name, std::string_view sprite) {
  Object* root = w.CreateObject(name, nullptr, tags::MiningObject);
  root->size = kBlockSize;
  root->AddComponent<Image>().SetSprite(sprite);
  root->AddComponent<Block>().Strom.Reset(root);
  return root;
}

Object* BuildBoss(World& w) {
  Object* root = w.CreateObject("Boss", nullptr, tags::Boss);
  root->size = {760, 760};
  root->AddComponent<Image>().SetSprite("boss");
  root->AddComponent<BossScript>();
  return root;
}

Object* BuildBonusTarget(World& w) {
  Object* root = w.CreateObject("BonusTarget", nullptr, tags::BonusPref);
  root->size = {220, 220};
  Image& image = root->AddComponent<Image>();
  image.SetSprite("bonus_target");
  image.blocksPointer = true;
  BonusDMG& bonus = root->AddComponent<BonusDMG>();
  bonus.Hit.Reset(root);
  Button& button = root->AddComponent<Button>();
  button.caption = "Bonus";
  button.Bind(bonus, "OnClick", &BonusDMG::OnClick);
  return root;
}

// Its text starts yellow: the blue channel stays in taps and bonus hits. One
// object without children, so that removing a copy touches no heap.
Object* BuildFloatingText(World& w) {
  constexpr Color kStart{1.0f, 1.0f, 0.2f, 1.0f};
  Object* root = w.CreateObject("DMGHits");
  root->size = {420, 130};
  Animator& animator = root->AddComponent<Animator>();
  animator.clipLength = 1.0f;
  Text& text = root->AddComponent<Text>();
  text.SetColor(kStart);
  text.fontSize = ui::kHeading;
  text.bold = true;
  FloatingDMG& floating = root->AddComponent<FloatingDMG>();
  floating.animator.Reset(&animator);
  floating.dmgText.Reset(root);
  floating.R = kStart.r;
  floating.G = kStart.g;
  floating.B = kStart.b;
  return root;
}

}  // namespace

void RegisterMiningTemplates(TemplateLibrary& library) {
  library.Add("WoodPrefab", [](World& w) { return BuildBlock<WoodObject>(w, "WoodBlock", "block_wood"); });
  library.Add("BrickPrefab", [](World& w) { return BuildBlock<BrickObject>(w, "BrickBlock", "block_brick"); });
  library.Add("SteelPrefab", [](World& w) { return BuildBlock<SteelObject>(w, "SteelBlock", "block_steel"); });
  library.Add("BossPrefab", BuildBoss);
  library.Add("Hit", BuildBonusTarget);
  library.Add(std::string(kFloatingTextPath), BuildFloatingText);
}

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

  ui::Node(w, area, "Respawn", {0, 60}, kBlockSize, tags::Respawn);

  // A dark pill behind the hit points keeps them readable on every sky.
  ui::Picture(w, area, "HitPointsBack", {0, 640}, {520, 130}, "button", Color{0.10f, 0.09f, 0.08f, 0.55f});
  Text& hitPoints = ui::Label(w, area, "HitPoints", {0, 640}, {900, 110}, "0", ui::kHeading, ui::kPaper);
  hitPoints.bold = true;
  HPBarShow& hpBar = hitPoints.GetObject().AddComponent<HPBarShow>();
  hpBar.HPSDisplay.Reset(&hitPoints.GetObject());

  Text& bossTimer = ui::Label(w, area, "BossTimer", {0, 770}, {600, 110}, "", ui::kHeading, ui::kDanger);
  spawner.BosstimerDisplay.Reset(&bossTimer.GetObject());

  // The tap button lies over the block, invisible, and carries the damage
  // component with its sound source.
  Button& tap = ui::MakeButton(w, area, "TapButton", {0, 60}, {900, 900}, "", "", Color{1, 1, 1, 0});
  tap.caption = "Tap";
  Object* finish = &tap.GetObject();
  finish->SetTag(tags::Finish);
  finish->AddComponent<AudioSource>();
  DMG& dmg = finish->AddComponent<DMG>();
  dmg.a_clips = {"tap1", "tap2", "tap3"};
  dmg.bonusHit = "bonus_hit";
  dmg.Death = "boss_death";
  tap.Bind(dmg, "ClickTheButton", &DMG::ClickTheButton);

  ui::Picture(w, area, "Pickaxe", {440, -220}, {380, 380}, "pickaxe_0");

  ui::Node(w, area, "DamageLayer", {0, 0}, {1440, 1760}, tags::HitDMG);
  ui::Node(w, area, "BonusLayer", {0, 0}, {1440, 1760}, tags::BonusDMG);

  Button& call =
      ui::MakeButton(w, area, "BossCallButton", {0, -800}, {640, 150}, "Call the boss", "button", ui::kDanger);
  BossButton& bossButton = call.GetObject().AddComponent<BossButton>();
  call.Bind(bossButton, "OnClickButton", &BossButton::OnClickButton);
  spawner.BossButton.Reset(&call.GetObject());
  call.GetObject().SetActive(false);

  // The level and the damage-bonus countdown sit on the top bar's right.
  Text& level = ui::Label(w, layout.topBar, "LevelLabel", {330, 50}, {420, 110}, "LvL : 1", ui::kHeading, ui::kPaper,
                          Align::Right);
  spawner.LvlDisplay.Reset(&level.GetObject());
  Text& bonusTime =
      ui::Label(w, layout.topBar, "BonusTimeLabel", {330, -60}, {420, 100}, "", ui::kBody, ui::kGold, Align::Right);
  dmg.timerdmg.Reset(&bonusTime.GetObject());
}

}  // namespace quarry
