// The five perk chains: each perk's class, save key, flag and value, and the
// one walk that turns a chain's flags into the value it gives.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "state/game_state.h"
#include "state/perk_list.h"

namespace quarry {

struct PerkStep {
  PerkChainId chain;
  std::string_view className;  // the offer's class, "PickaxeDMG3"
  std::string_view key;        // its save key, "DMG3"
  PerkFlag GameState::*flag;   // where its IsBought lives
  float value;                 // the chain's value once this perk counts

  int32_t& IsBought(GameState& s) const { return (s.*flag).IsBought; }
  int32_t IsBought(const GameState& s) const { return (s.*flag).IsBought; }
};

// All twenty, chain by chain, each chain in its own order.
#define QUARRY_PERK_STEP(chain, perk, key, value) PerkStep{PerkChainId::chain, #perk, key, &GameState::perk, value},
inline constexpr std::array kPerkSteps = {QUARRY_PERKS(QUARRY_PERK_STEP)};
#undef QUARRY_PERK_STEP

namespace perks_detail {
// The steps of one chain: they stand together in kPerkSteps.
constexpr std::span<const PerkStep> StepsOf(PerkChainId chain) {
  size_t first = 0;
  while (first < kPerkSteps.size() && kPerkSteps[first].chain != chain) ++first;
  size_t end = first;
  while (end < kPerkSteps.size() && kPerkSteps[end].chain == chain) ++end;
  return std::span<const PerkStep>(kPerkSteps).subspan(first, end - first);
}
}  // namespace perks_detail

struct PerkChain {
  PerkChainId id;
  float noPerk;                     // the value while the chain's first perk is not bought
  std::span<const PerkStep> steps;  // in chain order; each but the last reveals the next
};

// Indexed by PerkChainId.
inline constexpr std::array<PerkChain, 5> kPerkChains = {{
    {PerkChainId::ClickDamage, 1.0f, perks_detail::StepsOf(PerkChainId::ClickDamage)},
    {PerkChainId::BossHitPoints, 0.0f, perks_detail::StepsOf(PerkChainId::BossHitPoints)},
    {PerkChainId::KillsPerBoss, 10.0f, perks_detail::StepsOf(PerkChainId::KillsPerBoss)},
    {PerkChainId::RebuildBonus, 0.0f, perks_detail::StepsOf(PerkChainId::RebuildBonus)},
    {PerkChainId::IdleDamage, 1.0f, perks_detail::StepsOf(PerkChainId::IdleDamage)},
}};

namespace perks_detail {
constexpr bool ChainsAreWhole() {
  size_t total = 0;
  for (size_t i = 0; i < kPerkChains.size(); ++i) {
    const PerkChain& c = kPerkChains[i];
    if (static_cast<size_t>(c.id) != i || c.steps.size() != 4) return false;
    total += c.steps.size();
  }
  return total == kPerkSteps.size();
}
}  // namespace perks_detail
static_assert(perks_detail::ChainsAreWhole(), "five chains of four perks, each chain's perks together");

constexpr const PerkChain& ChainOf(PerkChainId id) { return kPerkChains[static_cast<size_t>(id)]; }

// The flags are tested in chain order up to the first that is not 1: the last
// flag equal to 1 gives the value, and none the chain's no-perk value. A flag
// bought without the ones before it counts for nothing.
inline float PerkValue(const GameState& s, PerkChainId id) {
  const PerkChain& chain = ChainOf(id);
  float value = chain.noPerk;
  for (const PerkStep& step : chain.steps) {
    if (step.IsBought(s) != 1) break;
    value = step.value;
  }
  return value;
}

}  // namespace quarry
