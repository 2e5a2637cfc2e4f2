// Fitting a label's text into its box: shrinking, wrapping paragraphs at
// spaces, and cutting what still does not fit at a character before an
// ellipsis.
#include "view/text_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarry::view {

namespace {

// A label may shrink to half its size, but not below what still reads.
constexpr float kFloorShare = 0.5f;
constexpr int kFloorPixels = 9;

bool StartsCodePoint(std::string_view s, size_t i) {
  return i == 0 || i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

template <class F>
void ForEachLine(std::string_view text, F&& f) {
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

class Fitter {
 public:
  Fitter(TextMeasure& measure, bool bold, float boxWidth, float boxHeight)
      : measure_(measure), bold_(bold), boxWidth_(boxWidth), boxHeight_(boxHeight) {}

  float BoxWidth() const { return boxWidth_; }
  float Width(std::string_view s, int px) { return s.empty() ? 0.0f : measure_.Width(s, px, bold_); }
  bool FitsWidth(std::string_view s, int px) { return Width(s, px) <= boxWidth_; }
  bool FitsLines(size_t count, int px) {
    return count <= 1 || static_cast<float>(count) * measure_.LineHeight(px, bold_) <= boxHeight_;
  }

  // The widest of the text's own lines.
  float Widest(std::string_view text, int px) {
    float w = 0;
    ForEachLine(text, [&](std::string_view line) { w = std::max(w, Width(line, px)); });
    return w;
  }

  // As much of the line as fits before an ellipsis, the ellipsis after it.
  void AppendEllipsized(std::string_view line, int px, std::string& out) {
    starts_.clear();
    for (size_t i = 0; i <= line.size(); ++i)
      if (StartsCodePoint(line, i)) starts_.push_back(i);
    // The longest prefix, in whole characters, that fits with the ellipsis.
    size_t lo = 0, hi = starts_.size() - 1;
    while (lo < hi) {
      const size_t mid = (lo + hi + 1) / 2;
      probe_.assign(TrimRight(line.substr(0, starts_[mid])));
      probe_.append(kEllipsis);
      if (FitsWidth(probe_, px))
        lo = mid;
      else
        hi = mid - 1;
    }
    out.append(TrimRight(line.substr(0, starts_[lo])));
    out.append(kEllipsis);
  }

  // The line as it is when it fits, else cut; true when cut.
  bool AppendFitted(std::string_view line, int px, std::string& out) {
    if (FitsWidth(line, px)) {
      out.append(line);
      return false;
    }
    AppendEllipsized(line, px, out);
    return true;
  }

  // Breaks the text into lines at spaces where a line would grow wider
  // than the box, and at its own line breaks. A word wider than the box
  // stands alone on its line; tooWide says so.
  void Wrap(std::string_view text, int px, std::vector<std::string_view>& lines, bool& tooWide) {
    lines.clear();
    tooWide = false;
    ForEachLine(text, [&](std::string_view segment) {
      size_t lineStart = 0, lastEnd = std::string_view::npos, at = 0;
      while (true) {
        const size_t wordStart = segment.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos) break;
        size_t wordEnd = segment.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = segment.size();
        const bool first = lastEnd == std::string_view::npos;
        if (first || FitsWidth(segment.substr(lineStart, wordEnd - lineStart), px)) {
          if (first && !FitsWidth(segment.substr(lineStart, wordEnd - lineStart), px)) tooWide = true;
          lastEnd = wordEnd;
          at = wordEnd;
          continue;
        }
        lines.push_back(segment.substr(lineStart, lastEnd - lineStart));
        lineStart = wordStart;
        lastEnd = std::string_view::npos;
        at = wordStart;
      }
      // The last line keeps its trailing spaces when they fit.
      std::string_view last = segment.substr(lineStart);
      if (lastEnd != std::string_view::npos && !FitsWidth(last, px))
        last = segment.substr(lineStart, lastEnd - lineStart);
      lines.push_back(last);
    });
  }

 private:
  TextMeasure& measure_;
  bool bold_;
  float boxWidth_, boxHeight_;
  std::vector<size_t> starts_;
  std::string probe_;
};

// A label on its own lines: the largest size from its own down to the floor
// at which every line fits the box's width (and, with several lines, all of
// them its height); lines still too wide are cut.
void FitLines(std::string_view text, int pixelSize, Fitter& fit, FittedText& out) {
  const size_t count = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const int floor = FloorPixelSize(pixelSize);
  auto fitsAt = [&](int px) { return fit.Widest(text, px) <= fit.BoxWidth() && fit.FitsLines(count, px); };
  int size = pixelSize;
  if (!fitsAt(size)) {
    // Text narrows about in proportion to its size: start from that guess,
    // then step to the largest size that fits.
    const float widest = fit.Widest(text, size);
    const float share = widest > 0 ? fit.BoxWidth() / widest : 0.0f;
    int guess = static_cast<int>(static_cast<float>(size) * share);
    guess = std::clamp(guess, floor, std::max(floor, size - 1));
    while (guess > floor && !fitsAt(guess)) --guess;
    while (guess + 1 < size && fitsAt(guess + 1)) ++guess;
    size = guess;
  }
  out.pixelSize = size;
  bool first = true;
  ForEachLine(text, [&](std::string_view line) {
    if (!first) out.lines.push_back('\n');
    first = false;
    if (fit.AppendFitted(line, size, out.lines)) out.clipped = true;
  });
}

// A paragraph: wrapped at the box's width, a little smaller each time until
// its lines fit the box's height or it reaches the floor. There, the lines
// that do not fit are left out and the last one shown ends in an ellipsis.
void FitParagraph(std::string_view text, int pixelSize, Fitter& fit, FittedText& out) {
  const int floor = FloorPixelSize(pixelSize);
  std::vector<std::string_view> lines;
  bool tooWide = false;
  int size = pixelSize;
  while (true) {
    fit.Wrap(text, size, lines, tooWide);
    if ((!tooWide && fit.FitsLines(lines.size(), size)) || size <= floor) break;
    size = std::max(floor, size - std::max(1, size / 12));
  }
  out.pixelSize = size;
  size_t shown = lines.size();
  while (shown > 1 && !fit.FitsLines(shown, size)) --shown;
  for (size_t i = 0; i < shown; ++i) {
    if (i > 0) out.lines.push_back('\n');
    if (i + 1 == shown && shown < lines.size()) {
      fit.AppendEllipsized(lines[i], size, out.lines);
      out.clipped = true;
    } else if (fit.AppendFitted(lines[i], size, out.lines)) {
      out.clipped = true;
    }
  }
}

}  // namespace

int FloorPixelSize(int pixelSize) {
  const int share = static_cast<int>(std::lround(static_cast<float>(pixelSize) * kFloorShare));
  return std::min(pixelSize, std::max(kFloorPixels, share));
}

void FitText(std::string_view text, int pixelSize, bool bold, bool paragraph, float boxWidth, float boxHeight,
             TextMeasure& measure, FittedText& out) {
  out.lines.clear();
  out.clipped = false;
  out.pixelSize = pixelSize;
  if (text.empty() || pixelSize <= 0) return;
  Fitter fit(measure, bold, boxWidth, boxHeight);
  if (paragraph)
    FitParagraph(text, pixelSize, fit, out);
  else
    FitLines(text, pixelSize, fit, out);
}

}  // namespace quarry::view
