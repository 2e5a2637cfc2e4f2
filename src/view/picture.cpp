// The walk of the object tree into drawable items: sprites (nine pieces for
// stretchable ones), labels, buttons' looks, lines, backdrops, floating numbers.
#include "view/picture.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace quarry::view {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kFloatRise = 170;  // logical pixels a floating number climbs
constexpr Rgba8 kCanvas{62, 50, 42, 255};
constexpr Color kRope{0.42f, 0.29f, 0.18f, 0.9f};  // the line material "rope"
constexpr std::string_view kMeterSprite = "field";
constexpr Rgba8 kOutline{16, 10, 6, 255};
// A disabled button: its face darker and barely see-through, its text only a
// little dimmer, so that the text keeps a contrast of 4.5:1 on the face
// whatever lies behind.
constexpr float kDisabledAlpha = 0.9f, kDisabledShade = 0.55f, kDisabledTextShade = 0.9f;

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

// NaN fails both tests and reads as 0, so any float makes a byte.
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

bool Picture::Drawable(float x, float y, float w, float h) const {
  // Anything this far out or this large is no picture of the game (a value
  // only a script can set); a front end is never asked to draw it.
  const float limit = 4.0f * static_cast<float>(std::max({box_.outW, box_.outH, 1}));
  return std::fabs(x) <= limit && std::fabs(y) <= limit && std::fabs(w) <= limit && std::fabs(h) <= limit;
}

FloatAway FloatAwayAt(float t, bool steady) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float rise = steady ? t : 1.0f - (1.0f - t) * (1.0f - t);
  return {kFloatRise * rise, t < 0.45f ? 1.0f : 1.0f - (t - 0.45f) / 0.55f};
}

Picture::Picture() {
  items_.reserve(1024);
  pieces_.reserve(2048);
  hits_.reserve(512);
  lines_.reserve(16);
  for (const art::SpriteInfo& info : art::SpriteCatalogue()) byName_.push_back(&info);
  std::sort(byName_.begin(), byName_.end(),
            [](const art::SpriteInfo* a, const art::SpriteInfo* b) { return a->name < b->name; });
}

const art::SpriteInfo* Picture::Sprite(std::string_view key) const {
  auto it = std::lower_bound(byName_.begin(), byName_.end(), key,
                             [](const art::SpriteInfo* info, std::string_view k) { return info->name < k; });
  return it != byName_.end() && (*it)->name == key ? *it : nullptr;
}

void Picture::Build(World& world, int outW, int outH, const Text* caretLabel, Insets insets) {
  box_ = Screen::Fit(outW, outH, insets);
  items_.clear();
  pieces_.clear();
  hits_.clear();
  world_ = world.Id();
  caretLabel_ = caretLabel;
  // The canvas's own colour, where no picture covers the output.
  Item canvas;
  canvas.kind = ItemKind::Fill;
  canvas.color = kCanvas;
  canvas.box = {0, 0, static_cast<float>(outW), static_cast<float>(outH)};
  items_.push_back(canvas);
  Context screen;
  screen.at = ScreenPlacement(box_);
  for (Object* o : world.Objects())
    if (!o->Parent() && !o->DestroyPending()) Visit(world, *o, screen);
}

void Picture::Visit(World& world, Object& o, const Context& parent) {
  if (!o.ActiveSelf()) return;
  Context ctx = parent;
  ctx.at = Place(o, parent.at);
  Placement& at = ctx.at;

  // A floating number climbs and fades over its animation's length; the game
  // only places it.
  if (const Animator* anim = o.GetComponent<Animator>()) {
    const float length = std::max(anim->FirstClipLength(), 0.01f);
    const float age = anim->HasBegun() ? static_cast<float>(world.Time() - anim->StartTime()) : 0.0f;
    const FloatAway f = FloatAwayAt(age / length, anim->clipName == kSteadyRise);
    at.y += f.rise;
    ctx.alpha *= f.alpha;
    ctx.textAlpha *= f.alpha;
    ctx.floating = true;
  }

  const Button* button = o.GetComponent<Button>();
  bool glow = false;
  if (button) {
    if (!button->interactable) {
      ctx.alpha *= kDisabledAlpha;
      ctx.shade *= kDisabledShade;
      ctx.textShade *= kDisabledTextShade;
    } else if (button->pressed) {
      at.y -= 8;
      ctx.shade *= 0.82f;
      ctx.textShade *= 0.82f;
    } else if (button->hovered) {
      glow = true;
    }
  }

  const Image* img = o.GetComponent<Image>();
  const float w = at.w, h = at.h;
  // An object placed, turned or sized by a value that is not a number (or
  // infinite) is not drawn, and neither is what hangs from it.
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.rotation) || !std::isfinite(w) ||
      !std::isfinite(h))
    return;
  if (img && img->modal) {
    // The dimmed backdrop of an open panel covers the output, bars too.
    Item backdrop;
    backdrop.kind = ItemKind::Fill;
    backdrop.color = {12, 8, 6, ToByte(0.6f * ctx.alpha)};
    backdrop.box = {0, 0, static_cast<float>(box_.outW), static_cast<float>(box_.outH)};
    items_.push_back(backdrop);
  }
  // A covering picture keeps its shape: it is aligned with the box it was
  // built for, however its object grows.
  if (img && o.coversScreen && at.rotation == 0.0f)
    AddCover(*img, at.x, at.y, w, at.builtHeight, ctx.alpha);
  else if (img)
    AddImage(*img, at.x, at.y, w, h, at.rotation, ctx.alpha, ctx.shade, glow);
  if (const Meter* meter = o.GetComponent<Meter>()) AddMeter(*meter, at.x, at.y, w, h, at.rotation, ctx.alpha);
  if (const Text* text = o.GetComponent<Text>())
    AddText(*text, at.x, at.y, w, h, at.rotation, ctx.textAlpha, ctx.textShade, ctx.floating);
  if (const LineRenderer* line = o.GetComponent<LineRenderer>(); line && !UnderSiblings(*line))
    AddLine(*line, ctx.alpha, {at.shiftX, at.shiftY});

  const bool takesPointer =
      button || (img && img->blocksPointer) || o.GetComponent<InputField>() || o.GetComponent<PointerEvents>();
  if (takesPointer) hits_.push_back({&o, at.x, at.y, w * 0.5f, h * 0.5f, at.rotation, img && img->modal});

  AddLinesUnderChildren(o, ctx);
  VisitChildren(world, o, ctx);
}

namespace {
bool IsOpenPanel(const Object& o) {
  if (!o.ActiveSelf() || o.DestroyPending()) return false;
  const Image* img = o.GetComponent<Image>();
  return img && img->modal;
}
}  // namespace

void Picture::VisitChildren(World& world, Object& o, const Context& ctx) {
  const std::vector<Object*>& children = o.Children();
  size_t panels = 0;
  for (Object* child : children) {
    if (IsOpenPanel(*child))
      ++panels;
    else if (!child->DestroyPending())
      Visit(world, *child, ctx);
  }
  // Open panels come over their siblings, the one shown last on top (and
  // first for the pointer), whatever their order in the tree.
  using Key = std::pair<uint64_t, size_t>;
  Key last{0, 0};
  for (size_t k = 0; k < panels; ++k) {
    Object* next = nullptr;
    Key best{};
    for (size_t i = 0; i < children.size(); ++i) {
      if (!IsOpenPanel(*children[i])) continue;
      const Key key{children[i]->ShownAt(), i};
      if (k > 0 && !(last < key)) continue;
      if (!next || key < best) {
        next = children[i];
        best = key;
      }
    }
    if (!next) break;
    Visit(world, *next, ctx);
    last = best;
  }
}

void Picture::AddLinesUnderChildren(const Object& o, const Context& ctx) {
  lines_.clear();
  for (const Object* child : o.Children()) {
    if (!child->ActiveSelf() || child->DestroyPending()) continue;
    const LineRenderer* line = child->GetComponent<LineRenderer>();
    if (!line || !UnderSiblings(*line)) continue;
    // By sorting order, keeping the tree's order among equals.
    auto at = lines_.end();
    while (at != lines_.begin() && (*(at - 1))->sortingOrder > line->sortingOrder) --at;
    lines_.insert(at, line);
  }
  for (const LineRenderer* line : lines_) {
    const Placement at = Place(line->GetObject(), ctx.at);
    AddLine(*line, ctx.alpha, {at.shiftX, at.shiftY});
  }
}

void Picture::Corners(float cx, float cy, float w, float h, float rot, Point out[4]) const {
  const float rad = rot * kDegToRad, c = std::cos(rad), s = std::sin(rad);
  const float hw = w * 0.5f, hh = h * 0.5f;
  const float corners[4][2] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
  for (int i = 0; i < 4; ++i) {
    const float x = cx + corners[i][0] * c - corners[i][1] * s, y = cy + corners[i][0] * s + corners[i][1] * c;
    out[i] = box_.ToScreen(x, y);
  }
}

void Picture::AddImage(const Image& img, float cx, float cy, float w, float h, float rot, float alpha, float shade,
                       bool glow) {
  AddSprite(img.Sprite(), img.color, cx, cy, w, h, rot, alpha, shade, glow);
}

void Picture::AddCover(const Image& img, float cx, float cy, float w, float h, float alpha) {
  const float outW = static_cast<float>(box_.outW), outH = static_cast<float>(box_.outH);
  const Point centre = box_.ToScreen(cx, cy);
  const float sw = w * box_.scale, sh = h * box_.scale;
  const Rect built{centre.x - sw * 0.5f, centre.y - sh * 0.5f, sw, sh};
  auto covers = [&](const Rect& r) {
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= outW - 0.5f && r.y + r.h >= outH - 0.5f;
  };
  const art::SpriteInfo* sprite = img.Sprite().empty() ? nullptr : Sprite(img.Sprite());
  if (covers(built) || !(sw > 0.0f && sh > 0.0f)) {
    AddImage(img, cx, cy, w, h, 0, alpha, 1, false);
    return;
  }
  if (!sprite) {
    // A plain colour covers the output.
    const Point mid = box_.ToLogical(outW * 0.5f, outH * 0.5f);
    AddSprite({}, img.color, mid.x, mid.y, outW / box_.scale, outH / box_.scale, 0, alpha, 1, false);
    return;
  }
  // The picture's larger painting that covers the output, aligned with the
  // picture where it is built, the finest one that does; when none does,
  // the one (or the picture itself) that covers it enlarged the least about
  // the picture's centre.
  const std::span<const art::Extension> larger = art::ExtensionsOf(*sprite);
  const art::Extension itself{sprite, 0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  auto reachOf = [&](const art::Extension& e) {
    const float kx = sw / e.w, ky = sh / e.h;
    return Rect{built.x - e.x * kx, built.y - e.y * ky, static_cast<float>(e.sprite->width) * kx,
                static_cast<float>(e.sprite->height) * ky};
  };
  auto growthOf = [&](const Rect& r) {
    float grow = 1;
    if (r.x > 0) grow = std::max(grow, centre.x / (centre.x - r.x));
    if (r.y > 0) grow = std::max(grow, centre.y / (centre.y - r.y));
    if (r.x + r.w < outW) grow = std::max(grow, (outW - centre.x) / (r.x + r.w - centre.x));
    if (r.y + r.h < outH) grow = std::max(grow, (outH - centre.y) / (r.y + r.h - centre.y));
    return grow;
  };
  const art::Extension* use = &itself;
  float grow = growthOf(reachOf(itself));
  for (const art::Extension& e : larger) {
    const Rect r = reachOf(e);
    if (covers(r)) {
      use = &e;
      grow = 1;
      break;
    }
    if (const float g = growthOf(r); g < grow) {
      use = &e;
      grow = g;
    }
  }
  Rect reach = reachOf(*use);
  if (grow > 1)
    reach = {centre.x + (reach.x - centre.x) * grow, centre.y + (reach.y - centre.y) * grow, reach.w * grow,
             reach.h * grow};
  const float a = img.color.a * alpha;
  if (!(a > 0.0f) || !std::isfinite(reach.w) || !std::isfinite(reach.h) || !(reach.w > 0.0f && reach.h > 0.0f)) return;
  // Only the part of it on the output, in whole pixels of the painting.
  const art::SpriteInfo& e = *use->sprite;
  const float kx = reach.w / static_cast<float>(e.width), ky = reach.h / static_cast<float>(e.height);
  const int x0 = std::clamp(static_cast<int>(std::floor(-reach.x / kx)), 0, e.width);
  const int y0 = std::clamp(static_cast<int>(std::floor(-reach.y / ky)), 0, e.height);
  const int x1 = std::clamp(static_cast<int>(std::ceil((outW - reach.x) / kx)), x0, e.width);
  const int y1 = std::clamp(static_cast<int>(std::ceil((outH - reach.y) / ky)), y0, e.height);
  const Rect dst{reach.x + static_cast<float>(x0) * kx, reach.y + static_cast<float>(y0) * ky,
                 static_cast<float>(x1 - x0) * kx, static_cast<float>(y1 - y0) * ky};
  if (dst.w <= 0 || dst.h <= 0 || !Drawable(dst.x, dst.y, dst.w, dst.h)) return;
  Item item;
  item.kind = ItemKind::Sprite;
  item.sprite = &e;
  item.color = {ToByte(img.color.r), ToByte(img.color.g), ToByte(img.color.b), ToByte(a)};
  item.corners[0] = {dst.x, dst.y};
  item.corners[1] = {dst.x + dst.w, dst.y};
  item.corners[2] = {dst.x + dst.w, dst.y + dst.h};
  item.corners[3] = {dst.x, dst.y + dst.h};
  item.firstPiece = static_cast<uint32_t>(pieces_.size());
  pieces_.push_back({x0, y0, x1 - x0, y1 - y0, dst, {dst.w * 0.5f, dst.h * 0.5f}});
  item.pieceCount = 1;
  items_.push_back(item);
  // A painting coarser than the picture leaves the picture itself on top,
  // where it is built, so that the middle keeps its detail; an enlarged one
  // no longer meets it.
  if (grow == 1 && use->w < static_cast<float>(sprite->width) - 0.5f) AddImage(img, cx, cy, w, h, 0, alpha, 1, false);
}

void Picture::AddMeter(const Meter& meter, float cx, float cy, float w, float h, float rot, float alpha) {
  AddSprite(kMeterSprite, meter.track, cx, cy, w, h, rot, alpha, 1, false);
  const float f = std::isfinite(meter.fraction) ? std::clamp(meter.fraction, 0.0f, 1.0f) : 0.0f;
  if (f <= 0.0f) return;
  // Filled from the left end: the fill's centre moves along the bar's own
  // axis, turned with it.
  const float fw = w * f, shift = (fw - w) * 0.5f, rad = rot * kDegToRad;
  AddSprite(kMeterSprite, meter.fill, cx + shift * std::cos(rad), cy + shift * std::sin(rad), fw, h, rot, alpha, 1,
            false);
}

void Picture::AddSprite(std::string_view name, Color t, float cx, float cy, float w, float h, float rot, float alpha,
                        float shade, bool glow) {
  const float a = t.a * alpha;
  if (!(a > 0.0f)) return;
  const Point centre = box_.ToScreen(cx, cy);
  const float sw = w * box_.scale, sh = h * box_.scale;
  if (!Drawable(centre.x, centre.y, sw, sh)) return;
  Item item;
  item.color = {ToByte(t.r * shade), ToByte(t.g * shade), ToByte(t.b * shade), ToByte(a)};
  Corners(cx, cy, w, h, rot, item.corners);
  const art::SpriteInfo* sprite = name.empty() ? nullptr : Sprite(name);
  if (!sprite) {
    item.kind = ItemKind::Quad;
    items_.push_back(item);
    return;
  }
  item.kind = ItemKind::Sprite;
  item.sprite = sprite;
  item.angle = -rot;
  item.glow = glow;
  // Hovered: the same picture once more, added on top, lightens it.
  item.glowAlpha = ToByte(0.22f * a);
  item.firstPiece = static_cast<uint32_t>(pieces_.size());
  const Rect dst{centre.x - sw * 0.5f, centre.y - sh * 0.5f, sw, sh};
  if (sprite->border <= 0) {
    pieces_.push_back({0, 0, sprite->width, sprite->height, dst, {sw * 0.5f, sh * 0.5f}});
  } else {
    // Nine pieces: corners keep their shape, edges and middle stretch. The
    // border grows with the widget, up to a limit, so big panels stay round.
    const float grow =
        std::clamp(std::min(w / static_cast<float>(sprite->width), h / static_cast<float>(sprite->height)), 0.5f, 2.5f);
    const float b = std::min(static_cast<float>(sprite->border) * grow * box_.scale, std::min(sw, sh) * 0.5f);
    const int sb = sprite->border;
    const int srcX[4] = {0, sb, sprite->width - sb, sprite->width};
    const int srcY[4] = {0, sb, sprite->height - sb, sprite->height};
    const float dstX[4] = {dst.x, dst.x + b, dst.x + sw - b, dst.x + sw};
    const float dstY[4] = {dst.y, dst.y + b, dst.y + sh - b, dst.y + sh};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const Rect d{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
        if (d.w <= 0 || d.h <= 0) continue;
        pieces_.push_back(
            {srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j], d, {centre.x - d.x, centre.y - d.y}});
      }
  }
  item.pieceCount = static_cast<uint32_t>(pieces_.size()) - item.firstPiece;
  items_.push_back(item);
}

void Picture::AddText(const Text& text, float cx, float cy, float w, float h, float rot, float alpha, float shade,
                      bool floating) {
  const Color col = text.GetColor();
  const float a = col.a * alpha;
  const bool caret = caretLabel_ == &text;
  if (!(a > 0.0f) && !caret) return;
  const Point centre = box_.ToScreen(cx, cy);
  const float fontPixels = text.fontSize * box_.scale;
  if (!std::isfinite(fontPixels) || !Drawable(centre.x, centre.y, w * box_.scale, fontPixels) ||
      !Drawable(centre.x, centre.y, 0, h * box_.scale))
    return;
  Item item;
  item.kind = ItemKind::Label;
  item.text = &text;
  item.pixelSize = std::max(6, static_cast<int>(std::lround(fontPixels)));
  item.wrapWidth = std::max(1, static_cast<int>(w * box_.scale));
  item.boxHeight = std::max(1, static_cast<int>(h * box_.scale));
  item.paragraph = text.paragraph;
  item.centre = centre;
  item.boxWidth = w * box_.scale;
  item.angle = -rot;
  item.color = {ToByte(col.r * shade), ToByte(col.g * shade), ToByte(col.b * shade), ToByte(a)};
  item.plain = {ToByte(col.r), ToByte(col.g), ToByte(col.b), 255};
  item.visible = a > 0.0f;  // false for NaN too
  item.shadow = Luminance(col) > 0.55f && !text.outline;
  item.shadowAlpha = ToByte(0.5f * a);
  item.outline = text.outline;
  item.outlineColor = {kOutline.r, kOutline.g, kOutline.b, ToByte(0.9f * a)};
  item.caret = caret;
  item.keepInside = floating;
  item.keepIn = {box_.ox, box_.oy, kLogicalWidth * box_.scale, box_.height * box_.scale};
  items_.push_back(item);
}

int OutlineWidth(int pixelSize) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * 0.09f)));
}

namespace {

// How far a floating number's label moves so that its drawn box stays in its
// keepIn rectangle.
Point KeepInside(const Item& label, float left, float tw, float th, float outline) {
  // The drawn box, outline included, turned about the label's centre: how
  // far it reaches from that centre on each side.
  const Point c = label.centre;
  const float x0 = left - outline - c.x, x1 = left + tw + outline - c.x;
  const float y0 = -th * 0.5f - outline, y1 = th * 0.5f + outline;
  const float rad = label.angle * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool first = true;
  for (float x : {x0, x1})
    for (float y : {y0, y1}) {
      const float rx = x * cs - y * sn, ry = x * sn + y * cs;
      minX = first ? rx : std::min(minX, rx);
      maxX = first ? rx : std::max(maxX, rx);
      minY = first ? ry : std::min(minY, ry);
      maxY = first ? ry : std::max(maxY, ry);
      first = false;
    }
  const Rect& in = label.keepIn;
  const auto move = [](float lo, float hi, float from, float to) {
    // Too large to fit: centred on the space instead.
    if (hi - lo > to - from) return (from + to) * 0.5f - (lo + hi) * 0.5f;
    if (lo < from) return from - lo;
    if (hi > to) return to - hi;
    return 0.0f;
  };
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return {};
  return {move(c.x + minX, c.x + maxX, in.x, in.x + in.w), move(c.y + minY, c.y + maxY, in.y, in.y + in.h)};
}

}  // namespace

LabelBoxes PlaceLabel(const Item& label, float tw, float th, bool hasPicture, float outline) {
  const float px = static_cast<float>(label.pixelSize);
  Point centre = label.centre;
  const float boxW = label.boxWidth;
  const float pictureW = tw;
  if (!hasPicture) {
    tw = 0;
    th = px * 1.2f;
  } else if (tw > boxW && tw > 0) {
    // Too wide for its box: shrink rather than spill over the neighbours.
    th *= boxW / tw;
    tw = boxW;
  }
  const Align align = label.text->align;
  float left = centre.x - tw * 0.5f;
  if (align == Align::Left) left = centre.x - boxW * 0.5f;
  if (align == Align::Right) left = centre.x + boxW * 0.5f - tw;
  LabelBoxes out;
  const float o = pictureW > 0 ? outline * tw / pictureW : 0.0f;
  Point shift = label.keepInside ? KeepInside(label, left, tw, th, o) : Point{};
  left += shift.x;
  centre.x += shift.x;
  centre.y += shift.y;
  // Whole pixels keep glyph edges sharp when the text is not turned.
  Rect dst{left, centre.y - th * 0.5f, tw, th};
  if (label.angle == 0.0f) dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
  out.text = dst;
  out.pivot = {centre.x - dst.x, centre.y - dst.y};
  out.outline = {dst.x - o, dst.y - o, dst.w + 2 * o, dst.h + 2 * o};
  out.outlinePivot = {centre.x - out.outline.x, centre.y - out.outline.y};
  const float off = std::max(1.0f, px * 0.06f);
  out.shadow = {dst.x + off * 0.5f, dst.y + off, dst.w, dst.h};
  out.shadowColor = {20, 12, 8, label.shadowAlpha};
  const float x = hasPicture ? dst.x + dst.w + 3 : (align == Align::Left ? centre.x - boxW * 0.5f : centre.x);
  out.caret = {x, centre.y - th * 0.42f, std::max(2.0f, px * 0.08f), th * 0.84f};
  return out;
}

void Picture::AddLine(const LineRenderer& line, float alpha, Point shift) {
  if (line.positions.size() < 2) return;
  const Color c = line.material == "rope" ? kRope : line.color;
  const Rgba8 col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
  // Widths are in world units; keep thin lines visible (NaN counts as thin).
  const float w0 = line.startWidth > 6.0f ? line.startWidth : 6.0f, w1 = line.endWidth > 6.0f ? line.endWidth : 6.0f;
  const size_t n = line.positions.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    Vec3 a = line.positions[i], b = line.positions[i + 1];
    if (shift.x != 0.0f || shift.y != 0.0f) {
      a = {a.x + shift.x, a.y + shift.y, a.z};
      b = {b.x + shift.x, b.y + shift.y, b.z};
    }
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(w0) || !std::isfinite(w1)) continue;
    const Point from = box_.ToScreen(a.x, a.y), to = box_.ToScreen(b.x, b.y);
    if (!Drawable(from.x, from.y, w0 * box_.scale, w1 * box_.scale) || !Drawable(to.x, to.y, 0, 0)) continue;
    const float ta = static_cast<float>(i) / static_cast<float>(n - 1),
                tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const float ha = (w0 + (w1 - w0) * ta) * 0.5f, hb = (w0 + (w1 - w0) * tb) * 0.5f;
    const float nx = -dy / len, ny = dx / len;
    Item item;
    item.kind = ItemKind::Quad;
    item.color = col;
    const float pts[4][2] = {{a.x + nx * ha, a.y + ny * ha},
                             {b.x + nx * hb, b.y + ny * hb},
                             {b.x - nx * hb, b.y - ny * hb},
                             {a.x - nx * ha, a.y - ny * ha}};
    for (int k = 0; k < 4; ++k) item.corners[k] = box_.ToScreen(pts[k][0], pts[k][1]);
    items_.push_back(item);
  }
}

Object* Picture::HitTest(const World& world, float x, float y) const {
  const Point l = box_.ToLogical(x, y);
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    // A box's object reads as empty once its world has gone; a picture of
    // another world (the clip's while the game is asked) names none of
    // this one's widgets.
    Object* o = it->object.Get();
    if (!o) continue;
    if (&o->GetWorld() != &world) return nullptr;
    const float rad = -it->rotation * kDegToRad, c = std::cos(rad), s = std::sin(rad);
    const float dx = l.x - it->cx, dy = l.y - it->cy;
    const float ux = dx * c - dy * s, uy = dx * s + dy * c;
    if (std::fabs(ux) <= it->hw && std::fabs(uy) <= it->hh) return o;
    // Outside an open panel its backdrop takes the press.
    if (it->modal) return nullptr;
  }
  return nullptr;
}

bool Picture::WidgetBounds(const Object& object, Rect& out) const {
  for (const HitBox& h : hits_)
    if (h.object.Get() == &object) {
      Point corners[4];
      Corners(h.cx, h.cy, 2 * h.hw, 2 * h.hh, h.rotation, corners);
      float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
      for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      out = {x0, y0, x1 - x0, y1 - y0};
      return true;
    }
  return false;
}

bool Picture::WidgetCentre(const Object& object, Point& out) const {
  for (const HitBox& h : hits_)
    if (h.object.Get() == &object) {
      out = box_.ToScreen(h.cx, h.cy);
      return true;
    }
  return false;
}

}  // namespace quarry::view
