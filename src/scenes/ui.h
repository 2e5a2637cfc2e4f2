// Small builders for scene content: nodes, labels, pictures, buttons, panels.
#pragma once

#include <string_view>

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry::ui {

// Palette shared by every screen so that the look stays coherent.
inline constexpr Color kInk{0.13f, 0.11f, 0.10f, 1};
inline constexpr Color kPaper{0.99f, 0.97f, 0.92f, 1};
inline constexpr Color kGold{1.0f, 0.82f, 0.30f, 1};
inline constexpr Color kAccent{0.20f, 0.55f, 0.85f, 1};
inline constexpr Color kGood{0.30f, 0.70f, 0.35f, 1};
inline constexpr Color kDanger{0.85f, 0.30f, 0.25f, 1};
inline constexpr Color kPanel{0.22f, 0.19f, 0.17f, 0.97f};
inline constexpr Color kButton{0.36f, 0.29f, 0.24f, 1};
// The "cannot" look of a press that cannot be paid now: a dimmed face and
// its price in a light red, still 4.5:1 against that face.
inline constexpr Color kCannotButton{0.20f, 0.17f, 0.15f, 1};
inline constexpr Color kCannotGood{0.16f, 0.22f, 0.17f, 1};
inline constexpr Color kCannotAccent{0.12f, 0.19f, 0.28f, 1};
inline constexpr Color kCannotInk{1.0f, 0.58f, 0.52f, 1};

// Type scale in logical pixels (the canvas is 1440 x 2560).
inline constexpr float kTitle = 96;
inline constexpr float kHeading = 72;
inline constexpr float kBody = 56;
inline constexpr float kSmall = 44;

Object* Node(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view tag = {});
Text& Label(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view text,
            float fontSize = kBody, Color color = kPaper, Align align = Align::Center);
Image& Picture(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view sprite,
               Color tint = Color{1, 1, 1, 1});
// A button with a rounded face and a caption label as its child "<name>Text".
Button& MakeButton(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view caption,
                   std::string_view sprite = "button", Color tint = kButton, float fontSize = kBody);
// The caption label of a button made by MakeButton; none for an empty caption.
Object* CaptionOf(Button& button);
// The red "X" in a panel's top right corner, "<panel>Close".
Button& CloseButton(World& w, Object* panel);
// A modal panel: a rounded face that blocks the screen under it, and a title.
Object* Panel(World& w, Object* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view title,
              std::string_view tag = {});

}  // namespace quarry::ui
