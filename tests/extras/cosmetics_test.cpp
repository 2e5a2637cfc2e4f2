// The background by the hour, the special code and its chest, the line, the
// rating window and the link buttons.
#include "extras/cosmetics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extras/addresses.h"
#include "state/save_script.h"
#include "support/game_fixture.h"
#include "view/picture.h"

namespace quarry {
namespace {

using Lines = std::vector<std::string>;

// These tests drive the game through script commands, presses and timed frames, then read the
// outcome back with Query, the recorded log and the recorded links. The usual order is to change
// something, run a frame so the scene catches up, then look. Reading the log or the links also
// empties them, so an expectation covers just what happened since the previous read. The rope test
// goes further and builds the picture itself to examine what would be drawn.
class CosmeticsTest : public testing_support::GameFixture {
 protected:
  Lines LogTexts() {
    // Takes the entries out of the log, so a second call returns only newer lines. Tests also call
    // it just to discard what came before.
    Lines out;
    for (const auto& e : session_.recordedLog.Take()) out.push_back(e.text);
    return out;
  }
  // Dereferences both lookups unchecked, so the loaded scene must hold a CodeInput object with an
  // InputField.
  InputField& CodeField() { return *W().FindByName("CodeInput")->GetComponent<InputField>(); }
  // Types and confirms a code, as the script's text command does.
  void EnterCode(const std::string& code) {
    Run("text SpecialCode.mainInputField " + code);
    Frames(1);
  }
};

TEST_F(CosmeticsTest, TheBackgroundFollowsTheHour) {
  std::string expected[24];
  // Morning is the single hour 9, day runs from 10 to 17 inclusive, and the rest is night.
  for (int h = 0; h < 24; ++h) expected[h] = h == 9 ? "bg_morning" : h >= 10 && h <= 17 ? "bg_day" : "bg_night";
  // The order jumps about and crosses midnight, so the picture has to follow the hour set now, not
  // a steady advance. 8, 9, 10, 17 and 18 sit on both sides of each change.
  for (int h : {23, 0, 8, 9, 10, 17, 18, 12, 3, 21}) {
    Run("hour " + std::to_string(h));
    Frames(1);
    EXPECT_EQ(Query("sprite Background"), expected[h]) << "hour " << h;
    EXPECT_EQ(Query("get BackgroundTime.Time"), std::to_string(h));
  }
}

TEST_F(CosmeticsTest, OnlyTheExactCodeIsAcceptedAndTheAnswerStaysInTheField) {
  Run("press OpenCode.Button");
  Frames(1);
  // Drops the lines logged while opening the window, so the first wrong code is compared with its
  // own answer alone.
  LogTexts();
  for (const char* wrong : {"tiber", "TIBER", " Tiber", "Tiber ", "Tibe", "Tiberius", ""}) {
    SCOPED_TRACE(std::string("'") + wrong + "'");
    // Sets the text directly and ends the edit by hand, which runs the check without a frame. Each
    // pass overwrites the answer the previous one left in the field.
    CodeField().SetText(wrong);
    W().Dispatch([&] { CodeField().EndEdit(); });
    EXPECT_EQ(CodeField().GetText(), "Bad Code");
    EXPECT_EQ(Query("get SpecialCode.myText"), "Bad Code");
    EXPECT_EQ(LogTexts(), Lines{"Bad Code"});
    EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "false");
  }
  // The chest picture is read only after a frame has run.
  Frames(1);
  EXPECT_EQ(Query("sprite CodeSkin"), "chest_locked");

  EnterCode("Tiber");
  // The answer is written into the field that was just checked. Were it checked in turn, it would
  // count as a wrong code and the field would read Bad Code, as it does when the edit is ended
  // again below.
  EXPECT_EQ(CodeField().GetText(), "Pass") << "the answer is not tested again";
  EXPECT_EQ(Query("get SpecialCode.myText"), "Pass");
  EXPECT_EQ(LogTexts(), Lines{"Right"});
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
  EXPECT_EQ(Query("sprite CodeSkin"), "code_skin");

  // Confirming "Pass" again, or a wrong code later, does not take it back.
  W().Dispatch([&] { CodeField().EndEdit(); });
  // The field's answer changes, but CodeAccepted does not go back with it.
  EXPECT_EQ(CodeField().GetText(), "Bad Code");
  EnterCode("nope");
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
}

TEST_F(CosmeticsTest, TypingTestsNothingUntilTheEditEnds) {
  LogTexts();
  // The last text is the full correct code, so the empty log shows that even a match waits for the
  // end of the edit.
  for (const char* typed : {"T", "Ti", "Tib", "Tibe", "Tiber"}) CodeField().SetText(typed);
  EXPECT_TRUE(LogTexts().empty());
  W().Dispatch([&] { CodeField().EndEdit(); });
  EXPECT_EQ(LogTexts(), Lines{"Right"}) << "once";
}

TEST_F(CosmeticsTest, AnAcceptedCodeLastsThroughBothResetsButNotARestart) {
  Run("press OpenCode.Button");
  Frames(1);
  EnterCode("Tiber");
  // The first reset goes through the buttons, with a frame between presses; the second calls
  // SaveScript::Reset directly. Only the restart clears the flag.
  Run("press Settings.Toggle\nframes 1\npress ResetGame.Button\nframes 1\npress ResetGame.YesButton\nframes 1");
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
  W().Dispatch([&] { SaveScript::Reset(S(), W()); });
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
  Run("restart\nload Game\nframes 1");
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "false");
}

// The rope, as the picture shows it: a band from the pickaxe to the place
// where blocks stand, wide enough to see, drawn before (under) the pickaxe
// and the block, and following both every frame.
TEST_F(CosmeticsTest, TheRopeJoinsThePickaxeAndTheBlocksPlaceFromBehindAndFollowsThem) {
  Object* pickaxe = W().FindByName("Pickaxe");
  Object* place = W().FindByName("Respawn");
  ASSERT_NE(pickaxe, nullptr);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(Query("get Lines.gameObject1"), "Pickaxe");
  EXPECT_EQ(Query("get Lines.gameObject2"), "Respawn");
  // The block's sprite has to be in the picture for the drawing order to be compared.
  Frames(30);  // a block stands
  // Half a pixel of tolerance absorbs rounding between the scene and screen positions.
  const auto near = [](view::Point p, view::Point q) {
    return std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f;
  };
  const auto middle = [](view::Point p, view::Point q) { return view::Point{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
  for (float x : {0.0f, 123.5f, -300.0f}) {
    SCOPED_TRACE(x);
    // The two ends move along different axes, so a band that followed only one of them would miss
    // the other.
    pickaxe->position.x = x;
    place->position.y = x / 2;
    Frames(1);
    view::Picture picture;
    picture.Build(W(), 720, 1280, nullptr);
    const view::Screen& box = picture.Layout();
    const Vec3 a = pickaxe->WorldPosition(), b = place->WorldPosition();
    const view::Point from = box.ToScreen(a.x, a.y), to = box.ToScreen(b.x, b.y);
    const std::vector<view::Item>& items = picture.Items();
    // The item count stands for "not found", as no index can equal it.
    size_t rope = items.size(), pickaxeSprite = items.size(), blockSprite = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
      const view::Item& item = items[i];
      // Corners 0 and 3 are the band's pickaxe end and 1 and 2 its far end, so the middle of each
      // short side must fall on its object. Only the first match is kept.
      if (item.kind == view::ItemKind::Quad && rope == items.size() &&
          near(middle(item.corners[0], item.corners[3]), from) && near(middle(item.corners[1], item.corners[2]), to))
        rope = i;
      if (item.kind == view::ItemKind::Sprite && item.sprite->name.starts_with("pickaxe")) pickaxeSprite = i;
      if (item.kind == view::ItemKind::Sprite && item.sprite->name.starts_with("block_")) blockSprite = i;
    }
    ASSERT_LT(rope, items.size()) << "no band from the pickaxe to the block's place";
    const view::Item& band = items[rope];
    // The length of the short side at the pickaxe, in pixels of the 720 by 1280 picture.
    const float width = std::hypot(band.corners[0].x - band.corners[3].x, band.corners[0].y - band.corners[3].y);
    EXPECT_GE(width, 2.0f) << "too thin to see at this size";
    EXPECT_LT(width, 10.0f) << "a rope, not a beam";
    EXPECT_GT(band.color.a, 128) << "seen";
    EXPECT_LT(rope, pickaxeSprite) << "under the pickaxe";
    EXPECT_LT(rope, blockSprite) << "under the block";
    // Needed because a missing sprite would have the index items.size(), and the two order checks
    // above would then pass without it.
    EXPECT_LT(pickaxeSprite, items.size());
    EXPECT_LT(blockSprite, items.size());
  }
}

TEST_F(CosmeticsTest, TheRatingWindowComesPastFiveMinutesAndAgainFiveMinutesAfterEachDismissal) {
  EXPECT_EQ(Query("active RateApp.window"), "false");
  // One sixtieth of a second: the clock has counted a single frame.
  EXPECT_EQ(Query("get RateApp.reopen"), "0.0166666675") << "from 0 as the scene began";
  // Starting from exactly 0 makes the 300 one-second frames add up to exactly 300, which tests
  // that the limit itself is not enough.
  Run("set RateApp.reopen 0");
  Frames(300, 1.0f);
  EXPECT_EQ(Query("active RateApp.window"), "false") << "300 seconds is not more than 300";
  Frames(1, 0.5f);
  EXPECT_EQ(Query("active RateApp.window"), "true");

  // Rating opens the store page and leaves the window as it is.
  Press("RateApp.Sure");
  EXPECT_EQ(session_.recordedUrls.Take(), Lines{std::string(StorePageAddress())});
  EXPECT_EQ(Query("active RateApp.window"), "true");
  // Only dismissing restarts the wait, so after rating the clock still stands past the limit.
  EXPECT_GT(std::stof(Query("get RateApp.reopen")), 300.0f) << "and the clock not set back";

  Press("RateApp.Exit");
  EXPECT_EQ(Query("active RateApp.window"), "false");
  // 299 seconds after the dismissal is still short of the limit, and two more pass it.
  Frames(299, 1.0f);
  EXPECT_EQ(Query("active RateApp.window"), "false");
  Frames(2, 1.0f);
  EXPECT_EQ(Query("active RateApp.window"), "true");
}

// The player's "ask me to rate the game" off: an hour passes without the
// window, which also goes if it was showing; on again, the game's rule is
// back on the clock that kept running.
TEST_F(CosmeticsTest, WithRatePromptOffTheRatingWindowNeverShows) {
  Run("setting rate-prompt off");
  for (int minute = 0; minute < 60; ++minute) {
    Frames(60, 1.0f);
    ASSERT_EQ(Query("active RateApp.window"), "false") << "after " << minute + 1 << " minutes";
  }
  Run("setting rate-prompt on");
  // One frame is enough, because the hour spent with the prompt off was still counted.
  Frames(1);
  EXPECT_EQ(Query("active RateApp.window"), "true") << "more than five minutes have passed";
  Run("setting rate-prompt off");
  Frames(1);
  EXPECT_EQ(Query("active RateApp.window"), "false");
  Press("Settings.Toggle");
  // The same setting is now changed from the settings panel, and the window must return as it did
  // for the command.
  Press("Settings.RatePrompt");
  EXPECT_EQ(Query("setting rate-prompt"), "on") << "the panel's switch";
  EXPECT_EQ(Query("active RateApp.window"), "true");
}

TEST_F(CosmeticsTest, TheMenusLinksOpenTheirOwnAddresses) {
  Run("load Menu\nframes 1");
  Press("OpenURL.ClickTheButton");
  Press("PrivacyButton.ClickTheButton");
  // The list has one address per line and closes with a dot. Asking for it empties it, so the
  // second query gives the dot alone.
  EXPECT_EQ(Query("urls"), std::string(WebsiteAddress()) + "\n" + std::string(PrivacyAddress()) + "\n.");
  EXPECT_EQ(Query("urls"), ".");
}

}  // namespace
}  // namespace quarry
