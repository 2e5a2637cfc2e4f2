// The perk chains: every perk's class, key, flag and value, and the walk
// that counts a perk only when every earlier perk of its chain is bought.
#include "state/perks.h"

#include <gtest/gtest.h>

#include <string>

#include "state/state_fields.h"

namespace quarry {
namespace {

// The five chains as the game gives them: the perks in chain order, and the
// value with 0, 1, 2, 3 and 4 perks counted.
const struct {
  PerkChainId id;
  const char* classes[4];
  const char* keys[4];
  float values[5];
} kExpected[] = {
    {PerkChainId::ClickDamage,
     {"PickaxeDMG3", "PickaxeDMG5", "PickaxeDMG7", "PickaxeDMG20"},
     {"DMG3", "DMG5", "DMG7", "DMG20"},
     {1.0f, 1.3f, 1.5f, 1.7f, 2.0f}},
    {PerkChainId::BossHitPoints,
     {"BossHP4", "BossHP9", "BossHP14", "BossHP25"},
     {"BossHP4", "BossHP9", "BossHP14", "BossHP25"},
     {0.0f, 0.04f, 0.09f, 0.14f, 0.25f}},
    {PerkChainId::KillsPerBoss,
     {"MinMonsters9", "MinMonsters8", "MinMonsters7", "MinMonsters5"},
     {"MinMonsters9", "MinMonsters8", "MinMonsters7", "MinMonsters5"},
     {10.0f, 9.0f, 8.0f, 7.0f, 5.0f}},
    {PerkChainId::RebuildBonus,
     {"RebuildPlus5", "RebuildPlus10", "RebuildPlus20", "RebuildPlus30"},
     {"RebuildPlus5", "RebuildPlus10", "RebuildPlus20", "RebuildPlus30"},
     {0.0f, 0.05f, 0.1f, 0.2f, 0.3f}},
    {PerkChainId::IdleDamage,
     {"IdleDMG10", "IdleDMG20", "IdleDMG30", "IdleDMG40"},
     {"IdleDMG10", "IdleDMG20", "IdleDMG30", "IdleDMG40"},
     {1.0f, 1.1f, 1.2f, 1.3f, 1.4f}},
};

TEST(PerkChainTest, EveryPerkHasItsClassKeyAndFlag) {
  ASSERT_EQ(kPerkChains.size(), std::size(kExpected));
  for (size_t c = 0; c < kPerkChains.size(); ++c) {
    const PerkChain& chain = kPerkChains[c];
    ASSERT_EQ(chain.id, kExpected[c].id);
    ASSERT_EQ(chain.steps.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      const PerkStep& step = chain.steps[i];
      EXPECT_EQ(step.className, kExpected[c].classes[i]);
      EXPECT_EQ(step.key, kExpected[c].keys[i]);
      // The flag the table points at is the one the game state names after
      // the class, and no other perk's.
      GameState s;
      step.IsBought(s) = 1;
      const StateField* own = FindStateField(std::string(step.className) + ".IsBought");
      ASSERT_NE(own, nullptr) << step.className;
      EXPECT_EQ(*static_cast<int32_t*>(own->address(s)), 1) << step.className;
      int bought = 0;
      for (const PerkStep& any : kPerkSteps) {
        const StateField* f = FindStateField(std::string(any.className) + ".IsBought");
        ASSERT_NE(f, nullptr) << any.className;
        bought += *static_cast<int32_t*>(f->address(s));
      }
      EXPECT_EQ(bought, 1) << step.className;
    }
  }
}

// Every combination of a chain's four flags: the value is that of the
// longest run of bought flags from the first, whatever is bought after a gap.
TEST(PerkChainTest, APerkCountsOnlyAfterEveryEarlierOne) {
  for (const auto& expected : kExpected) {
    for (int mask = 0; mask < 16; ++mask) {
      GameState s;
      const PerkChain& chain = ChainOf(expected.id);
      for (int i = 0; i < 4; ++i) chain.steps[i].IsBought(s) = (mask >> i) & 1;
      int counted = 0;
      while (counted < 4 && ((mask >> counted) & 1)) ++counted;
      EXPECT_EQ(PerkValue(s, expected.id), expected.values[counted]) << expected.classes[0] << " chain, flags " << mask;
    }
  }
}

TEST(PerkChainTest, OnlyAFlagOfOneCounts) {
  GameState s;
  s.PickaxeDMG3.IsBought = 1;
  s.PickaxeDMG5.IsBought = 2;  // a stored value the game never writes
  s.PickaxeDMG7.IsBought = 1;
  EXPECT_EQ(PerkValue(s, PerkChainId::ClickDamage), 1.3f);
  s.PickaxeDMG3.IsBought = -1;
  EXPECT_EQ(PerkValue(s, PerkChainId::ClickDamage), 1.0f);
}

}  // namespace
}  // namespace quarry
