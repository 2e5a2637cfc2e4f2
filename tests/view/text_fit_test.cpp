// Fitting labels into their boxes, with a font whose characters are all
// 0.6 of the size wide: shrinking to the largest size that fits, the floor,
// the ellipsis, kept line breaks, and paragraphs wrapped at spaces.
#include "view/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace quarry::view {
namespace {

class EvenFont : public TextMeasure {
 public:
  float Width(std::string_view line, int pixelSize, bool bold) override {
    ++calls;
    // Characters, not bytes: continuation bytes of UTF-8 add nothing.
    const auto chars =
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<float>(chars) * static_cast<float>(pixelSize) * (bold ? 0.7f : 0.6f);
  }
  float LineHeight(int pixelSize, bool) override { return static_cast<float>(pixelSize) * 1.2f; }
  int calls = 0;
};

struct FitCase {
  const char* name;
  std::string_view text;
  int pixelSize;
  bool paragraph;
  float boxWidth, boxHeight;
  std::string_view lines;
  int drawnSize;
  bool clipped;
};
// A case reads as its name in test listings.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FitTable : public testing::TestWithParam<FitCase> {};

TEST_P(FitTable, DrawsTheLinesAtTheSizeThatFits) {
  const FitCase& c = GetParam();
  EvenFont font;
  FittedText out;
  FitText(c.text, c.pixelSize, false, c.paragraph, c.boxWidth, c.boxHeight, font, out);
  EXPECT_EQ(out.lines, c.lines);
  EXPECT_EQ(out.pixelSize, c.drawnSize);
  EXPECT_EQ(out.clipped, c.clipped);
  // Whatever happens, every line drawn fits the box.
  size_t start = 0;
  while (start <= out.lines.size()) {
    const size_t end = std::min(out.lines.find('\n', start), out.lines.size());
    EXPECT_LE(font.Width(std::string_view(out.lines).substr(start, end - start), out.pixelSize, false), c.boxWidth);
    start = end + 1;
  }
}

// At 20 pixels a character is 12 wide.
INSTANTIATE_TEST_SUITE_P(
    Labels, FitTable,
    testing::Values(
        FitCase{"FitsAsItIs", " Test ", 20, false, 200, 30, " Test ", 20, false},
        // 20 characters are 240 wide at 20: 13 is the largest size for 160.
        FitCase{"ShrinksToTheLargestSizeThatFits", "LvL : 2147483647 abc", 20, false, 160, 30, "LvL : 2147483647 abc",
                13, false},
        // At the floor (10) a character is 6 wide: 15 of them and the
        // ellipsis make 96 of the 100.
        FitCase{"BelowTheFloorItEndsInAnEllipsis", "340000000000000000000000000000000000000.00", 20, false, 100, 30,
                "340000000000000\xE2\x80\xA6", 10, true},
        FitCase{"ASentenceThatIsNoParagraphNeverWraps", "Start a new game now", 20, false, 62, 200,
                "Start a n\xE2\x80\xA6", 10, true},
        FitCase{"SpacesBeforeTheEllipsisGo", "abcdefg hijklmnop", 20, false, 54, 30, "abcdefg\xE2\x80\xA6", 10, true},
        FitCase{"CutsWholeCharacters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 10, false, 30, 30,
                "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6", 9, true},
        FitCase{"KeepsItsOwnLineBreaks", "Watch a video\n+0.3x damage", 10, false, 200, 40,
                "Watch a video\n+0.3x damage", 10, false},
        FitCase{"ItsOwnLinesShrinkTogether", "Watch a video\n+0.3x damage", 20, false, 130, 60,
                "Watch a video\n+0.3x damage", 16, false},
        FitCase{"AParagraphWrapsAtSpaces", "aaa bbb ccc ddd", 10, true, 45, 100, "aaa bbb\nccc ddd", 10, false},
        FitCase{"AParagraphBreaksAtARunOfSpaces", "Rebuilds points: 12         Next Rebuild + 3", 10, true, 120, 100,
                "Rebuilds points: 12\nNext Rebuild + 3", 10, false},
        FitCase{"AParagraphKeepsItsOwnBreaksToo", "one\ntwo three", 10, true, 200, 100, "one\ntwo three", 10, false},
        // At 20 and 19 a word stands on each of four lines, too many for 60;
        // at 18 two words share a line.
        FitCase{"AParagraphShrinksUntilItsLinesFitTheHeight", "aaaa bbbb cccc dddd", 20, true, 100, 60,
                "aaaa bbbb\ncccc dddd", 18, false},
        FitCase{"AtTheFloorTheLastLineShownEndsInAnEllipsis", "aaaa bbbb cccc dddd eeee ffff", 20, true, 62, 25,
                "aaaa bbbb\ncccc dddd\xE2\x80\xA6", 10, true},
        FitCase{"EmptyDrawsNothing", "", 20, false, 100, 30, "", 20, false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FitText, TheFloorIsHalfTheSizeButNoLessThanNinePixels) {
  EXPECT_EQ(FloorPixelSize(40), 20);
  EXPECT_EQ(FloorPixelSize(27), 14);
  EXPECT_EQ(FloorPixelSize(14), 9);
  EXPECT_EQ(FloorPixelSize(7), 7) << "a label drawn smaller than the floor keeps its size";
}

TEST(FitText, ALongTextIsMeasuredAFewTimesNotOnceASize) {
  EvenFont font;
  FittedText out;
  FitText("3400000000000000000000000.00Qa", 40, false, false, 600, 60, font, out);
  EXPECT_EQ(out.pixelSize, 33);
  EXPECT_FALSE(out.clipped);
  EXPECT_LE(font.calls, 8);
}

}  // namespace
}  // namespace quarry::view
