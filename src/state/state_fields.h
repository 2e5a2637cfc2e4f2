// Named access to every shared field, for the script driver and tools.
#pragma once

#include <span>
#include <string_view>

#include "state/game_state.h"

namespace quarry {

enum class FieldKind : uint8_t { Int, Float, Bool, Text, Object, Template, ConstFloat };

struct StateField {
  std::string_view name;  // "Spawner.LevelLvL"
  FieldKind kind;
  void* (*address)(GameState&);  // nullptr for constants
  float constant;
};

std::span<const StateField> StateFields();
const StateField* FindStateField(std::string_view name);

}  // namespace quarry
