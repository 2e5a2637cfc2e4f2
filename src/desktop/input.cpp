// Mouse, touch and keyboard to world input.
#include "desktop/input.h"

#include <string>

namespace quarry::desktop {

bool MapKey(SDL_Keycode key, Key& out) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    out = Key::Back;
    return true;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    out = static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    return true;
  }
  return false;
}

SDL_FPoint InputMapper::ToOutput(float x, float y) const {
  SDL_Window* window = SDL_RenderGetWindow(renderer_.Sdl());
  int ww = 1, wh = 1, ow = 1, oh = 1;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.Sdl(), &ow, &oh);
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * static_cast<float>(ow) / static_cast<float>(ww), y * static_cast<float>(oh) / static_cast<float>(wh)};
}

void InputMapper::Reset() {
  pressed_ = nullptr;
  hovered_ = nullptr;
  focus_ = nullptr;
  fingerDown_ = false;
  renderer_.SetFocus(nullptr);
}

void InputMapper::Follow(const World& world) {
  if (world.Id() == world_) return;
  Reset();
  world_ = world.Id();
}

void InputMapper::Focus(World& world, InputField* field) {
  InputField* old = focus_.Get();
  if (old == field) return;
  if (old) {
    old->focused = false;
    // Leaving a field ends its editing, as pressing Enter does.
    world.Dispatch([old] { old->EndEdit(); });
  }
  focus_ = field;
  if (field) {
    field->focused = true;
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  renderer_.SetFocus(field);
}

void InputMapper::PointerDown(World& world, float x, float y) {
  SDL_FPoint p = ToOutput(x, y);
  Object* hit = renderer_.HitTest(world, p.x, p.y);
  InputField* field = hit ? hit->GetComponent<InputField>() : nullptr;
  Focus(world, field);
  pressed_ = hit;
  if (!hit) return;
  if (Button* b = hit->GetComponent<Button>()) b->pressed = b->interactable;
  world.QueuePointer(hit, true);
}

void InputMapper::PointerUp(World& world, float x, float y) {
  Object* down = pressed_.Get();
  pressed_ = nullptr;
  if (!down) return;
  world.QueuePointer(down, false);
  Button* b = down->GetComponent<Button>();
  if (!b) return;
  b->pressed = false;
  // A click is a release over the same button it was pressed on.
  SDL_FPoint p = ToOutput(x, y);
  if (renderer_.HitTest(world, p.x, p.y) == down && b->interactable) world.QueueClick(b);
}

void InputMapper::Hover(World& world, float x, float y) {
  mouseX_ = x;
  mouseY_ = y;
  SDL_FPoint p = ToOutput(x, y);
  Object* hit = renderer_.HitTest(world, p.x, p.y);
  Button* b = hit ? hit->GetComponent<Button>() : nullptr;
  if (Button* old = hovered_.Get(); old && old != b) old->hovered = false;
  hovered_ = b;
  if (b) b->hovered = true;
}

bool InputMapper::Handle(World& world, const SDL_Event& e) {
  Follow(world);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Hover(world, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      PointerDown(world, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      PointerUp(world, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Touch positions are fractions of the window.
      SDL_Window* window = SDL_RenderGetWindow(renderer_.Sdl());
      int ww = 1, wh = 1;
      if (window) SDL_GetWindowSize(window, &ww, &wh);
      const float x = e.tfinger.x * static_cast<float>(ww), y = e.tfinger.y * static_cast<float>(wh);
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return true;  // one pointer at a time
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        PointerDown(world, x, y);
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        PointerUp(world, x, y);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (InputField* field = focus_.Get()) {
        // While typing, keys edit the field instead of reaching the game.
        if (!down) return true;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_BACKSPACE) {
          std::string text = field->GetText();
          while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
          if (!text.empty()) text.pop_back();
          world.Dispatch([field, &text] { field->SetText(text); });
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE) {
          Focus(world, nullptr);
        }
        return true;
      }
      if (down && e.key.repeat) return true;
      Key key;
      if (MapKey(e.key.keysym.sym, key)) world.QueueKey(key, down);
      return true;
    }
    case SDL_TEXTINPUT:
      if (InputField* field = focus_.Get()) {
        std::string text = field->GetText() + e.text.text;
        world.Dispatch([field, &text] { field->SetText(text); });
      }
      return true;
    default:
      return false;
  }
}

void InputMapper::BeforeDraw(World& world) {
  Follow(world);
  if (InputField* f = focus_.Get(); f && !f->GetObject().ActiveInHierarchy()) Focus(world, nullptr);
  if (Button* b = hovered_.Get(); b && !b->GetObject().ActiveInHierarchy()) b->hovered = false;
  for (Object* o : world.Objects()) {
    InputField* field = o->GetComponent<InputField>();
    if (!field || !field->label) continue;
    const std::string& shown = field->GetText().empty() && !field->focused ? field->placeholder : field->GetText();
    field->label->SetText(shown);
  }
}

}  // namespace quarry::desktop
