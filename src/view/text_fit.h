// How a label's text is fitted into its box: a label keeps to its lines and
// shrinks down to a floor, then loses its end to an ellipsis; a paragraph
// wraps at its box's width and shrinks until its lines fit the box's height.
#pragma once

#include <string>
#include <string_view>

namespace quarry::view {

// The front end's font, in output pixels.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The width of one line of text.
  virtual float Width(std::string_view line, int pixelSize, bool bold) = 0;
  // From the top of one line to the top of the next.
  virtual float LineHeight(int pixelSize, bool bold) = 0;
};

inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The smallest size a label of this size shrinks to before it is clipped.
int FloorPixelSize(int pixelSize);

struct FittedText {
  std::string lines;  // what to draw, the lines separated by '\n'
  int pixelSize = 0;
  bool clipped = false;  // some of the text did not fit: a line ends in an ellipsis
};

// Fits text written at pixelSize into a box of boxWidth x boxHeight output
// pixels. Explicit line breaks in the text are kept; only a paragraph adds
// its own, at spaces.
void FitText(std::string_view text, int pixelSize, bool bold, bool paragraph, float boxWidth, float boxHeight,
             TextMeasure& measure, FittedText& out);

}  // namespace quarry::view
