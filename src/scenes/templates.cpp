// The templates made at start-up: the three blocks, the boss, the bonus
// target and the floating damage number.
#include <string>

#include "mining/blocks.h"
#include "mining/bonus_dmg.h"
#include "mining/boss_script.h"
#include "mining/floating_dmg.h"
#include "notices/keep_clear.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {
namespace {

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

// The target stands where the game places it; its face, the picture a player
// taps, keeps clear of the hit points, the counter toward the boss and the
// pickaxe.
Object* BuildBonusTarget(World& w) {
  Object* root = w.CreateObject("BonusTarget", nullptr, tags::BonusPref);
  root->size = {220, 220};
  BonusDMG& bonus = root->AddComponent<BonusDMG>();
  bonus.Hit.Reset(root);
  Object* face = w.CreateObject("BonusTargetFace", root);
  face->size = root->size;
  Image& image = face->AddComponent<Image>();
  image.SetSprite("bonus_target");
  image.blocksPointer = true;
  Button& button = face->AddComponent<Button>();
  button.caption = "Bonus";
  button.Bind(bonus, QUARRY_HANDLER(BonusDMG, OnClick));
  KeepClear& clear = root->AddComponent<KeepClear>();
  clear.Face.Reset(face);
  clear.Avoid = kBonusKeepsClearOf;
  return root;
}

// Its text starts yellow: the blue channel stays in taps and bonus hits. Big,
// bold and outlined, so that it reads on the grass, the wood and the boss.
// One object without children, so that removing a copy touches no heap.
// With the player's reduce motion on it rises at an even pace, without the
// quick start.
Object* BuildFloatingText(World& w) {
  constexpr Color kStart{1.0f, 1.0f, 0.2f, 1.0f};
  Object* root = w.CreateObject("DMGHits");
  root->size = {600, 160};
  Animator& animator = root->AddComponent<Animator>();
  animator.clipLength = 1.0f;
  if (w.State().settings.reduceMotion) animator.clipName = kSteadyRise;
  Text& text = root->AddComponent<Text>();
  text.SetColor(kStart);
  text.fontSize = 108;
  text.bold = true;
  text.outline = true;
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

}  // namespace quarry
