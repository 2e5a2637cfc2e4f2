// Music and sound: one music object for the whole run, its pause and resume,
// the two switches on both screens, their pictures and their save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace quarry {
namespace {

using Lines = std::vector<std::string>;

// The tests load scenes, press the two switches and compare the recorded sound events, the button
// pictures and the stored values. Sounds and Started empty the records they read, so the calls
// must come in step with the actions they judge. Nothing is loaded beforehand: a test that needs
// stored preferences writes them before its first load of the game.
class MusicTest : public testing_support::GameFixture {
 protected:
  // Each test says where it starts.
  void SetUp() override {}

  Lines Sounds() { return session_.recordedSounds.Take(); }
  // Empties the whole log, not only the lines it counts.
  long Started() {
    const auto entries = session_.recordedLog.Take();
    return std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.text == "started"; });
  }
  // Reads the enabled flag of the audio source on the object tagged Finish; the object and its
  // source must exist.
  bool TapSoundsOn() { return W().FindWithTag(tags::Finish)->GetComponent<AudioSource>()->enabled; }
};

TEST_F(MusicTest, TheFirstMusicObjectPlaysOnAcrossMenuAndGameAndItsCopiesNeverSound) {
  Run("load Game\nframes 1");
  Object* first = W().FindWithTag(tags::Music);
  ASSERT_NE(first, nullptr);
  // The handle is kept to compare identity later: a count of one alone would not show whether the
  // first object or a copy survived.
  const Handle music = first->GetHandle();
  EXPECT_EQ(Sounds(), Lines{"music started"});
  EXPECT_EQ(Started(), 1);

  Run("load Menu\nframes 1");
  ASSERT_EQ(W().CountWithTag(tags::Music), 1) << "kept in the menu";
  // Loading the game twice more gives copies two further chances to appear, and the frame after
  // each load lets the scene settle before the count.
  Run("load Game\nframes 1\nload Menu\nframes 1\nload Game\nframes 1");
  EXPECT_EQ(W().CountWithTag(tags::Music), 1);
  EXPECT_EQ(W().FindWithTag(tags::Music)->GetHandle(), music) << "the first one stays";
  EXPECT_TRUE(Sounds().empty()) << "neither restarted nor joined by a copy";
  EXPECT_EQ(Started(), 0);
  ASSERT_EQ(session_.recordedSounds.Tracks().size(), 1u);
  EXPECT_TRUE(session_.recordedSounds.Tracks()[0].playing);
}

TEST_F(MusicTest, StoredOffTheMusicStartsAndPausesInTheFirstFrameThenResumesWhereItWas) {
  Run("pref Wiped int 1\npref Music float 0\nload Game\nframes 1");
  // The order matters: the track is started first and then paused, so the later press has
  // something to resume instead of starting anew.
  EXPECT_EQ(Sounds(), (Lines{"music started", "music paused"}));
  EXPECT_EQ(Query("sprite MusicButton"), "switch_off");
  EXPECT_EQ(Query("get AudioScript.Status"), "0");
  Press("AudioScriptButton.MusicButtonClick");
  EXPECT_EQ(Sounds(), Lines{"music resumed"}) << "resumed, not started again";
  EXPECT_EQ(Query("sprite MusicButton"), "switch_on");
  EXPECT_EQ(Query("get AudioScript.Status"), "1");
  // Thirty more frames with the switch on must add nothing, so the sound is told only when the
  // state changes.
  Frames(30);
  EXPECT_TRUE(Sounds().empty()) << "a line per change, not per frame";
}

TEST_F(MusicTest, AStoredHalfPlaysWhileItsButtonShowsOffAndTheNextPressTurnsItOff) {
  // 0.5 is neither of the values the switches store. Sound treats it as on, while the pictures
  // show off.
  Run("pref Wiped int 1\npref Music float 0.5\npref Sound float 0.5\nload Game\nframes 1");
  EXPECT_EQ(Sounds(), Lines{"music started"});
  EXPECT_TRUE(TapSoundsOn());
  EXPECT_EQ(Query("sprite AudioScriptButton.MusicButton"), "switch_off");
  EXPECT_EQ(Query("sprite AudioScriptButton.SoundButton"), "switch_off");
  Press("AudioScriptButton.MusicButtonClick");
  Press("AudioScriptButton.SoundButtonClick");
  // The press goes from 0.5 to 0, not to 1, so it follows what is heard and not what the button
  // shows.
  EXPECT_EQ(Query("get AudioScriptButton.Music"), "0");
  EXPECT_EQ(Query("get AudioScriptButton.Sound"), "0");
  EXPECT_EQ(Sounds(), Lines{"music paused"});
  EXPECT_FALSE(TapSoundsOn());
}

TEST_F(MusicTest, SwitchesFlippedOnEitherScreenAreKeptAcrossARestart) {
  Run("load Game\nframes 1");
  // Sound is switched off in the game and music in the menu, so the restart has to bring back one
  // change from each screen.
  Press("AudioScriptButton.SoundButtonClick");
  Run("load Menu\nframes 1");
  // Discards the start of the music, leaving only the effect of the press for the next check.
  Sounds();
  Press("AudioScriptButton.MusicButtonClick");
  EXPECT_EQ(Sounds(), Lines{"music paused"}) << "the menu's switch is the same";
  Run("load Game\nframes 1");
  EXPECT_EQ(Query("get AudioScriptButton.Music"), "0") << "the save loads what the menu stored";

  Run("restart\nframes 1");
  EXPECT_EQ(Query("scene"), "Menu");
  EXPECT_EQ(Query("sprite MusicButton"), "switch_off") << "the menu shows the stored switches before any game";
  EXPECT_EQ(Query("sprite SoundButton"), "switch_off");
  Run("load Game\nframes 1");
  EXPECT_EQ(Query("get AudioScriptButton.Music"), "0");
  EXPECT_EQ(Query("get AudioScriptButton.Sound"), "0");
  // Moving between scenes does not stop the music, so the stop belongs to the restart. The new run
  // then starts the track and pauses it at once, because the stored switch is off.
  EXPECT_EQ(Sounds(), (Lines{"music stopped", "music started", "music paused"}));
}

TEST_F(MusicTest, AFreshStartHasBothSwitchesOnInTheMenuAndTheGame) {
  // The menu is checked before any game has been loaded, so its pictures rest on the defaults
  // alone.
  Frames(1);
  EXPECT_EQ(Query("sprite MusicButton"), "switch_on");
  EXPECT_EQ(Query("sprite SoundButton"), "switch_on");
  Run("load Game\nframes 1");
  EXPECT_EQ(Query("get AudioScriptButton.Music"), "1");
  EXPECT_EQ(Query("get AudioScriptButton.Sound"), "1");
  EXPECT_TRUE(TapSoundsOn());
}

}  // namespace
}  // namespace quarry
