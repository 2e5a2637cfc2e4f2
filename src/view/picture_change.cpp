// The picture's fingerprint: every drawn field mixed into 64 bits.
#include "view/picture_change.h"

#include <cstring>
#include <string_view>

namespace quarry::view {

namespace {

// FNV-1a over 64-bit words, with a final avalanche; plenty for telling two
// consecutive frames apart.
class Hasher {
 public:
  // Order counts, since each word is mixed into the result of those before it. The multiplier is
  // odd, so for a given word the step is reversible: two states that differ stay different while
  // the same words follow.
  void Add(uint64_t v) { h_ = (h_ ^ v) * 0x100000001B3ull; }
  void Add(float v) {
    // +0 and -0 draw the same.
    uint32_t bits = 0;
    // For either zero the copy is skipped and bits stays 0; other values are told apart by their
    // exact bits.
    if (v != 0.0f) std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<uint64_t>(bits));
  }
  void Add(Rgba8 c) { Add(uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24); }
  void Add(Rect r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
  void Add(Point p) { Add(p.x), Add(p.y); }
  // The length goes in first because the tail is padded with zero bytes: without it, "a" and "a"
  // followed by a NUL would mix the same word.
  void Add(std::string_view s) {
    Add(static_cast<uint64_t>(s.size()));
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, s.data() + i, 8);
      Add(word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, s.data() + i, s.size() - i);
    Add(tail);
  }
  // Multiplying carries differences only towards the higher bits, so the shifts fold the high half
  // back into the low one.
  uint64_t Get() const {
    uint64_t x = h_;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return x;
  }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

// Only the fields its kind uses are mixed in. The item must come from this picture, because
// firstPiece indexes its piece list; firstPiece itself is left out, so pieces that merely move
// within the list change nothing.
uint64_t ItemFingerprint(const Picture& picture, const Item& item) {
  Hasher h;
  h.Add(static_cast<uint64_t>(item.kind));
  h.Add(item.color);
  h.Add(item.angle);
  switch (item.kind) {
    case ItemKind::Fill:
      h.Add(item.box);
      break;
    case ItemKind::Quad:
      for (const Point& p : item.corners) h.Add(p);
      break;
    case ItemKind::Sprite:
      // The sprite counts by its address, so fingerprints are for comparing within one run, not
      // for storing.
      h.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item.sprite)));
      h.Add(static_cast<uint64_t>(item.glow) << 8 | item.glowAlpha);
      // The outline is filled when the sprite has no picture.
      for (const Point& p : item.corners) h.Add(p);
      for (uint32_t i = 0; i < item.pieceCount; ++i) {
        const Piece& p = picture.Pieces()[item.firstPiece + i];
        // Narrowing to 16 bits keeps a negative value out of its neighbours' bits: an sx of -1
        // becomes 0xFFFF instead of setting all 64.
        h.Add(static_cast<uint64_t>(static_cast<uint16_t>(p.sx)) |
              static_cast<uint64_t>(static_cast<uint16_t>(p.sy)) << 16 |
              static_cast<uint64_t>(static_cast<uint16_t>(p.sw)) << 32 |
              static_cast<uint64_t>(static_cast<uint16_t>(p.sh)) << 48);
        h.Add(p.dst);
        h.Add(p.pivot);
      }
      break;
    case ItemKind::Label: {
      const Text& text = *item.text;
      h.Add(text.GetText());
      h.Add(static_cast<uint64_t>(text.bold) | static_cast<uint64_t>(text.align) << 8 |
            static_cast<uint64_t>(item.paragraph) << 16 | static_cast<uint64_t>(item.visible) << 17 |
            static_cast<uint64_t>(item.shadow) << 18 | static_cast<uint64_t>(item.outline) << 19 |
            static_cast<uint64_t>(item.caret) << 20 | static_cast<uint64_t>(item.shadowAlpha) << 24);
      h.Add(static_cast<uint64_t>(static_cast<uint32_t>(item.pixelSize)) << 32 | static_cast<uint32_t>(item.wrapWidth));
      h.Add(static_cast<uint64_t>(static_cast<uint32_t>(item.boxHeight)));
      h.Add(item.centre);
      h.Add(item.boxWidth);
      h.Add(item.plain);
      h.Add(item.outlineColor);
      break;
    }
  }
  return h.Get();
}

uint64_t Fingerprint(const Picture& picture) {
  Hasher h;
  const Screen& box = picture.Layout();
  h.Add(static_cast<uint64_t>(box.outW) << 32 | static_cast<uint32_t>(box.outH));
  h.Add(picture.WorldId());
  // Items are mixed in list order, so two overlapping items that swap places change the result.
  for (const Item& item : picture.Items()) h.Add(ItemFingerprint(picture, item));
  return h.Get();
}

}  // namespace quarry::view
