// The table of shared fields by name.
#include "state/state_fields.h"

#include <array>
#include <string>
#include <type_traits>

namespace quarry {
namespace {

// Builds a table from names such as "Spawner.LevelLvL" to typed access into a GameState. The
// record macros are expanded with the QF macros below, so the table follows the records' own field
// lists. KindOf turns a field's C++ type into a tag at compile time, and a type without a tag
// stops the build. A caller needs that tag to know what the untyped address points to.
template <class T>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<T, int32_t>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<T, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<T, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<T, std::string>)
    return FieldKind::Text;
  else if constexpr (std::is_same_v<T, ObjectRef>)
    return FieldKind::Object;
  else if constexpr (std::is_same_v<T, const Template*>)
    return FieldKind::Template;
  else
    static_assert(sizeof(T) == 0, "a shared field of a kind the script cannot read");
}

#define QF(owner, type, name, start) \
  StateField{#owner "." #name, KindOf<type>(), [](GameState& s) -> void* { return &s.owner.name; }, 0.0f},
#define QF_RECORD(owner, FIELDS) FIELDS(QF, owner)
// CostScale belongs to the record's type, not to a GameState, so its row has a null address and
// carries the value itself; check for ConstFloat before calling address.
#define QF_UPGRADE(owner, growth, FIELDS) \
  FIELDS(QF, owner)                       \
  QUARRY_PRICE_FIELDS(QF, owner)          \
  StateField{#owner ".CostScale", FieldKind::ConstFloat, nullptr, decltype(GameState::owner)::CostScale},
#define QF_PERK(chain, perk, key, value) QF(perk, int32_t, IsBought, 0)

// Every field of every record, in the records' order.
const std::array kFields = {QUARRY_STATE_RECORDS(QF_RECORD, QF_UPGRADE, QF_PERK)};

#undef QF
#undef QF_RECORD
#undef QF_UPGRADE
#undef QF_PERK

}  // namespace

std::span<const StateField> StateFields() { return kFields; }

const StateField* FindStateField(std::string_view name) {
  for (const StateField& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace quarry
