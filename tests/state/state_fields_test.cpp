// Every name the script can read and write in the shared state, against a
// listing kept beside this test: adding, renaming or dropping a field shows
// in the listing's diff.
#include "state/state_fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/files.h"

namespace quarry {
namespace {

std::string KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Text:
      return "text";
    case FieldKind::Object:
      return "object";
    case FieldKind::Template:
      return "template";
    case FieldKind::ConstFloat:
      return "constant";
  }
  return "?";
}

// One line a field: its name, its kind, and a constant's value; then the
// value each field starts with in a new game is the member's initialiser,
// which the listing shows for numbers.
std::string Listing() {
  GameState start;
  std::string out;
  for (const StateField& f : StateFields()) {
    out += std::string(f.name) + " " + KindName(f.kind);
    char value[32] = "";
    if (f.kind == FieldKind::ConstFloat)
      std::snprintf(value, sizeof value, " %.9g", static_cast<double>(f.constant));
    else if (f.kind == FieldKind::Float)
      std::snprintf(value, sizeof value, " %.9g", static_cast<double>(*static_cast<float*>(f.address(start))));
    else if (f.kind == FieldKind::Int)
      std::snprintf(value, sizeof value, " %d", *static_cast<int32_t*>(f.address(start)));
    else if (f.kind == FieldKind::Bool)
      std::snprintf(value, sizeof value, " %s", *static_cast<bool*>(f.address(start)) ? "true" : "false");
    out += value;
    out += '\n';
  }
  return out;
}

TEST(StateFieldsTest, TheScriptSeesExactlyTheListedFields) {
  const std::filesystem::path listed = std::filesystem::path(QUARRY_TEST_DATA) / "state" / "state_fields.txt";
  EXPECT_EQ(Listing(), testing_support::ReadFile(listed))
      << "the fields changed; if that is meant, write the listing above into " << listed;
}

TEST(StateFieldsTest, EveryListedNameIsFoundAndNoOther) {
  for (const StateField& f : StateFields()) {
    const StateField* found = FindStateField(f.name);
    ASSERT_NE(found, nullptr) << f.name;
    EXPECT_EQ(found->name, f.name);
  }
  EXPECT_EQ(FindStateField("Spawner.Nope"), nullptr);
  EXPECT_EQ(FindStateField("Spawner"), nullptr);
}

}  // namespace
}  // namespace quarry
