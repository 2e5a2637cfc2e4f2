// Builders for scene content.
#include "scenes/ui.h"

#include <string>

#include "scenes/layout.h"

namespace quarry::ui {

// A null parent makes a root object, as for the menu's Canvas. Positions count from the parent's
// centre with y upward, so half the parent's size reaches its edge; z stays 0.
Object* Node(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view tag) {
  Object* o = w.CreateObject(name, parent, tag);
  o->position = Vec3{pos.x, pos.y, 0};
  o->size = size;
  return o;
}

Text& Label(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view text, float fontSize,
            Color color, Align align) {
  Object* o = Node(w, parent, name, pos, size);
  Text& t = o->AddComponent<Text>();
  t.SetText(text);
  t.SetColor(color);
  t.fontSize = fontSize;
  t.align = align;
  return t;
}

Image& Picture(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view sprite,
               Color tint) {
  Object* o = Node(w, parent, name, pos, size);
  Image& img = o->AddComponent<Image>();
  img.SetSprite(sprite);
  img.color = tint;
  return img;
}

Button& MakeButton(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view caption,
                   std::string_view sprite, Color tint, float fontSize) {
  Object* o = Node(w, parent, name, pos, size);
  Image& img = o->AddComponent<Image>();
  img.SetSprite(sprite);
  img.color = tint;
  img.blocksPointer = true;
  Button& b = o->AddComponent<Button>();
  b.caption = std::string(caption);
  // The label is as large as the button and centred on it. With an empty caption no child is made,
  // and CaptionOf then returns null unless a text child is added later.
  if (!caption.empty()) Label(w, o, std::string(name) + "Text", {0, 0}, size, caption, fontSize, kPaper);
  return b;
}

// Searches direct children only and returns the first that carries a Text, so a text child added
// ahead of the caption would be taken for it.
Object* CaptionOf(Button& button) {
  for (Object* child : button.GetObject().Children())
    if (child->GetComponent<Text>()) return child;
  return nullptr;
}

Button& CloseButton(World& w, Object* panel) {
  // Offsets from the panel's centre. On a 1320 x 1960 panel this gives (560, 890), and the 140 x
  // 130 button ends 30 units inside the right edge and 25 inside the top.
  const Vec2 at{panel->size.x / 2 - 100, panel->size.y / 2 - 90};
  return MakeButton(w, panel, panel->Name() + "Close", at, {140, 130}, "X", "button", kDanger, kHeading);
}

// Builds the panel hidden, so a caller fills it first and shows it later through SetActive.
// Stretch needs a height above half the canvas's 2560: a panel 1960 high stretches, while one of
// exactly 1280 only grows.
Object* Panel(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view title,
              std::string_view tag) {
  Object* o = Node(w, parent, name, pos, size, tag);
  // On a taller screen a panel of most of the canvas's height takes all the
  // height it gains, a dialog half of it; what they hold spreads out.
  o->anchor = size.y > kCanvasSize.y / 2 ? Anchor::Stretch : Anchor::Grow;
  Image& img = o->AddComponent<Image>();
  img.SetSprite("panel");
  img.color = kPanel;
  img.blocksPointer = true;
  img.modal = true;
  if (!title.empty())
    Label(w, o, std::string(name) + "Title", {0, size.y / 2 - 90}, {size.x - 80, 120}, title, kHeading, kGold);
  o->SetActive(false);
  return o;
}

}  // namespace quarry::ui
