// The background by the hour, the special code and its chest, the line, the
// rating window and the link buttons.
#include "extras/cosmetics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/addresses.h"
#include "state/save_script.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

using Lines = std::vector<std::string>;

class CosmeticsTest : public testing_support::GameFixture {
 protected:
  Lines LogTexts() {
    Lines out;
    for (const auto& e : session_.recordedLog.Take()) out.push_back(e.text);
    return out;
  }
  InputField& CodeField() { return *W().FindByName("CodeInput")->GetComponent<InputField>(); }
  // Types and confirms a code, as the script's text command does.
  void EnterCode(const std::string& code) {
    Run("text SpecialCode.mainInputField " + code);
    Frames(1);
  }
};

TEST_F(CosmeticsTest, TheBackgroundFollowsTheHour) {
  std::string expected[24];
  for (int h = 0; h < 24; ++h) expected[h] = h == 9 ? "bg_morning" : h >= 10 && h <= 17 ? "bg_day" : "bg_night";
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
  LogTexts();
  for (const char* wrong : {"tiber", "TIBER", " Tiber", "Tiber ", "Tibe", "Tiberius", ""}) {
    SCOPED_TRACE(std::string("'") + wrong + "'");
    CodeField().SetText(wrong);
    W().Dispatch([&] { CodeField().EndEdit(); });
    EXPECT_EQ(CodeField().GetText(), "Bad Code");
    EXPECT_EQ(Query("get SpecialCode.myText"), "Bad Code");
    EXPECT_EQ(LogTexts(), Lines{"Bad Code"});
    EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "false");
  }
  Frames(1);
  EXPECT_EQ(Query("sprite CodeSkin"), "chest_locked");

  EnterCode("Tiber");
  EXPECT_EQ(CodeField().GetText(), "Pass") << "the answer is not tested again";
  EXPECT_EQ(Query("get SpecialCode.myText"), "Pass");
  EXPECT_EQ(LogTexts(), Lines{"Right"});
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
  EXPECT_EQ(Query("sprite CodeSkin"), "code_skin");

  // Confirming "Pass" again, or a wrong code later, does not take it back.
  W().Dispatch([&] { CodeField().EndEdit(); });
  EXPECT_EQ(CodeField().GetText(), "Bad Code");
  EnterCode("nope");
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
}

TEST_F(CosmeticsTest, TypingTestsNothingUntilTheEditEnds) {
  LogTexts();
  for (const char* typed : {"T", "Ti", "Tib", "Tibe", "Tiber"}) CodeField().SetText(typed);
  EXPECT_TRUE(LogTexts().empty());
  W().Dispatch([&] { CodeField().EndEdit(); });
  EXPECT_EQ(LogTexts(), Lines{"Right"}) << "once";
}

TEST_F(CosmeticsTest, AnAcceptedCodeLastsThroughBothResetsButNotARestart) {
  Run("press OpenCode.Button");
  Frames(1);
  EnterCode("Tiber");
  Run("press Settings.Toggle\nframes 1\npress ResetGame.Button\nframes 1\npress ResetGame.YesButton\nframes 1");
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
  W().Dispatch([&] { SaveScript::Reset(S(), W()); });
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "true");
  Run("restart\nload Game\nframes 1");
  EXPECT_EQ(Query("get SpecialCode.CodeAccepted"), "false");
}

TEST_F(CosmeticsTest, TheLineJoinsThePickaxeAndTheBlocksPlaceAndFollowsThemEveryFrame) {
  Object* line = W().FindByName("PickaxeLine");
  ASSERT_NE(line, nullptr);
  const LineRenderer* l = line->GetComponent<LineRenderer>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->startWidth, 0.05f);
  EXPECT_EQ(l->endWidth, 0.05f);
  EXPECT_EQ(l->positions.size(), 2u);
  EXPECT_EQ(l->sortingOrder, 5);
  EXPECT_EQ(l->sortingLayerName, "Line");
  EXPECT_EQ(l->material, "rope");
  Object* pickaxe = W().FindByName("Pickaxe");
  Object* place = W().FindByName("Respawn");
  EXPECT_EQ(Query("get Lines.gameObject1"), "Pickaxe");
  EXPECT_EQ(Query("get Lines.gameObject2"), "Respawn");
  for (float x : {0.0f, 123.5f, -300.0f}) {
    pickaxe->position.x = x;
    place->position.y = x / 2;
    Frames(1);
    const Vec3 a = pickaxe->WorldPosition(), b = place->WorldPosition();
    EXPECT_EQ(l->positions[0].x, a.x);
    EXPECT_EQ(l->positions[0].y, a.y);
    EXPECT_EQ(l->positions[1].x, b.x);
    EXPECT_EQ(l->positions[1].y, b.y);
  }
}

TEST_F(CosmeticsTest, TheRatingWindowComesPastFiveMinutesAndAgainFiveMinutesAfterEachDismissal) {
  EXPECT_EQ(Query("active RateApp.window"), "false");
  EXPECT_EQ(Query("get RateApp.reopen"), "0.0166666675") << "from 0 as the scene began";
  Run("set RateApp.reopen 0");
  Frames(300, 1.0f);
  EXPECT_EQ(Query("active RateApp.window"), "false") << "300 seconds is not more than 300";
  Frames(1, 0.5f);
  EXPECT_EQ(Query("active RateApp.window"), "true");

  // Rating opens the store page and leaves the window as it is.
  Press("RateApp.Sure");
  EXPECT_EQ(session_.recordedUrls.Take(), Lines{std::string(StorePageAddress())});
  EXPECT_EQ(Query("active RateApp.window"), "true");
  EXPECT_GT(std::stof(Query("get RateApp.reopen")), 300.0f) << "and the clock not set back";

  Press("RateApp.Exit");
  EXPECT_EQ(Query("active RateApp.window"), "false");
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
  Frames(1);
  EXPECT_EQ(Query("active RateApp.window"), "true") << "more than five minutes have passed";
  Run("setting rate-prompt off");
  Frames(1);
  EXPECT_EQ(Query("active RateApp.window"), "false");
  Press("Settings.Toggle");
  Press("Settings.RatePrompt");
  EXPECT_EQ(Query("setting rate-prompt"), "on") << "the panel's switch";
  EXPECT_EQ(Query("active RateApp.window"), "true");
}

TEST_F(CosmeticsTest, TheMenusLinksOpenTheirOwnAddresses) {
  Run("load Menu\nframes 1");
  Press("OpenURL.ClickTheButton");
  Press("PrivacyButton.ClickTheButton");
  EXPECT_EQ(Query("urls"), std::string(WebsiteAddress()) + "\n" + std::string(PrivacyAddress()) + "\n.");
  EXPECT_EQ(Query("urls"), ".");
}

}  // namespace
}  // namespace quarry
