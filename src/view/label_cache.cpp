// The label caches' rule for keeping a label's picture.
#include "view/label_cache.h"

namespace quarry::view {

bool LabelEntry::NeedsPicture(const Item& label, uint64_t frame) {
  const Text& t = *label.text;
  usedFrame = frame;
  const LabelLook now = LabelLookOf(label);
  if (revision == t.Revision() && look == now) return false;
  revision = t.Revision();
  if (text == t.GetText() && look == now) return false;
  text.assign(t.GetText());
  look = now;
  return true;
}

}  // namespace quarry::view
