// Whether a picture differs from the one shown last: a fingerprint of
// everything a front end draws from the list, so that an unchanged frame can
// be neither drawn nor presented.
#pragma once

#include <cstdint>

#include "view/picture.h"

namespace quarry::view {

// Covers the output size, every item's kind, place, turn, colour, sprite and
// pieces, and every label's text and look (the text by its content, so a new
// label where a freed one was still counts as a change).
uint64_t Fingerprint(const Picture& picture);

// Remembers the last picture shown.
class ChangeWatch {
 public:
  // True when the picture differs from the last one passed here, or when
  // Invalidate was called since (the window lost its contents, a new world).
  bool Changed(const Picture& picture) {
    const uint64_t f = Fingerprint(picture);
    const bool changed = invalid_ || f != last_;
    last_ = f;
    invalid_ = false;
    return changed;
  }
  void Invalidate() { invalid_ = true; }

 private:
  uint64_t last_ = 0;
  bool invalid_ = true;
};

}  // namespace quarry::view
