// Whether a picture differs from another: fingerprints of everything a front
// end draws from the list, item by item and of the whole.
#pragma once

#include <cstdint>

#include "view/picture.h"

namespace quarry::view {

// One item: its kind, place, turn, colour, sprite and pieces, and a label's
// text (by its content, so that a new label where a freed one was still
// counts as a change) and look.
uint64_t ItemFingerprint(const Picture& picture, const Item& item);
// The whole picture: the output's size, the world shown and every item.
uint64_t Fingerprint(const Picture& picture);

}  // namespace quarry::view
