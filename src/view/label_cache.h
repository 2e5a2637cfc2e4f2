// What both front ends' label caches keep of a label besides its picture,
// and when that picture must be made again.
#pragma once

#include <cstdint>
#include <string>

#include "view/picture.h"
#include "view/text_fit.h"

namespace quarry::view {

// One label's entry, kept by its LabelKey; a front end adds its picture.
struct LabelEntry {
  uint32_t revision = ~0u;
  std::string text;
  LabelLook look;
  FittedText fitted;
  uint64_t usedFrame = 0;

  // Marks the entry drawn in frame. True when the label's text or look
  // differ from the ones its picture was made for; they are then kept, and
  // the picture is to be made again. A new revision with only a new colour
  // needs no new picture: colour is applied when drawn.
  bool NeedsPicture(const Item& label, uint64_t frame);
  // Fits the kept text into the kept look's box.
  void Fit(TextMeasure& measure) {
    FitText(text, look.pixelSize, look.bold, look.paragraph, static_cast<float>(look.boxWidth),
            static_cast<float>(look.boxHeight), measure, fitted);
  }
};

// Drops the entries drawn in neither this frame nor the last, each after
// release(entry) gave its picture back.
template <class Map, class Release>
void SweepLabels(Map& entries, uint64_t frame, Release release) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.usedFrame + 1 < frame) {
      release(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quarry::view
