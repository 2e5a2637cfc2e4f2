// The twenty perks, named once: the game state's flags, the named fields,
// the save keys and the chain table are all expanded from this list.
#pragma once

#include <cstdint>

namespace quarry {

// One perk's class-level flag: 1 once the perk is bought, otherwise 0.
struct PerkFlag {
  int32_t IsBought = 0;
};

// The five chains, in the order of the list below.
enum class PerkChainId : uint8_t { ClickDamage, BossHitPoints, KillsPerBoss, RebuildBonus, IdleDamage };

// X(chain, class, save key, value): chain by chain, each in its own order (a
// perk counts only when every perk above it in its chain is bought); value is
// what the chain gives once this perk counts. This is also the order in which
// the save keys are read.
#define QUARRY_PERKS(X)                                 \
  X(ClickDamage, PickaxeDMG3, "DMG3", 1.3f)             \
  X(ClickDamage, PickaxeDMG5, "DMG5", 1.5f)             \
  X(ClickDamage, PickaxeDMG7, "DMG7", 1.7f)             \
  X(ClickDamage, PickaxeDMG20, "DMG20", 2.0f)           \
  X(BossHitPoints, BossHP4, "BossHP4", 0.04f)           \
  X(BossHitPoints, BossHP9, "BossHP9", 0.09f)           \
  X(BossHitPoints, BossHP14, "BossHP14", 0.14f)         \
  X(BossHitPoints, BossHP25, "BossHP25", 0.25f)         \
  X(KillsPerBoss, MinMonsters9, "MinMonsters9", 9.0f)   \
  X(KillsPerBoss, MinMonsters8, "MinMonsters8", 8.0f)   \
  X(KillsPerBoss, MinMonsters7, "MinMonsters7", 7.0f)   \
  X(KillsPerBoss, MinMonsters5, "MinMonsters5", 5.0f)   \
  X(RebuildBonus, RebuildPlus5, "RebuildPlus5", 0.05f)  \
  X(RebuildBonus, RebuildPlus10, "RebuildPlus10", 0.1f) \
  X(RebuildBonus, RebuildPlus20, "RebuildPlus20", 0.2f) \
  X(RebuildBonus, RebuildPlus30, "RebuildPlus30", 0.3f) \
  X(IdleDamage, IdleDMG10, "IdleDMG10", 1.1f)           \
  X(IdleDamage, IdleDMG20, "IdleDMG20", 1.2f)           \
  X(IdleDamage, IdleDMG30, "IdleDMG30", 1.3f)           \
  X(IdleDamage, IdleDMG40, "IdleDMG40", 1.4f)

}  // namespace quarry
