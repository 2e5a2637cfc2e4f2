// Every label of the game, fitted with the game's own fonts, stays in its box
// with the longest texts the number formats make, at the default window and
// at 1280 x 720: no label wraps unless it is a paragraph, none shrinks below
// its floor, and on the top bar and the counters' row nothing runs into its
// neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "desktop/text_cache.h"
#include "mining/floating_dmg.h"
#include "scenes/game.h"
#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();

// What the game may show, set straight into its state.
struct Extremes {
  const char* name;
  float money, wood, bricks, steel, bonusTime, hitPoints, damage;
  float upgrades;  // every upgrade's level, effect and price, and the play time
  int32_t level;
  int32_t counts;  // rebuild points, ad points, blocks broken
};
const Extremes kExtremes[] = {
    {"Largest", kMax, kMax, 1e25f, 5.5e15f, kMax, kMax, kMax, kMax, INT_MAX, INT_MAX},
    {"Infinite", kInf, kInf, kInf, kInf, kInf, kInf, kInf, kInf, INT_MAX, INT_MAX},
    {"Negative", -kMax, -kMax, -1e25f, -kMax, 3599, 0, -kMax, -kMax, INT_MIN, INT_MIN},
};

struct Size {
  int w, h;
};
const Size kSizes[] = {{540, 960}, {1280, 720}};

// The roots shown one at a time over the mining screen.
const char* const kPanels[] = {
    "",          "ShopPanel",  "RebuildPanel", "SkinsPage1", "SkinsPage2",   "AchievementsPanel",
    "CodePanel", "InfoDialog", "ResetDialog",  "RateWindow", "RebuildDialog"};

bool Under(const Object* o, const Object* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

class LabelFitTest : public GameDrawTest {
 protected:
  void Show(const Extremes& x) {
    GameState& s = game_->State();
    s.MoneyScript.MoneyCount = x.money;
    s.CounterR.WoodCount = x.wood;
    s.CounterR.BricksCount = x.bricks;
    s.CounterR.SteelCount = x.steel;
    s.DMG.timer = x.bonusTime;
    s.Spawner.LevelLvL = x.level;
    s.PickaxeLvL.LvL = s.AutoClicker.PerS = s.MoneyPercent.Multiplier = s.ResourcesPercent.RMultiplier = x.upgrades;
    for (PricedUpgradeState* p :
         {static_cast<PricedUpgradeState*>(&s.PickaxeLvL), static_cast<PricedUpgradeState*>(&s.AutoClicker),
          static_cast<PricedUpgradeState*>(&s.MoneyPercent), static_cast<PricedUpgradeState*>(&s.ResourcesPercent)})
      p->CostReal = x.upgrades;
    s.AchievementsCounter.SpendTimeS = x.upgrades;
    s.RebuildNew.RebuildsTotal = s.PickaxeIMG.AdPoints = x.counts;
    s.AchievementsCounter.TreesCounter = s.AchievementsCounter.BricksCounter = s.AchievementsCounter.SteelCounter =
        x.counts;
    // A boss with its clock at the limit, as many hit points, and a floating number.
    if (!game_->GetWorld().FindWithTag(tags::Boss)) {
      s.Spawner.KillCount = s.Spawner.NeedKill;
      Frames(1);
    }
    s.HPBarShow.HP = x.hitPoints;
    s.Spawner.Bosstimer = x.bonusTime;
    FloatingDMGSpawner::CreateFloatingText(s, game_->GetWorld(), x.damage, nullptr, 0);
    Frames(2);
  }

  struct Drawn {
    const Object* object;
    view::Rect box;
    bool label;
  };

  // Draws the picture into a list of what each label and picture covers,
  // checking every label on the way.
  std::vector<Drawn> Check(const Size& size) {
    World& world = game_->GetWorld();
    picture_.Build(world, size.w, size.h, nullptr);
    ++frame_;
    std::vector<Drawn> drawn;
    for (const view::Item& item : picture_.Items()) {
      if (item.kind != view::ItemKind::Label) continue;
      const TextCache::Entry* e = cache_->Get(sdl_, item, frame_);
      if (!e) continue;
      const Text& text = *item.text;
      const std::string& name = text.GetObject().Name();
      SCOPED_TRACE(name + " \"" + text.GetText() + "\"");
      const view::LabelBoxes at = view::PlaceLabel(item, static_cast<float>(e->width), static_cast<float>(e->height),
                                                   true, static_cast<float>(e->outlineWidth));
      EXPECT_GE(e->fitted.pixelSize, view::FloorPixelSize(item.pixelSize));
      if (e->fitted.clipped) {
        EXPECT_EQ(e->fitted.pixelSize, view::FloorPixelSize(item.pixelSize)) << "clipped before it shrank all it may";
      }
      if (!item.paragraph) {
        EXPECT_EQ(std::count(e->fitted.lines.begin(), e->fitted.lines.end(), '\n'),
                  std::count(text.GetText().begin(), text.GetText().end(), '\n'))
            << "a label that is no paragraph wrapped";
      }
      EXPECT_LE(static_cast<float>(e->width), item.boxWidth + 1) << "wider than its box";
      EXPECT_LE(static_cast<float>(e->height), static_cast<float>(item.boxHeight) + 2) << "taller than its box";
      if (item.angle == 0) {
        EXPECT_GE(at.text.x, item.centre.x - item.boxWidth / 2 - 1);
        EXPECT_LE(at.text.x + at.text.w, item.centre.x + item.boxWidth / 2 + 1);
      }
      drawn.push_back({&text.GetObject(), at.text, true});
    }
    for (const Object* o : world.Objects()) {
      const Image* img = o->GetComponent<Image>();
      if (!img || !o->ActiveInHierarchy() || img->color.a <= 0 || img->Sprite().empty()) continue;
      const view::Point a =
          picture_.Layout().ToScreen(o->WorldPosition().x - o->size.x / 2, o->WorldPosition().y + o->size.y / 2);
      const float scale = picture_.Layout().scale;
      drawn.push_back({o, {a.x, a.y, o->size.x * scale, o->size.y * scale}, false});
    }
    return drawn;
  }

  // Nothing on the bar overlaps anything else on it but its own parts.
  void ExpectApart(const std::vector<Drawn>& drawn, const Object* bar) {
    for (size_t i = 0; i < drawn.size(); ++i)
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const Drawn &a = drawn[i], &b = drawn[j];
        if (!(a.label || b.label)) continue;  // the pictures' own layout
        if (a.object == bar || b.object == bar || !Under(a.object, bar) || !Under(b.object, bar)) continue;
        if (Under(a.object, b.object) || Under(b.object, a.object)) continue;
        const bool overlap = a.box.x + 0.5f < b.box.x + b.box.w && b.box.x + 0.5f < a.box.x + a.box.w &&
                             a.box.y + 0.5f < b.box.y + b.box.h && b.box.y + 0.5f < a.box.y + a.box.h;
        // A label wholly on a picture lies on it (a number on its pill).
        const auto inside = [](const view::Rect& in, const view::Rect& out) {
          return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
                 in.y + in.h <= out.y + out.h + 0.5f;
        };
        const bool onPicture =
            (a.label && !b.label && inside(a.box, b.box)) || (b.label && !a.label && inside(b.box, a.box));
        EXPECT_FALSE(overlap && !onPicture) << a.object->Name() << " runs into " << b.object->Name();
      }
  }

  view::Picture picture_;
  uint64_t frame_ = 0;
};

TEST_F(LabelFitTest, TheLongestNumbersStayInTheirBoxesOnEveryScreen) {
  World& world = game_->GetWorld();
  for (const Extremes& x : kExtremes) {
    Show(x);
    for (const Size& size : kSizes)
      for (const char* panel : kPanels) {
        SCOPED_TRACE(testing::Message() << x.name << " at " << size.w << "x" << size.h << " " << panel);
        Object* root = *panel ? world.FindByName(panel) : nullptr;
        if (*panel) {
          ASSERT_NE(root, nullptr);
        }
        if (root) root->SetActive(true);
        const std::vector<Drawn> drawn = Check(size);
        if (!root) {
          ExpectApart(drawn, world.FindByName("TopBar"));
          ExpectApart(drawn, world.FindByName("ResourceStrip"));
        }
        if (root) root->SetActive(false);
      }
  }
}

TEST_F(LabelFitTest, LargeNumbersOfLongPlayStayWhole) {
  // Money and wood in the hundreds of thousands of Qa, a level in the tens
  // of millions and an hour of bonus: smaller, perhaps, but drawn whole at
  // the default window.
  GameState& s = game_->State();
  s.MoneyScript.MoneyCount = 1.23456e20f;
  s.Spawner.LevelLvL = 12345678;
  s.CounterR.WoodCount = 9.87e20f;
  s.DMG.timer = 3599;
  Frames(2);
  Check({540, 960});
  int seen = 0;
  for (const view::Item& item : picture_.Items()) {
    if (item.kind != view::ItemKind::Label) continue;
    const std::string& name = item.text->GetObject().Name();
    if (name != "MoneyLabel" && name != "LevelLabel" && name != "WoodCount" && name != "BonusTimeLabel") continue;
    ++seen;
    const TextCache::Entry* e = cache_->Get(sdl_, item, frame_);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_FALSE(e->fitted.clipped) << name << " \"" << e->fitted.lines << "\"";
  }
  EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace quarry::desktop
