// The advertising identifier, the one place the build setting reaches.
#include <string_view>

#include "state/game_state.h"

#ifndef QUARRY_AD_GAME_ID
#error "QUARRY_AD_GAME_ID comes from the build (the CMake cache variable of that name)"
#endif

namespace quarry {
namespace {

constexpr std::string_view kAdGameId = QUARRY_AD_GAME_ID;

constexpr bool SevenDigits(std::string_view id) {
  if (id.size() != 7) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}
static_assert(SevenDigits(kAdGameId), "the advertising identifier is seven decimal digits");

}  // namespace

std::string_view AdGameId() { return kAdGameId; }

}  // namespace quarry
