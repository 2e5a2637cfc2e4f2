// The fast-forward against the game's own frames: two games made alike, one
// carried on by the fast path, the other by as many frames with no input;
// every shared value, what stands, the idle timer and the random source's
// position must then agree bit for bit (the play time aside, which only
// counts time played).
#include "away/fast_forward.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "diagnostics/heap_count.h"
#include "mining/blocks.h"
#include "mining/dmg.h"
#include "mining/spawner.h"
#include "state/save_script.h"
#include "state/state_fields.h"
#include "support/test_host.h"

namespace quarry::away {
namespace {

using testing_support::Lines;
using testing_support::TestHost;

// Keeps two games with the same seed and script lines side by side, sends one through FastForward
// and the other through plain frames, and compares them. Twins does this: its constructor makes
// the pair alike, Carry moves both on by the same count, and ExpectSame reports where they differ.
// The parameterised tests run it over a table of states and the long ones over hours and days,
// while another steps a single game first to learn on which frames something happens, then ends
// runs there. The remaining tests look at what FastForward returns, changes and allocates.
constexpr uint64_t kMinute = 60 * 60;
// Durations are counted in frames, sixty to the second: a minute is 3600, an hour 216000, and the
// 72 hours of the longest run 15552000.
constexpr uint64_t kHour = 60 * kMinute;

// Comparing the pattern instead of the number lets a NaN equal the same NaN, which several states
// need, and tells 0.0 from -0.0, which == would call equal.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// GCC announces AddressSanitizer by a macro and Clang through __has_feature. The second test is
// nested because a compiler without __has_feature could not parse it in the same condition as the
// defined().
bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// Values the frames recompute from others at every step (the counters'
// display), and the play time, are not the fast path's to carry.
bool Compared(std::string_view name) {
  // The first test goes by the ending, so a new shared field whose name ends in Div drops out of
  // the comparison without further notice.
  return !name.ends_with("Div") && name != "AchievementsCounter.SpendTimeS" && name != "AchievementsCounter.SpendTimeH";
}

// What stands on the mining screen, as a line to compare.
std::string Standing(World& w) {
  // Objects are listed in the order the world finds them, so the same objects in another order
  // count as a difference. to_string keeps six decimals, so places and turns are compared only
  // that finely, unlike the float fields.
  std::string out;
  for (std::string_view tag : {tags::MiningObject, tags::Boss, tags::BonusPref}) {
    std::vector<Object*> found;
    w.FindAllWithTag(tag, found);
    for (Object* o : found) {
      out += o->Name() + " at " + std::to_string(o->position.x) + "," + std::to_string(o->position.y) + " turned " +
             std::to_string(o->rotation) + "; ";
    }
  }
  const Object* target = w.State().DMG.target.Get();
  out += "target " + (target ? target->Name() : std::string("none"));
  // Text is added only for an active button; a missing one and an inactive one read alike.
  if (const Object* controller = w.FindWithTag(tags::GameController))
    if (const Spawner* spawner = controller->GetComponent<Spawner>())
      if (const Object* button = spawner->BossButton.Get()) out += button->ActiveSelf() ? "; button" : "";
  return out;
}

// The comparison means something only while both games have had the same input, so changes go
// through Both or Carry; Fast and Slow are there for reading.
class Twins {
 public:
  // The setup runs on a save that has had its first start, so that the
  // values it stores are the game's.
  explicit Twins(const std::string& setup, uint64_t seed = 7) : fast_(seed), slow_(seed) {
    Both("pref Wiped int 1\n" + setup);
  }

  // Returns void because gtest's ASSERT macros need it, which also keeps them out of the
  // constructor. A line that fails ends Both alone: the second game may then not have run it, and
  // the caller carries on.
  void Both(const std::string& lines) {
    for (TestHost* h : {&fast_, &slow_}) {
      std::string out, error;
      ASSERT_TRUE(h->RunLines(lines, out, error)) << error;
    }
  }

  // Carries both on by n frames, the fast one by the fast path.
  Tally Carry(uint64_t n) {
    // The tally comes from the fast game alone; the plain frames give none, so a test that checks
    // it must work out the same figures from the slow game's state.
    const Tally tally = FastForward(fast_.GetGame().GetWorld(), n);
    for (uint64_t left = n; left > 0;) {
      // StepFrames gets its count as an int, so a long run is cut into pieces, with the minimum
      // taken in 64 bits before the cast. Eight hours, 1728000 frames, go as 1000000 and then
      // 728000.
      const int chunk = static_cast<int>(std::min<uint64_t>(left, 1000000));
      slow_.StepFrames(chunk, kFrameSeconds);
      left -= static_cast<uint64_t>(chunk);
    }
    return tally;
  }

  // Uses EXPECT for the values, so one run lists all the fields that went wrong and not just the
  // first; the text passed in says which state and duration they belong to.
  void ExpectSame(const std::string& where) {
    GameState& a = fast_.GetGame().State();
    GameState& b = slow_.GetGame().State();
    for (const StateField& f : StateFields()) {
      // Fields without an address cannot be read this way and are passed over, as are kinds the
      // switch does not name.
      if (!f.address || !Compared(f.name)) continue;
      void* x = f.address(a);
      void* y = f.address(b);
      switch (f.kind) {
        case FieldKind::Int:
          EXPECT_EQ(*static_cast<int32_t*>(x), *static_cast<int32_t*>(y)) << where << ": " << f.name;
          break;
        case FieldKind::Float:
          EXPECT_EQ(Bits(*static_cast<float*>(x)), Bits(*static_cast<float*>(y)))
              << where << ": " << f.name << " " << *static_cast<float*>(x) << " against " << *static_cast<float*>(y);
          break;
        case FieldKind::Bool:
          EXPECT_EQ(*static_cast<bool*>(x), *static_cast<bool*>(y)) << where << ": " << f.name;
          break;
        case FieldKind::Text:
          EXPECT_EQ(*static_cast<std::string*>(x), *static_cast<std::string*>(y)) << where << ": " << f.name;
          break;
        default:
          break;
      }
    }
    // Every saved key, through the save's own table.
    for (const SaveKey& k : SaveKeys()) {
      // The play time is left out here once more, since the save's table has its own key for it
      // and Compared sees only the shared fields' names.
      if (k.key == "Wiped" || k.key == "SpendTime") continue;
      if (k.intField)
        EXPECT_EQ(*k.intField(a), *k.intField(b)) << where << ": " << k.key;
      else
        EXPECT_EQ(Bits(*k.floatField(a)), Bits(*k.floatField(b))) << where << ": " << k.key;
    }
    EXPECT_EQ(Standing(fast_.GetGame().GetWorld()), Standing(slow_.GetGame().GetWorld())) << where;
    EXPECT_EQ(Bits(Dmg(fast_)->IdleTimer()), Bits(Dmg(slow_)->IdleTimer())) << where << ": the idle timer";
    // A draw too many or too few may not have changed any value yet, but every later draw would
    // then differ; comparing the positions shows it at once.
    RandomPosition p, q;
    ASSERT_TRUE(fast_.scriptedRandom.Tell(p));
    ASSERT_TRUE(slow_.scriptedRandom.Tell(q));
    EXPECT_TRUE(p == q) << where << ": the random source's position";
  }

  TestHost& Fast() { return fast_; }
  TestHost& Slow() { return slow_; }

 private:
  // Null when nothing has the Finish tag or the object found has no DMG. ExpectSame reads the
  // timer straight from the result, so both games must have loaded Game first, as each setup used
  // with Twins does.
  static DMG* Dmg(TestHost& h) {
    Object* finish = h.GetGame().GetWorld().FindWithTag(tags::Finish);
    return finish ? finish->GetComponent<DMG>() : nullptr;
  }

  TestHost fast_, slow_;
};

// The states, each as the lines that make it from a new game.
struct State {
  const char* name;
  const char* setup;
};

// A game some way in: a stronger auto-clicker, a level with brick and steel
// worth having, a yield bonus, a block standing and the bonus target placed.
constexpr const char* kMidGame =
    "pref LevelLvl int 7\npref PerS float 400\npref RMulti float 30\npref WoodCount float 5123.5\n"
    "pref Trees int 140\npref Bricks int 40\npref Steels int 9\npref ADPoints int 12\n"
    "load Game\nframes 1400\n";

// In a setup, pref lines put values in the save before the load reads them, and set lines change
// the running game after it, so their order matters. The numbers are often picked to hit a certain
// frame: 0.991666734 seconds is 59.5 frames, so that bonus timer passes zero in the sixtieth
// frame, half a frame clear of its neighbours, where rounding cannot shift it.
const State kStates[] = {
    {"fresh", "load Game\nframes 1\n"},
    {"mid-game", kMidGame},
    {"mid-game, block just broken",
     "pref LevelLvl int 7\npref PerS float 400\nload Game\nframes 1300\n"
     "set HPBarShow.HP 0\nframes 1\n"},
    {"boss on screen, runs out of time",
     "pref LevelLvl int 7\npref PerS float 400\nload Game\nframes 1300\n"
     "set Spawner.KillCount 10\nframes 30\n"},
    {"boss on screen, beaten",
     "pref LevelLvl int 3\npref PerS float 900\nload Game\nframes 1300\n"
     "set Spawner.KillCount 10\nframes 3\n"},
    {"bosses beaten one after another", "pref LevelLvl int 2\npref PerS float 20000\nload Game\nframes 1\n"},
    {"boss timed out, blocks go on",
     "pref LevelLvl int 7\npref PerS float 400\nload Game\nframes 1300\n"
     "set Spawner.KillCount 10\nframes 1300\n"},
    {"boss and block at once",
     "pref LevelLvl int 4\npref PerS float 300\nload Game\nframes 1300\n"
     "set Spawner.KillCount 10\n"},
    {"bonus running",
     "pref LevelLvl int 5\npref PerS float 200\npref DMGBonuss float 1.6\npref DMGtimer float 95.5\n"
     "load Game\nframes 1300\n"},
    {"bonus ending in the first frame",
     "pref PerS float 50\npref DMGBonuss float 4\npref DMGtimer float 0.01\n"
     "load Game\nframes 1\n"},
    {"bonus ending on an idle tick",
     "pref PerS float 50\npref DMGBonuss float 3\npref DMGtimer float 500\n"
     "load Game\nframes 1\nset DMG.timer 0.991666734\n"},
    {"every perk chain",
     "pref LevelLvl int 9\npref PerS float 700\npref DMG20 int 1\npref DMG7 int 1\n"
     "pref DMG5 int 1\npref DMG3 int 1\npref BossHP4 int 1\npref BossHP9 int 1\n"
     "pref BossHP14 int 1\npref BossHP25 int 1\npref MinMonsters9 int 1\npref MinMonsters8 int 1\n"
     "pref MinMonsters7 int 1\npref MinMonsters5 int 1\npref IdleDMG10 int 1\n"
     "pref IdleDMG20 int 1\npref IdleDMG30 int 1\npref IdleDMG40 int 1\n"
     "load Game\nframes 1300\n"},
    {"perks bought out of order",
     "pref LevelLvl int 6\npref PerS float 500\npref MinMonsters8 int 1\n"
     "pref IdleDMG20 int 1\npref IdleDMG10 int 1\npref BossHP9 int 1\n"
     "load Game\nframes 1300\n"},
    {"a tap still shaking the block",
     "pref LevelLvl int 3\npref PerS float 100\nload Game\nframes 1300\n"
     "press DMG.ClickTheButton\nframes 5\npress DMG.ClickTheButton\nframes 1\n"},
    {"level 0", "pref LevelLvl int 0\npref PerS float 50\nload Game\nframes 1\n"},
    {"a negative level", "pref LevelLvl int -12\npref PerS float 50\nload Game\nframes 1\n"},
    {"the last level", "pref LevelLvl int 2147483647\npref PerS float 3e38\nload Game\nframes 1300\n"},
    {"idle damage infinite", "pref PerS float inf\npref LevelLvl int 4\nload Game\nframes 1300\n"},
    // The load puts these back to the default; a script can still set them.
    {"idle damage not a number", "load Game\nframes 1300\nset AutoClicker.PerS nan\n"},
    {"idle damage negative", "load Game\nframes 1300\nset AutoClicker.PerS -5\n"},
    {"bonus not a number", "pref PerS float 70\nload Game\nframes 1300\nset DMG.DMGBonuss nan\nset DMG.timer 30\n"},
    {"counters at the edge",
     "pref LevelLvl int 30000\npref PerS float 3e37\npref WoodCount float 3.4e38\n"
     "pref BricksCount float 3.3e38\npref Trees int 2147483600\npref Bricks int -5\n"
     "pref ADPoints int 2147483647\npref RMulti float 1e30\nload Game\nframes 1300\n"},
    {"bonus timer not a number",
     "pref DMGtimer float nan\npref DMGBonuss float 3\npref PerS float 70\n"
     "load Game\nframes 1300\n"},
    {"bonus timer endless",
     "pref DMGtimer float 1e30\npref DMGBonuss float 2\npref PerS float 70\n"
     "load Game\nframes 1300\n"},
    {"bonus timer far below", "pref DMGtimer float -1e30\npref PerS float 70\nload Game\nframes 1300\n"},
    {"bonus draws forever",
     "pref PerS float 90\npref LevelLvl int 2\nload Game\nframes 2\n"
     "set Spawner.RandomTimer -1e30\n"},
    {"kills past the boss",
     "pref PerS float 400\npref LevelLvl int 3\nload Game\nframes 1300\n"
     "set Spawner.KillCount 15\n"},
    {"boss mode without a boss",
     "pref PerS float 400\npref LevelLvl int 3\nload Game\nframes 1300\n"
     "set Spawner.BossMode true\nset Spawner.KillCount 8\n"},
    {"hit points not a number",
     "pref PerS float 400\npref LevelLvl int 3\nload Game\nframes 1300\n"
     "set HPBarShow.HP nan\n"},
    {"pause timer not a number",
     "pref PerS float 400\npref LevelLvl int 3\nload Game\nframes 1300\n"
     "set HPBarShow.HP 0\nframes 1\nset Spawner.timer nan\n"},
    {"idle timer far along",
     "pref PerS float 400\npref LevelLvl int 3\nload Game\nframes 1300\n"
     "set DMG.timerAutoclicker 1e9\n"},
    {"queued draws",
     "pref PerS float 400\npref LevelLvl int 3\nload Game\nframes 1300\n"
     "draws 0.1 0.1 0.1 2.5 1 1 0 0 0.5 0.5\nset HPBarShow.HP 0\n"},
};

// gtest finds this by argument-dependent lookup, so it must stay in State's namespace; without it
// a failure would print the parameter as raw bytes.
void PrintTo(const State& state, std::ostream* os) { *os << state.name; }

// Holds no state of its own: each test body builds its Twins from the parameter, so no case starts
// from what another left behind.
class FastForwardTest : public ::testing::TestWithParam<State> {};

// From the same state, each duration on its own.
TEST_P(FastForwardTest, EachDurationFromTheStateEqualsThatManyFrames) {
  // The short counts lie around the game's timers at sixty frames a second: 6 and 7 at the tenth
  // of a second after a kill, 61 and 62 at the idle-damage second, 1201 at a boss's twenty
  // seconds.
  for (uint64_t n : {uint64_t{1}, uint64_t{2}, uint64_t{6}, uint64_t{7}, uint64_t{61}, uint64_t{62}, uint64_t{1201},
                     uint64_t{1300}, kMinute, 3 * kMinute}) {
    // A new pair for each duration, so that a failure belongs to that duration alone and is not
    // left over from a shorter one.
    Twins twins(GetParam().setup);
    twins.Carry(n);
    twins.ExpectSame(std::string(GetParam().name) + ", " + std::to_string(n) + " frames");
    // And the game plays on alike from there.
    twins.Both("frames 130\n");
    // State that the first comparison does not look at would show here, once 130 ordinary frames,
    // a little over two seconds, have let it act on the values that are compared.
    twins.ExpectSame(std::string(GetParam().name) + ", " + std::to_string(n) + " frames and 130 more");
  }
}

// One away after another, up to an hour.
TEST_P(FastForwardTest, AwaysInARowEqualTheFramesUpToAnHour) {
  // One pair goes through all the runs, so each starts wherever the last left the timers and an
  // error once made stays visible. The runs add up to 212954 frames, just under the hour's 216000.
  Twins twins(GetParam().setup);
  uint64_t total = 0;
  for (uint64_t n :
       {uint64_t{3}, uint64_t{500}, 4 * kMinute, uint64_t{17}, 50 * kMinute, uint64_t{1}, 5 * kMinute + 33}) {
    twins.Carry(n);
    total += n;
    twins.ExpectSame(std::string(GetParam().name) + ", " + std::to_string(total) + " frames in a row");
  }
}

INSTANTIATE_TEST_SUITE_P(States, FastForwardTest, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<State>& info) {
                           // gtest takes only letters, digits and underscores in these names and
                           // needs them distinct, so two states must still differ once the rest is
                           // dropped: "mid-game, block just broken" becomes
                           // midgameblockjustbroken.
                           std::string name;
                           // The cast matters because isalnum is undefined for a negative char.
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The long runs, where timers pass many powers of two and counters grow
// large: a working day, and the longest cap.
TEST(FastForwardLong, EightHoursFromTheMiddleOfAGame) {
  Twins twins(kMidGame);
  twins.Carry(8 * kHour);
  twins.ExpectSame("mid-game, 8 h");
}

TEST(FastForwardLong, ThreeDaysFromTheMiddleOfAGameAndWithABonusRunning) {
  if (Sanitized()) GTEST_SKIP() << "three days of frames take too long under the sanitizers";
  // The second setup beats bosses in quick succession, and its bonus of 300 seconds ends early in
  // the run, so most of the three days pass after it.
  for (const char* setup : {kMidGame,
                            "pref LevelLvl int 2\npref PerS float 20000\npref DMGBonuss float 1.3\n"
                            "pref DMGtimer float 300\nload Game\nframes 1\n"}) {
    Twins twins(setup);
    twins.Carry(72 * kHour);
    twins.ExpectSame(std::string("3 days from: ") + setup);
  }
}

// What a frame changed on the mining screen, by kind: each kind's first few
// frames are where a run that ends there is most likely to go wrong.
std::string ChangeOf(const GameState& before, const GameState& after, int blocksBefore, int blocksAfter,
                     int bossesBefore, int bossesAfter, int targetsBefore, int targetsAfter) {
  // The first match wins, so the order counts. A beaten boss leaves the screen too, and unless the
  // level were looked at first it would be taken for one that ran out of time. A frame with
  // several changes gets only the first kind in this order.
  if (after.Spawner.LevelLvL != before.Spawner.LevelLvL) return "a boss beaten";
  if (bossesAfter > bossesBefore) return "a boss comes";
  if (bossesAfter < bossesBefore) return "a boss runs out of time";
  if (after.Spawner.KillCount != before.Spawner.KillCount) return "a block breaks";
  if (blocksAfter > blocksBefore) return "a block comes";
  if (targetsAfter > targetsBefore) return "the bonus target comes";
  if (after.DMG.DMGBonuss != before.DMG.DMGBonuss) return "the bonus ends";
  if (after.HPBarShow.HP != before.HPBarShow.HP) return "an idle hit";
  return "";
}

TEST(FastForward, EndingOnTheFrameOfEachKindOfEvent) {
  const struct {
    const char* setup;
    std::vector<std::string> kinds;  // what its first half hour must show
  } cases[] = {
      {"pref LevelLvl int 2\npref PerS float 20000\npref DMGBonuss float 1.3\npref DMGtimer float 40\nload Game\n",
       {"a boss beaten", "a boss comes", "a block breaks", "a block comes", "the bonus ends", "an idle hit"}},
      {"pref LevelLvl int 7\npref PerS float 400\nload Game\n",
       {"a boss comes", "a boss runs out of time", "a block breaks", "a block comes", "the bonus target comes"}},
  };
  for (const auto& c : cases) {
    const char* setup = c.setup;
    // The seed is the one Twins uses by default, and the lines run are the same, so an event seen
    // here on some frame falls on that same frame in the pairs made below.
    TestHost probe(7);
    Lines(probe, std::string("pref Wiped int 1\n") + setup + "frames 1\n");
    World& w = probe.GetGame().GetWorld();
    std::map<std::string, int> seen;
    for (uint64_t frame = 1; frame < 30 * kMinute; ++frame) {
      // A full copy, since the step changes the state in place and a reference would show no
      // difference afterwards. The object counts are taken before the step for the same reason.
      const GameState before = probe.GetGame().State();
      const int blocks = w.CountWithTag(tags::MiningObject), bosses = w.CountWithTag(tags::Boss);
      const int targets = w.CountWithTag(tags::BonusPref);
      probe.StepFrames(1, kFrameSeconds);
      const std::string kind = ChangeOf(before, probe.GetGame().State(), blocks, w.CountWithTag(tags::MiningObject),
                                        bosses, w.CountWithTag(tags::Boss), targets, w.CountWithTag(tags::BonusPref));
      // Frames without a change are not counted. The count goes up for every other frame, but only
      // the first three of a kind go on: the fourth finds 3 already there and is skipped.
      if (kind.empty() || seen[kind]++ >= 3) continue;
      // One run ends on the event's own frame and one a frame later, which catches an effect put
      // off to the next step. Each needs a new pair, carried from the start in one go.
      for (uint64_t n : {frame, frame + 1}) {
        Twins twins(std::string(setup) + "frames 1\n");
        twins.Carry(n);
        twins.ExpectSame(std::string(setup) + ": ending " + std::to_string(n - frame) + " after the frame of " + kind +
                         ", frame " + std::to_string(frame));
      }
    }
    // Without this the test would pass even if an event never came up and no run had ended on it.
    for (const std::string& kind : c.kinds) EXPECT_GT(seen[kind], 0) << setup << ": no frame of " << kind;
  }
}

TEST(FastForward, OffTheMiningScreenNothingChanges) {
  // No scene is loaded, so the host is still in the menu when ten hours are asked for.
  TestHost host;
  const GameState before = host.GetGame().State();
  const Tally tally = FastForward(host.GetGame().GetWorld(), 10 * kHour);
  EXPECT_EQ(tally.blocks[0] + tally.blocks[1] + tally.blocks[2], 0);
  EXPECT_EQ(host.GetGame().State().Spawner.RandomTimer, before.Spawner.RandomTimer);
  EXPECT_EQ(host.GetGame().GetWorld().SceneName(), "Menu");
}

TEST(FastForward, TheTallyCountsWhatTheFramesDid) {
  Twins twins(kMidGame);
  // A reference to the live state: the figures below must be copied before Carry, and reading
  // through it afterwards gives the new ones.
  GameState& slow = twins.Slow().GetGame().State();
  const float wood = slow.CounterR.WoodCount;
  const int32_t trees = slow.AchievementsCounter.TreesCounter, level = slow.Spawner.LevelLvL;
  World& w = twins.Slow().GetGame().GetWorld();
  const int bossBefore = w.CountWithTag(tags::Boss);
  const Tally tally = twins.Carry(kHour);
  EXPECT_EQ(tally.frames, kHour);
  EXPECT_EQ(tally.blocks[0], slow.AchievementsCounter.TreesCounter - trees);
  // Keeps the equality above from holding merely because no block broke in either game.
  EXPECT_GT(tally.blocks[0], 100);
  // The match is bit for bit with after minus before, so the tally must round as that one
  // subtraction does; adding up the single gains could end on another float.
  EXPECT_EQ(Bits(tally.gained[0]), Bits(slow.CounterR.WoodCount - wood));
  EXPECT_EQ(tally.bossesBeaten, slow.Spawner.LevelLvL - level);
  EXPECT_EQ(tally.bossesTimedOut, 1) << "a boss runs out of time, and no other is called";
  // The bosses must balance: those standing at the start and those that came are either beaten,
  // timed out or still standing at the end.
  EXPECT_EQ(bossBefore + tally.bossesCame, tally.bossesBeaten + tally.bossesTimedOut + w.CountWithTag(tags::Boss));
  EXPECT_EQ(tally.framesStepped, 0u);
}

TEST(FastForward, AllocatesTheSameForAnHourAndForADay) {
  // What the end places (the block, the target) allocates; the frames between
  // allocate nothing, however many blocks break.
  long long counts[2];
  int i = 0;
  for (uint64_t n : {kHour, 24 * kHour}) {
    TestHost host;
    std::string out, error;
    ASSERT_TRUE(host.RunLines(std::string("pref Wiped int 1\n") + kMidGame, out, error)) << error;
    // Read after the setup has run, so that only the fast-forward's own allocations count. Each
    // duration gets a new host, which makes the starting point the same for both.
    const long long before = HeapAllocations();
    FastForward(host.GetGame().GetWorld(), n);
    counts[i++] = HeapAllocations() - before;
  }
  // The day has twenty-four times the frames of the hour, so even one allocation per broken block
  // would set the two counts apart.
  EXPECT_EQ(counts[0], counts[1]);
}

}  // namespace
}  // namespace quarry::away
