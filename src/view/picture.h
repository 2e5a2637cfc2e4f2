// What a front end shows of a world, in output pixels: the logical canvas
// laid out on the output by its anchors (view/layout.h), its active tree
// walked into a list of fills, sprite pieces, labels and lines, and the hit
// boxes of what was drawn.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "media/art/sprites.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "view/layout.h"

namespace quarry::view {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

uint8_t ToByte(float v);

// A floating number at a fraction t (0 to 1) of its animation: how far it has
// climbed in logical pixels and how opaque it still is. It climbs fast at
// first, or, steady, at an even pace; it fades the same either way.
struct FloatAway {
  float rise, alpha;
};
FloatAway FloatAwayAt(float t, bool steady = false);

// A part of a painted sprite (in its own pixels) drawn into a box of the
// output, turned about pivot (measured from the box's top-left corner).
struct Piece {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Rect dst;
  Point pivot;
};

enum class ItemKind : uint8_t {
  Fill,    // box in color (the canvas's own colour, a panel's backdrop; each over the whole output)
  Quad,    // corners in color (a picture without a sprite, a line's segment)
  Sprite,  // pieces of sprite, tinted by color; again added on top at glowAlpha when hovered
  Label,   // text laid out by PlaceLabel once the front end knows its size
};

struct Item {
  ItemKind kind = ItemKind::Fill;
  Rgba8 color;
  // Degrees clockwise on screen; 0 when not turned.
  float angle = 0;
  Rect box;
  Point corners[4];  // Quad; for a Sprite, its outline, to fill if the picture cannot be made
  // Sprite.
  const art::SpriteInfo* sprite = nullptr;
  uint32_t firstPiece = 0, pieceCount = 0;
  bool glow = false;
  uint8_t glowAlpha = 0;
  // Label: the text's box is centred on centre, boxWidth wide. The text is
  // fitted (FitText) into wrapWidth x boxHeight whole pixels at pixelSize.
  const Text* text = nullptr;
  int pixelSize = 0, wrapWidth = 0, boxHeight = 0;
  bool paragraph = false;
  Point centre;
  float boxWidth = 0;
  Rgba8 plain;          // the text's own colour, opaque, for the caret
  bool visible = true;  // false when only the caret shows
  bool shadow = false;  // light text gets a soft shadow
  uint8_t shadowAlpha = 0;
  // Numbers that must read over any picture get a dark outline (of
  // OutlineWidth of the size drawn) instead of the shadow.
  bool outline = false;
  Rgba8 outlineColor;
  bool caret = false;
  // A floating number: once its picture's size is known it is moved, as
  // little as it takes, so that its box stays inside keepIn (the canvas).
  bool keepInside = false;
  Rect keepIn;
};

// What a label's picture depends on besides its text: a front end keeps a
// label's picture while its text and this stay the same.
struct LabelLook {
  int pixelSize = 0, boxWidth = 0, boxHeight = 0;
  bool bold = false, paragraph = false, outline = false;
  Align align = Align::Center;
  bool operator==(const LabelLook&) const = default;
};
inline LabelLook LabelLookOf(const Item& label) {
  return {label.pixelSize, label.wrapWidth, label.boxHeight,  label.text->bold,
          label.paragraph, label.outline,   label.text->align};
}

// A label's picture is kept by the world's id and the object's handle:
// handles start afresh in each world, and a new label may sit where a freed
// one was.
struct LabelKey {
  uint64_t world;
  Handle object;
  bool operator==(const LabelKey&) const = default;
};
struct LabelKeyHash {
  size_t operator()(const LabelKey& k) const {
    const uint64_t h = k.world * 0x9E3779B97F4A7C15ull ^ (uint64_t{k.object.generation} << 32 | k.object.index);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};
inline LabelKey LabelKeyOf(const Object& owner) { return {owner.GetWorld().Id(), owner.GetHandle()}; }

// Where a label goes once its picture's size is known.
struct LabelBoxes {
  Rect text;
  Point pivot;
  Rect shadow;
  Rgba8 shadowColor;
  // The outlined picture, outline pixels larger on every side, and its pivot.
  Rect outline;
  Point outlinePivot;
  Rect caret;
};
// tw, th: the size of the label's picture in output pixels; hasPicture false
// when there is none (empty text); outline: the width of its outline.
LabelBoxes PlaceLabel(const Item& label, float tw, float th, bool hasPicture, float outline = 0);
// How wide an outlined label's outline is, in pixels, at the size it is drawn.
int OutlineWidth(int pixelSize);

class Picture {
 public:
  Picture();

  // Walks the world's active tree for an output of outW x outH pixels, the
  // canvas kept clear of the insets. caretLabel: the label showing the
  // focused field's text while its caret blinks on, else nullptr.
  void Build(World& world, int outW, int outH, const Text* caretLabel, Insets insets = {});

  const Screen& Layout() const { return box_; }
  const std::vector<Item>& Items() const { return items_; }
  const std::vector<Piece>& Pieces() const { return pieces_; }
  uint64_t WorldId() const { return world_; }

  // The topmost widget of the world under a point in output pixels, from the
  // last build; nullptr when nothing takes the pointer there, an open panel's
  // backdrop covers it, or that build showed another world.
  Object* HitTest(const World& world, float x, float y) const;
  // The centre in output pixels of the object's hit box in the last build;
  // false when it was not drawn as a widget.
  bool WidgetCentre(const Object& object, Point& out) const;
  // The rectangle in output pixels that holds that hit box, turned as it is.
  bool WidgetBounds(const Object& object, Rect& out) const;

 private:
  struct Context {
    Placement at;  // the parent's place as laid out, and what moves it on screen
    float alpha = 1, shade = 1;
    // Labels' own: a disabled button dims its face but keeps its text
    // readable.
    float textAlpha = 1, textShade = 1;
    bool floating = false;  // under a floating number
  };
  struct HitBox {
    ObjectRef object;
    float cx, cy, hw, hh, rotation;
    bool modal;
  };
  void Visit(World& world, Object& o, const Context& parent);
  void VisitChildren(World& world, Object& o, const Context& ctx);
  void AddImage(const Image& img, float cx, float cy, float w, float h, float rot, float alpha, float shade, bool glow);
  void AddSprite(std::string_view name, Color tint, float cx, float cy, float w, float h, float rot, float alpha,
                 float shade, bool glow);
  void AddMeter(const Meter& meter, float cx, float cy, float w, float h, float rot, float alpha);
  void AddText(const Text& text, float cx, float cy, float w, float h, float rot, float alpha, float shade,
               bool floating);
  // A picture over the whole output: where the box it is built for does
  // not cover it all, its sprite's larger painting (art::ExtensionsOf).
  void AddCover(const Image& img, float cx, float cy, float w, float h, float alpha);
  // Lines are given in the game's world coordinates; shift is how far the
  // layout moved their object.
  void AddLine(const LineRenderer& line, float alpha, Point shift);
  // Sorting layers, bottom to top: "Line", then the default one. A line on
  // "Line" is drawn under its siblings' pictures, so that it joins them from
  // behind; lines of one layer go by their sorting order. Other lines are
  // drawn where their object stands in the tree.
  static bool UnderSiblings(const LineRenderer& line) { return line.sortingLayerName == "Line"; }
  void AddLinesUnderChildren(const Object& o, const Context& ctx);
  void Corners(float cx, float cy, float w, float h, float rot, Point out[4]) const;
  // Whether a centre and size in output pixels are ones a front end can be given.
  bool Drawable(float x, float y, float w, float h) const;
  const art::SpriteInfo* Sprite(std::string_view name) const;

  Screen box_;
  std::vector<Item> items_;
  std::vector<Piece> pieces_;
  std::vector<HitBox> hits_;
  uint64_t world_ = 0;
  const Text* caretLabel_ = nullptr;
  std::vector<const LineRenderer*> lines_;  // lines of one parent's children, while they are added
  // The catalogue sorted by name, for lookups without allocating.
  std::vector<const art::SpriteInfo*> byName_;
};

}  // namespace quarry::view
