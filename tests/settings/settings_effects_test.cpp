// What each setting does in a game: the notation on every label that shows
// a large number (the game's figures unchanged), reduce motion (the same
// game, the block kept still), the pulse on a level-up, and the volumes
// reaching the audio device.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "mining/mining_fixture.h"
#include "platform/widgets.h"

namespace quarry {
namespace {

using testing_support::MiningFixture;

class SettingsEffectsTest : public MiningFixture {};

TEST_F(SettingsEffectsTest, EveryLargeNumberReadsInTheNotationAndTheGamesFiguresStay) {
  Run("set MoneyScript.MoneyCount 48250\nset CounterR.WoodCount 14440\nset HPBarShow.HP 24220\n"
      "set PickaxeLvL.CostReal 155230\nset PickaxeLvL.LvL 12345678\nset AutoClicker.PerS 1500\n"
      "set RebuildNew.RebuildsTotal 12345\npress Open.OpenShop\npress Open.OpenRebuild");
  // Scientific keeps three significant digits, so 48250 reads 4.83e4. Engineering keeps three as
  // well but holds the exponent to a multiple of three: 155230 reads 155e3 and 12345678 reads
  // 12.3e6. At 1500 the two agree. The wood count is split over two labels in the game's form,
  // 14.44 and K; in the other notations the number carries its own exponent and the unit label
  // must be empty.
  const struct {
    const char* label;
    const char* game;
    const char* scientific;
    const char* engineering;
  } labels[] = {
      {"MoneyLabel", "48.25K", "4.83e4", "48.3e3"},
      {"WoodCount", "14.44", "1.44e4", "14.4e3"},
      {"WoodUnit", "K", "", ""},
      {"HitPoints", "24.22 K", "2.42e4", "24.2e3"},
      {"PickaxeLvL.CostDisplay", "155.23K", "1.55e5", "155e3"},
      {"PickaxeLvL.LvLDisplay", "Power: 12 M", "Power: 1.23e7", "Power: 12.3e6"},
      {"AutoClicker.PerSDisplay", "2 K/s", "1.50e3 /s", "1.50e3 /s"},
      {"RebuildBalance", "Points: 12.35 K", "Points: 1.23e4", "Points: 12.3e3"},
  };
  const char* figures = "get MoneyScript.MoneyDiv\nget CounterR.WoodCountDiv\nget PickaxeLvL.CostDiv\nget HPBarShow.HP";
  std::string gameFigures;
  // "game" has to come first: its pass fills gameFigures, which the two later passes are compared
  // with.
  for (const char* notation : {"game", "scientific", "engineering"}) {
    SCOPED_TRACE(notation);
    Run(std::string("setting notation ") + notation + "\nframes 1");
    for (const auto& l : labels) {
      // The first letter picks the column: g, s, or else engineering.
      const std::string expected = notation[0] == 'g' ? l.game : notation[0] == 's' ? l.scientific : l.engineering;
      EXPECT_EQ(Query(std::string("label ") + l.label), expected) << l.label;
    }
    if (gameFigures.empty()) gameFigures = Run(figures);
    EXPECT_EQ(Run(figures), gameFigures) << "the game keeps its own figures";
  }

  // A tap's floating number: 12345678 x 2 x 1.5 reads "37M" in the game's form.
  Draws({1.5f});
  // The loop left the notation at engineering, so the same 37037034 shows as 37.0e6, while the
  // field still holds it divided by a million.
  Press("DMG.ClickTheButton");
  ASSERT_EQ(FloatingTexts().size(), 1u);
  EXPECT_EQ(TextOf(FloatingTexts()[0]), "37.0e6");
  EXPECT_FLOAT_EQ(S().FloatingDMG.DMGDeal, 37.037034f) << "divided by the game's own rule";
}

// Two games from the same seed, tapped alike: with reduce motion the block
// does not turn and numbers rise steadily, and the game is the same.
TEST(ReduceMotion, TheSameGameWithTheBlockKeptStill) {
  struct Played {
    std::string figures;
    float turn;
    std::string clip;
    float nextDraw;
  };
  // Plays one whole game on a host of its own with seed 7, so the two runs share nothing and can
  // differ only through the setting.
  auto play = [](bool reduce) {
    testing_support::TestHost host(7);
    std::string out, error;
    EXPECT_TRUE(host.RunLines(std::string("setting reduce-motion ") + (reduce ? "on" : "off") +
                                  "\nload Game\nset Spawner.RandomTimer -1000000000\nframes 30\nset PickaxeLvL.LvL 3",
                              out, error))
        << error;
    const Object* block = host.GetGame().Standing();
    EXPECT_NE(block, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(host.RunLines("press DMG.ClickTheButton\nframes 5", out, error)) << error;
    Played p;
    // The pointer is compared before it is read, because the block may have been replaced during
    // the taps; the turn then counts as 0. Turn and clip are taken here, before the 60 further
    // frames below.
    p.turn = host.GetGame().Standing() == block ? block->rotation : 0.0f;
    for (Object* o : host.GetGame().GetWorld().Objects())
      if (const Animator* a = o->GetComponent<Animator>()) p.clip = a->clipName;
    out.clear();
    EXPECT_TRUE(
        host.RunLines("frames 60\nget HPBarShow.HP\nget DMG.DMGBShow\nget Spawner.KillCount\n"
                      "get CounterR.WoodCount\nget CounterR.BricksCount\nget CounterR.SteelCount",
                      out, error));
    p.figures = out;
    // One extra draw shows where the random sequence stands. Had either run drawn once more or
    // once less, this value would come from another place in the sequence.
    p.nextDraw = host.GetGame().GetWorld().Rand().Range(0.0f, 1.0f);
    return p;
  };
  const Played moving = play(false), still = play(true);
  EXPECT_EQ(still.figures, moving.figures);
  // Compared bit for bit, with no tolerance, since equal seeds and equal draws give the identical
  // float.
  EXPECT_EQ(std::memcmp(&still.nextDraw, &moving.nextDraw, sizeof(float)), 0) << "the same draws were made";
  EXPECT_NE(moving.turn, 0.0f) << "the shake turns the block";
  EXPECT_EQ(still.turn, 0.0f);
  EXPECT_EQ(moving.clip, kFloatAway);
  EXPECT_EQ(still.clip, kSteadyRise);
}

TEST_F(SettingsEffectsTest, ALevelUpPulsesOnlyWithVibrationOn) {
  // Takes the game up one level: ten kills bring the boss on the next frame, and zero hit points
  // defeat it on the frame after. The ASSERT inside returns from the lambda only, so the test
  // itself would go on.
  auto beatBoss = [&] {
    S().Spawner.KillCount = 10;
    Frames(1);
    ASSERT_NE(Standing(tags::Boss), nullptr);
    S().HPBarShow.HP = 0;
    Frames(1);
  };
  beatBoss();
  EXPECT_EQ(S().Spawner.LevelLvL, 2);
  EXPECT_EQ(Query("vibrations"), ".") << "off by default";
  Run("setting vibration on");
  beatBoss();
  EXPECT_EQ(S().Spawner.LevelLvL, 3);
  EXPECT_EQ(Query("vibrations"), "40\n.");
  Run("key down L\nframes 1\nkey up L\nframes 1");
  // Asking for the vibrations also empties the list, so this 40 is a new pulse and not the one
  // read above.
  EXPECT_EQ(Query("vibrations"), "40\n.") << "the developer key's ten levels are one level-up";
  Run("set Spawner.LevelLvL 1\nframes 3");
  EXPECT_EQ(Query("vibrations"), ".") << "a level going down is none";
}

TEST(Volumes, ReachTheAudioDeviceFromTheStartAndOnEveryChange) {
  // Declared before the host, so it is destroyed after it; the host is handed only a pointer.
  RecordingAudio device;
  auto settings = std::make_unique<MemoryPrefStore>();
  settings->SetInt("music-volume", 30);
  Host host;
  // The store must be filled and handed over before Start for the device to hear 30 at once. Sound
  // volume was never stored, so it starts at 100.
  host.UseSettingsStore(std::move(settings));
  FrontServices services;
  services.audio = &device;
  host.Start(services);
  EXPECT_EQ(device.MusicVolume(), 30);
  EXPECT_EQ(device.SoundVolume(), 100);
  std::string out, error;
  ASSERT_TRUE(host.RunLines("setting sound-volume 55\nsetting music-volume 0\nframes 1", out, error)) << error;
  EXPECT_EQ(device.MusicVolume(), 0);
  EXPECT_EQ(device.SoundVolume(), 55);
  ASSERT_TRUE(host.RunLines("restart", out, error)) << error;
  EXPECT_EQ(device.SoundVolume(), 55) << "the next game's device hears them too";
}

}  // namespace
}  // namespace quarry
