// QUARRY_ASSERT: in the checked builds a broken assumption stops the program
// with what failed; in release it costs nothing, the condition unevaluated.
#include "platform/assert.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace quarry {
namespace {

#ifdef QUARRY_ASSERTS
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

TEST(AssertTest, TheConditionIsEvaluatedOnlyInTheCheckedBuilds) {
  int evaluated = 0;
  QUARRY_ASSERT(++evaluated == 1);
  EXPECT_EQ(evaluated, kChecked ? 1 : 0);
}

#ifdef QUARRY_ASSERTS
// What used to be undefined behaviour: the game state of a world given none,
// and the target of an empty reference.
TEST(AssertDeathTest, ABrokenAssumptionStopsWithWhatFailed) {
  World world{Services{}};
  EXPECT_DEATH(world.State(), "assertion failed: state_");
  ObjectRef empty;
  EXPECT_DEATH(*empty, "assertion failed: target");
  ObjectRef gone(world.CreateObject("gone"));
  world.Destroy(gone.Get());
  world.Frame(0.016f);
  EXPECT_DEATH(*gone, "assertion failed: target");
}
#endif

}  // namespace
}  // namespace quarry
