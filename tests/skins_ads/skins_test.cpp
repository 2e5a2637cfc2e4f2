// The skin entries' thresholds and selection, the selected marker, the skin
// on the pickaxe and the press-and-hold details, from a new game.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "diagnostics/heap_count.h"
#include "skins_ads/pickaxe_skins.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

class SkinsTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Both pages at once, so that every entry takes its frames.
    Show("SkinsPage1");
    Show("SkinsPage2");
  }
  std::string Cost(int number) { return Query("label Pick" + std::to_string(number) + ".cost"); }
  std::string Marker(int number) { return Query("label Pick" + std::to_string(number) + ".selected"); }
  void PressEntry(int number) { Press("Pick" + std::to_string(number) + ".ClickTheButton"); }
  // The skins whose entries say "Selected".
  std::string Marked() {
    std::string marked;
    for (const SkinRow& row : SkinRows())
      if (Marker(row.number) == "Selected") marked += std::to_string(row.number) + " ";
    return marked;
  }
};

// Skin number and price of every entry, as the game's price list has them.
constexpr int kPrices[][2] = {
    {0, 0},     {1, 3},     {2, 6},     {3, 10},    {4, 13},    {5, 15},    {6, 18},    {7, 21},    {8, 24},
    {9, 28},    {10, 34},   {11, 40},   {13, 51},   {14, 53},   {15, 55},   {16, 60},   {17, 65},   {18, 122},
    {19, 150},  {20, 232},  {21, 320},  {22, 280},  {23, 340},  {24, 666},  {25, 845},  {26, 1001}, {27, 1225},
    {28, 1499}, {29, 1689}, {30, 1999}, {31, 2222}, {32, 2541}, {33, 2859}, {34, 2999}, {35, 3123}, {36, 6666}};

TEST_F(SkinsTest, EachEntryUnlocksAtExactlyItsPriceAndOnlyThenTakesAPress) {
  ASSERT_EQ(SkinRows().size(), std::size(kPrices));
  for (const auto& [number, price] : kPrices) {
    SCOPED_TRACE("skin " + std::to_string(number));
    S().PickaxeIMG.Sellected = -1;
    S().PickaxeIMG.AdPoints = price - 1;
    Frames(1);
    EXPECT_EQ(Cost(number), "Need " + std::to_string(price) + " Points");
    PressEntry(number);
    EXPECT_EQ(S().PickaxeIMG.Sellected, -1) << "a locked entry took the press";

    S().PickaxeIMG.AdPoints = price;
    Frames(1);
    EXPECT_EQ(Cost(number), "");
    PressEntry(number);
    EXPECT_EQ(S().PickaxeIMG.Sellected, number);
    EXPECT_EQ(S().PickaxeIMG.AdPoints, price) << "selecting spent ad points";
  }
}

TEST_F(SkinsTest, SkinTwentyTwoUnlocksBeforeTwentyOneAndOneEntryAtATimeIsMarked) {
  S().PickaxeIMG.AdPoints = 300;
  Frames(1);
  EXPECT_EQ(Cost(22), "");
  EXPECT_EQ(Cost(21), "Need 320 Points");
  EXPECT_EQ(Marked(), "0 ");
  PressEntry(22);
  EXPECT_EQ(Marked(), "22 ");
  PressEntry(21);
  EXPECT_EQ(Marked(), "22 ") << "the locked 21 took the selection";
  PressEntry(5);
  EXPECT_EQ(Marked(), "5 ");
}

TEST_F(SkinsTest, ThePickaxeShowsTheSelectedSkinAndTheDefaultForNumbersWithoutOne) {
  const std::pair<int, const char*> cases[] = {{17, "pickaxe_17"}, {36, "pickaxe_36"},    {1, "pickaxe_1"},
                                               {0, "pickaxe_0"},   {12, "pickaxe_0"},     {-1, "pickaxe_0"},
                                               {37, "pickaxe_0"},  {INT_MIN, "pickaxe_0"}};
  S().PickaxeIMG.AdPoints = 10000;
  for (auto [selection, sprite] : cases) {
    S().PickaxeIMG.Sellected = selection;
    Frames(1);
    EXPECT_EQ(Query("sprite PickaxeIMG"), sprite) << selection;
    const bool hasEntry = FindSkinRow(selection) != nullptr;
    EXPECT_EQ(Marked(), hasEntry ? std::to_string(selection) + " " : "") << selection;
  }
}

// An entry's lock state is taken in its own frame, so a press delivered
// before its first frame finds it locked whatever the ad points.
TEST_F(SkinsTest, APressBeforeTheEntrysFirstFrameDoesNothing) {
  // The pages were shown after the game's first frame and none has run since.
  S().PickaxeIMG.AdPoints = 100;
  Press("Pick1.ClickTheButton");
  EXPECT_EQ(S().PickaxeIMG.Sellected, 0);
  PressEntry(1);
  EXPECT_EQ(S().PickaxeIMG.Sellected, 1);
}

TEST_F(SkinsTest, HoldingAnEntryShowsItsNumberPriceAndWhetherItIsUnlocked) {
  S().PickaxeIMG.AdPoints = 64;
  Frames(1);
  EXPECT_EQ(Query("active SkinDetails17"), "false");
  Run("pointer down SkinEntry17");
  Frames(3, 0.25f);
  EXPECT_EQ(Query("active SkinDetails17"), "true");
  EXPECT_EQ(Query("label Pick17.details"),
            "Pickaxe 17\nPrice: 65 ad points\nLocked: watch bonus videos and beat bosses");
  S().PickaxeIMG.AdPoints = 65;
  Frames(1);
  EXPECT_EQ(Query("label Pick17.details"), "Pickaxe 17\nPrice: 65 ad points\nUnlocked: tap to use it");
  Run("pointer up SkinEntry17");
  Frames(9, 0.25f);
  EXPECT_EQ(Query("active SkinDetails17"), "false");
}

// With both pages open, a skin selected, a video ready and its bonus running,
// a frame touches the heap not at all. (No idle damage: its numbers are new
// objects.)
TEST_F(SkinsTest, ASteadyFrameWithThePagesOpenAllocatesNothing) {
  S().AutoClicker.PerS = 0;
  S().PickaxeIMG.AdPoints = 70;
  PressEntry(17);
  Run("ad ready");
  Frames(1);
  Press("AdRewarded2xDMG.ShowAd");
  Run("ad finished");
  Frames(120);
  ASSERT_GT(S().DMG.timer, 0.0f);
  for (int i = 0; i < 300; ++i) {
    const long long before = HeapAllocations();
    session_.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(HeapAllocations() - before, 0) << "frame " << i;
  }
}

}  // namespace
}  // namespace quarry
