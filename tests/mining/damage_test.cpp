// Tap and idle damage, the shake, the bonus countdown and the sounds; the
// floating numbers; the bonus hit; the hit-point label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mining_fixture.h"

namespace quarry {
namespace {

// The tests drive a small mining scene: each sets the shared state through S(), queues the random
// draws it wants, runs a click handler or some frames, then compares state, floating numbers,
// sounds and pending shake calls. SetUp leaves one block standing and empties the sound and log
// records, so a test sees just what it caused itself. Draws are used up in order, so a test has to
// queue them as the tap will ask for them. Values worked out once a frame, such as the perk
// factors, need a frame between changing their inputs and tapping.
class DamageTest : public testing_support::MiningFixture {
 protected:
  void SetUp() override {
    MiningFixture::SetUp();
    PlaceBlock({0.9f, 1});
    ASSERT_NE(Standing(tags::MiningObject), nullptr);
    // Enough hit points that no tap here breaks the block, yet small enough for a float to hold
    // 1e6 - 4 exactly.
    S().HPBarShow.HP = 1e6f;
    // Reading the sounds also empties the record, so this drops what the setup played.
    Sounds();
    session_.recordedLog.Take();
  }
  void Tap() {
    Handler([&] { Damage().ClickTheButton(); });
  }
  void SetTimerAutoclicker(float v) { Run("set DMG.timerAutoclicker " + std::to_string(v)); }
  bool IsTapSound(const std::string& clip) { return clip == "tap1" || clip == "tap2" || clip == "tap3"; }
};

// A perk counts only when all those before it in its chain are bought: "0111" stays at 1.0, and
// "1011" gives the same 1.3 as "1000". The factors replace one another and are not multiplied
// together.
TEST_F(DamageTest, PerkFactorsFollowTheirChains) {
  const struct {
    const char* bought;  // PickaxeDMG3, 5, 7, 20 and IdleDMG10, 20, 30, 40 alike
    float tap, idle;
  } cases[] = {{"0000", 1.0f, 1.0f}, {"1000", 1.3f, 1.1f}, {"1100", 1.5f, 1.2f}, {"1110", 1.7f, 1.3f},
               {"1111", 2.0f, 1.4f}, {"0111", 1.0f, 1.0f}, {"1011", 1.3f, 1.1f}, {"1101", 1.5f, 1.2f}};
  for (const auto& c : cases) {
    PerkFlag* tap[] = {&S().PickaxeDMG3, &S().PickaxeDMG5, &S().PickaxeDMG7, &S().PickaxeDMG20};
    PerkFlag* idle[] = {&S().IdleDMG10, &S().IdleDMG20, &S().IdleDMG30, &S().IdleDMG40};
    for (int i = 0; i < 4; ++i) tap[i]->IsBought = idle[i]->IsBought = c.bought[i] - '0';
    Frames(1);
    EXPECT_EQ(Damage().RebuildDMG, c.tap) << c.bought;
    EXPECT_EQ(Damage().IdleDMG, c.idle) << c.bought;
  }
}

// The cases fit 2 x pickaxe x bonus x perk factor: 2 x 10 x 2 x 2.0 = 80. The draw then multiplies
// that, so a draw of 3 deals 240. DMGD keeps the damage before the draw, DMGBShow what was dealt.
TEST_F(DamageTest, TapDamageFromPickaxeBonusPerksAndDraw) {
  const struct {
    float pickaxe, bonus;
    bool allPerks;
    float draw, dmgd, dealt;
  } cases[] = {{1, 1, false, 1, 2, 2}, {1, 1, false, 3, 2, 6}, {10, 2, true, 1, 80, 80}, {10, 2, true, 3, 80, 240}};
  for (const auto& c : cases) {
    for (PerkFlag* p : {&S().PickaxeDMG3, &S().PickaxeDMG5, &S().PickaxeDMG7, &S().PickaxeDMG20})
      p->IsBought = c.allPerks ? 1 : 0;
    S().PickaxeLvL.LvL = c.pickaxe;
    S().DMG.DMGBonuss = c.bonus;
    S().DMG.timer = 100;  // a running bonus keeps its multiplier
    Frames(1);
    // Set after the frame, which would move the timer on; late in the idle second a tap makes no
    // floating number.
    SetTimerAutoclicker(0);
    S().HPBarShow.HP = 1000;
    const size_t texts = FloatingTexts().size();
    // A tap that shows a number draws four times: the damage multiplier, the number's x and y, and
    // the tap sound, where 1 picks tap2.
    Draws({c.draw, 0, 0, 1});
    Tap();
    EXPECT_EQ(S().DMG.DMGD, c.dmgd);
    EXPECT_EQ(S().DMG.DMGBShow, c.dealt);
    EXPECT_EQ(S().HPBarShow.HP, 1000 - c.dealt);
    ASSERT_EQ(FloatingTexts().size(), texts + 1);
    EXPECT_EQ(TextOf(FloatingTexts().back()), std::to_string(static_cast<int>(c.dealt)));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"tap2"});
  }
}

TEST_F(DamageTest, TapWithNothingStandingOnlyStartsAShake) {
  W().Destroy(Standing(tags::MiningObject));
  // Lets the destruction take effect before the tap looks for a block.
  Frames(1);
  S().HPBarShow.HP = 0;
  session_.recordedLog.Take();
  Tap();
  EXPECT_EQ(S().HPBarShow.HP, 0.0f);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(session_.recordedLog.Take().empty()) << "no floating text";
  EXPECT_EQ(W().InvokeCount(&Damage()), 1);
}

TEST_F(DamageTest, TapLateInAnIdleSecondShowsNoNumber) {
  SetTimerAutoclicker(0.85f);
  const size_t texts = FloatingTexts().size();
  // With no number to place, the tap draws only twice, for the multiplier and the sound. The
  // damage still lands: 2 x 2 = 4.
  Draws({2, 0});
  Tap();
  EXPECT_EQ(S().HPBarShow.HP, 1e6f - 4);
  EXPECT_EQ(FloatingTexts().size(), texts);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"tap1"});
}

TEST_F(DamageTest, IdleDamageOnlyAboveOnePerSecond) {
  S().HPBarShow.HP = 1000;
  Frames(130);
  EXPECT_EQ(S().HPBarShow.HP, 1000.0f) << "1 per second is not above 1";
  EXPECT_TRUE(FloatingTexts().empty());

  S().AutoClicker.PerS = 2;
  S().IdleDMG10.IsBought = 1;
  // 61 frames of 1/60 second are just over one second, enough for one idle hit of 2 x 1.1 = 2.2.
  Frames(61);
  EXPECT_FLOAT_EQ(S().HPBarShow.HP, 1000 - 2.2f);
  ASSERT_EQ(FloatingTexts().size(), 1u);
  const Color c = TextColor(FloatingTexts().back());
  EXPECT_EQ(c, (Color{1, 0, 1, 1})) << "magenta whatever the template's colour";
  Frames(30);
  EXPECT_FLOAT_EQ(S().HPBarShow.HP, 1000 - 2.2f) << "once a second";
}

TEST_F(DamageTest, OneTapShakesSixtyOneCallsAndTapsEndTogether) {
  // Each call turns the block by its draw: 61 draws of 0.5 make 30.5 degrees,
  // and the block keeps that rotation.
  Object* block = Standing(tags::MiningObject);
  SetTimerAutoclicker(0);
  // These four are the tap's own draws; the 61 queued next are for the shake.
  Draws({2, 0, 0, 0});
  for (int i = 0; i < 61; ++i) Draws({0.5f});
  Tap();
  // Short frames let the shake advance in small steps, and the limit of 200 keeps a shake that
  // never ends from hanging the test.
  for (int i = 0; i < 200 && W().InvokeCount(&Damage()) > 0; ++i) Frames(1, 0.004f);
  EXPECT_EQ(W().InvokeCount(&Damage()), 0);
  EXPECT_EQ(block->rotation, 30.5f);
  // Nothing left over means the shake took all 61 draws.
  EXPECT_EQ(session_.scriptedRandom.Pending(), 0u);
  EXPECT_EQ(Damage().a, 0.0f);

  // A second tap during the shake adds a call; both advance the same progress
  // and end at the 61st call in all.
  SetTimerAutoclicker(0);
  Draws({2, 0, 0, 0});
  for (int i = 0; i < 20; ++i) Draws({-0.5f});
  Tap();
  // Twenty calls bring the progress to about 0.2, roughly 0.01 each; stopping at 0.195 allows for
  // float rounding.
  for (int i = 0; i < 200 && Damage().a < 0.195f; ++i) Frames(1, 0.004f);
  ASSERT_EQ(session_.scriptedRandom.Pending(), 0u);
  SetTimerAutoclicker(0);
  Draws({2, 0, 0, 0});
  // 20 draws are already spent, so 41 more make 61 in all, now shared by two pending calls.
  for (int i = 0; i < 41; ++i) Draws({-0.5f});
  Tap();
  EXPECT_EQ(W().InvokeCount(&Damage()), 2);
  bool oneLeft = false;
  for (int i = 0; i < 200 && W().InvokeCount(&Damage()) > 0; ++i) {
    Frames(1, 0.004f);
    oneLeft = oneLeft || W().InvokeCount(&Damage()) == 1;
  }
  // One call pending alone after some frame would mean that one shake outlived the other.
  EXPECT_FALSE(oneLeft);
  EXPECT_EQ(W().InvokeCount(&Damage()), 0);
  // 61 turns of -0.5 undo the 30.5 degrees of the first shake exactly.
  EXPECT_EQ(block->rotation, 0.0f);
  EXPECT_EQ(session_.scriptedRandom.Pending(), 0u);
}

// A progress that cannot reach the end (values only a script can set) ends
// the shake at its first call, so taps cannot pile up calls that never end.
TEST_F(DamageTest, AShakeThatCouldNeverEndStopsAtItsFirstCall) {
  // A float near -3e7 has neighbours 2 apart, so a step of about 0.01 is lost and the progress
  // would stand still. With nan no comparison against the end comes true.
  for (const char* progress : {"nan", "-nan", "-1e30", "-3e7", "inf"}) {
    SCOPED_TRACE(progress);
    Run(std::string("set DMG.a ") + progress);
    S().HPBarShow.HP = 0;  // taps that only shake, with no numbers to make
    for (int i = 0; i < 2000; ++i) Tap();
    EXPECT_EQ(W().InvokeCount(&Damage()), 2000);
    Frames(1);
    EXPECT_EQ(W().InvokeCount(&Damage()), 0);
    EXPECT_EQ(Damage().a, 0.0f);
  }
  // A far but reachable start still shakes to the end, the taps' calls
  // together advancing it.
  Run("set DMG.a -2");
  // From -2 the shake needs some 260 steps; ten calls share them, so all ten are still pending
  // after one frame.
  for (int i = 0; i < 10; ++i) Tap();
  Frames(1);
  EXPECT_EQ(W().InvokeCount(&Damage()), 10);
  for (int i = 0; i < 200 && W().InvokeCount(&Damage()) > 0; ++i) Frames(1);
  EXPECT_EQ(W().InvokeCount(&Damage()), 0);
}

TEST_F(DamageTest, BonusCountdownLabelAndItsEnd) {
  const struct {
    float remaining;
    const char* label;
  } cases[] = {{65.2f, "01 : 05"}, {59.99f, "00 : 59"}, {600.5f, "10 : 00"}, {0.5f, "00 : 00"}, {3599.9f, "59 : 59"}};
  S().DMG.DMGBonuss = 2;
  for (const auto& c : cases) {
    // The frame takes its own 1/60 second off before the label is written, so it is added here.
    // Minutes and seconds are cut, not rounded: 59.99 shows as 00 : 59.
    S().DMG.timer = c.remaining + 1.0f / 60.0f;
    Frames(1);
    EXPECT_EQ(Query("label DMG.timerdmg"), c.label) << c.remaining;
    EXPECT_EQ(S().DMG.DMGBonuss, 2.0f);
  }
  // Less than one frame's time, so the bonus runs out within the next frame.
  S().DMG.timer = 0.01f;
  Frames(1);
  EXPECT_EQ(Query("label DMG.timerdmg"), "");
  EXPECT_EQ(S().DMG.DMGBonuss, 1.0f);
}

TEST_F(DamageTest, SoundSwitchOffSilencesTapBonusAndDeath) {
  S().AudioScriptButton.Sound = 0;
  Frames(1);
  Tap();
  Handler([&] { Find<BonusDMG>().OnClick(); });
  Frames(1);
  // Reaching the needed kills brings on the boss, and the zero hit points set after the next frame
  // beat it.
  S().Spawner.KillCount = S().Spawner.NeedKill;
  Frames(1);
  S().HPBarShow.HP = 0;
  Frames(1);
  EXPECT_EQ(S().Spawner.LevelLvL, 2) << "the boss was beaten";
  EXPECT_TRUE(Sounds().empty());

  S().AudioScriptButton.Sound = 1;
  Frames(1);
  // A tap with no hit points left is silent, so they are restored first. The one sound then shows
  // that the switch caused the silence above.
  S().HPBarShow.HP = 1000;
  Tap();
  ASSERT_EQ(Sounds().size(), 1u);
}

class FloatingTextTest : public DamageTest {
 protected:
  // Relies on a new text being last in the list. The pointer holds only until the text's clip
  // ends, sixty frames later.
  FloatingDMG* Create(float value, float code) {
    Handler([&] { FloatingDMGSpawner::CreateFloatingText(S(), W(), value, nullptr, code); });
    return FloatingTexts().back();
  }
};

// Code 0 runs from green at the plain damage to red at three times it: 25 over 10 is 2.5, three
// quarters of the way, so red 0.75 and green 0.25. Code 1 is magenta, and 2 and 7 are both yellow.
TEST_F(FloatingTextTest, ColourByHitKind) {
  const struct {
    float code, dmgd, shown;
    Color expected;
  } cases[] = {
      {0, 10, 10, {0, 1, 0.2f, 1}}, {0, 10, 30, {1, 0, 0.2f, 1}}, {0, 10, 25, {0.75f, 0.25f, 0.2f, 1}},
      {1, 10, 30, {1, 0, 1, 1}},    {2, 10, 30, {1, 1, 0.2f, 1}}, {7, 10, 30, {1, 1, 0.2f, 1}},
  };
  for (const auto& c : cases) {
    S().DMG.DMGD = c.dmgd;
    S().DMG.DMGBShow = c.shown;
    const Color got = TextColor(Create(c.shown, c.code));
    EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.code << " " << c.shown;
    EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.code << " " << c.shown;
    EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.code << " " << c.shown;
    EXPECT_EQ(got.a, 1.0f);
  }
}

// The text drops the decimals while the shared field keeps them: 2.4e6 shows 2M and leaves 2.4.
// Exactly 1e6 still counts in thousands, hence 1000K.
TEST_F(FloatingTextTest, NumberIsShortenedAndTheSharedValueDivided) {
  const struct {
    float value;
    const char* text;
    float left;
  } cases[] = {
      {999.4f, "999", 999.4f}, {1000, "1K", 1}, {1e6f, "1000K", 1000}, {2.4e6f, "2M", 2.4f}, {2e15f, "2 Qa", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextOf(Create(c.value, 1)), c.text) << c.value;
    EXPECT_FLOAT_EQ(S().FloatingDMG.DMGDeal, c.left) << c.value;
  }
}

TEST_F(FloatingTextTest, PlacedOnTheDamageLayerAndGoneAfterItsClip) {
  const struct { float x, y, rotation; } cases[] = {{-700, -450, 7}, {700, 150, -7}, {0, 0, 0}};
  for (const auto& c : cases) {
    Draws({c.x, c.y});
    Object& text = Create(5, 1)->GetObject();
    EXPECT_EQ(text.position.x, c.x);
    EXPECT_EQ(text.position.y, c.y);
    EXPECT_EQ(text.rotation, c.rotation);
    EXPECT_EQ(text.Parent(), W().FindWithTag(tags::HitDMG));
  }
  EXPECT_EQ(session_.recordedLog.Take().size(), 3u) << "one CreateFloatingText line each";
  // The clip lasts sixty frames: the texts are still there after 59 and gone after one more.
  Frames(59);
  EXPECT_EQ(FloatingTexts().size(), 3u);
  Frames(1);
  EXPECT_TRUE(FloatingTexts().empty());
}

// Built without the fixture, so the world holds no template to copy. The creation line is logged
// even though no object comes of it.
TEST(FloatingTextWithoutTemplate, LogsUnloadedAndCreatesNothing) {
  RecordingLog log;
  Services services;
  services.log = &log;
  World world(services);
  GameState state;
  world.SetState(&state);
  FloatingDMGSpawner::Initialize(state, world);
  FloatingDMGSpawner::CreateFloatingText(state, world, 5, nullptr, 0);
  std::vector<std::string> lines;
  for (const auto& e : log.Take()) lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Unloaded", "CreateFloatingText"}));
  EXPECT_TRUE(world.Objects().empty());
}

TEST_F(DamageTest, BonusHitRepeatsTheLastTapTwentyTimes) {
  const struct {
    float lastTap, hitPoints;
    bool lands;
    float bonus, left;
  } cases[] = {{10, 1000, true, 200, 800}, {0, 1000, true, 0, 1000}, {10, 0, false, 0, 0}};
  for (const auto& c : cases) {
    // Each click uses up the target, so every case after the first needs a new one.
    if (W().CountWithTag(tags::BonusPref) == 0) testing_support::ParkBonusTarget(session_);
    if (!Standing(tags::MiningObject)) PlaceBlock({0.9f, 1});
    S().DMG.DMGBShow = c.lastTap;
    // The -1 here and the 7 below are marks that a hit which lands overwrites; after a miss both
    // must still stand.
    S().BonusDMG.BonussDMG = -1;
    S().HPBarShow.HP = c.hitPoints;
    S().Spawner.RandomTimer = 7;
    const size_t texts = FloatingTexts().size();
    Sounds();
    Handler([&] { Find<BonusDMG>().OnClick(); });
    EXPECT_EQ(S().HPBarShow.HP, c.left);
    if (c.lands) {
      EXPECT_EQ(S().BonusDMG.BonussDMG, c.bonus);
      ASSERT_EQ(FloatingTexts().size(), texts + 1);
      EXPECT_EQ(TextOf(FloatingTexts().back()), std::to_string(static_cast<int>(c.bonus)));
      EXPECT_EQ(TextColor(FloatingTexts().back()), (Color{1, 1, 0.2f, 1}));
      EXPECT_EQ(Sounds(), std::vector<std::string>{"bonus_hit"});
      EXPECT_EQ(S().Spawner.RandomTimer, 0.0f);
    } else {
      EXPECT_EQ(S().BonusDMG.BonussDMG, -1.0f);
      EXPECT_EQ(FloatingTexts().size(), texts);
      EXPECT_TRUE(Sounds().empty());
      EXPECT_EQ(S().Spawner.RandomTimer, 7.0f);
    }
    Frames(1);
    EXPECT_EQ(W().CountWithTag(tags::BonusPref), 0) << "the target goes in every case";
  }
}

// Shortening starts above 1000, so 1000 itself stays whole, unlike in the floating numbers. The
// label rounds, so 999.6 reads 1000 while HPD keeps 999.6.
TEST_F(DamageTest, HitPointLabelClampsAndShortens) {
  const struct {
    float hitPoints;
    const char* label;
    float shown;
  } cases[] = {{0, "0", 0},
               {999.6f, "1000", 999.6f},
               {1000, "1000", 1000},
               {1500, "1.50 K", 1.5f},
               {2.5e6f, "2.50 M", 2.5f},
               {2e15f, "2.00 Qa", 2},
               {-5, "0", 0}};
  for (const auto& c : cases) {
    S().HPBarShow.HP = c.hitPoints;
    Frames(1);
    EXPECT_EQ(Query("label HPBarShow.HPSDisplay"), c.label) << c.hitPoints;
    EXPECT_FLOAT_EQ(Find<HPBarShow>().HPD, c.shown) << c.hitPoints;
  }
  // The last case set -5, so the clamp changes the hit points themselves and not just their label.
  EXPECT_EQ(S().HPBarShow.HP, 0.0f);
}

}  // namespace
}  // namespace quarry
