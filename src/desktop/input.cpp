// Mouse, touch and keyboard to world input.
#include "desktop/input.h"

#include "view/shortcuts.h"

namespace quarry::desktop {

// On false, out is left unwritten, so a caller may read it only after a true result.
bool MapKey(SDL_Keycode key, Key& out) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    out = Key::Back;
    return true;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    // The distance from SDLK_a is added to Key::A, so SDLK_c gives Key::A + 2. This needs the
    // letters in Key to stay consecutive and in order.
    out = static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    return true;
  }
  return false;
}

char ShortcutOf(SDL_Keycode key) {
  // The keys that type a character have it as their keycode.
  if (key == SDLK_KP_ENTER) return ' ';
  // Keypad 5 is four after SDLK_KP_1 and becomes '5'. Keypad 0 is not in this run and ends up as
  // 0, no shortcut.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<char>('1' + (key - SDLK_KP_1));
  return key >= 0 && key < 128 ? view::ShortcutOfCharacter(key) : 0;
}

// Scales by output size over window size, each axis on its own: with a window 800 wide and an
// output 1600 wide, x = 100 becomes 200.
SDL_FPoint InputMapper::ToOutput(float x, float y) const {
  SDL_Window* window = SDL_RenderGetWindow(renderer_.Sdl());
  int ww = 1, wh = 1, ow = 1, oh = 1;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.Sdl(), &ow, &oh);
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * static_cast<float>(ow) / static_cast<float>(ww), y * static_cast<float>(oh) / static_cast<float>(wh)};
}

InputMapper::InputMapper(Renderer& renderer) : renderer_(renderer) {
  // The callback holds this object's address, so the mapper has to stay where it was constructed.
  // SDL's text input follows the focus, which starts and stops the SDL_TEXTINPUT events that
  // Handle passes on.
  pointer_.onFocus = [this](InputField* field) {
    if (field)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    renderer_.SetFocus(field);
  };
}

void InputMapper::Reset() { pointer_.Reset(); }

namespace {
// The mouse is one pointer, each finger another.
constexpr int kMouse = -1;
// Keeping the low 31 bits makes the result zero or more, so no finger can be taken for kMouse,
// which is -1.
int PointerOf(SDL_FingerID finger) { return static_cast<int>(static_cast<uint64_t>(finger) & 0x7FFFFFFF); }
}  // namespace

void InputMapper::PointerDown(World& world, float x, float y, int pointer) {
  SDL_FPoint p = ToOutput(x, y);
  pointer_.Down(world, renderer_.HitTest(world, p.x, p.y), pointer);
}

void InputMapper::PointerUp(World& world, float x, float y, int pointer) {
  SDL_FPoint p = ToOutput(x, y);
  pointer_.Up(world, renderer_.HitTest(world, p.x, p.y), pointer);
}

void InputMapper::Hover(World& world, float x, float y) {
  mouseX_ = x;
  mouseY_ = y;
  SDL_FPoint p = ToOutput(x, y);
  pointer_.Hover(world, renderer_.HitTest(world, p.x, p.y));
}

bool InputMapper::Handle(World& world, const SDL_Event& e) {
  pointer_.Follow(world);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events under this id. They are swallowed here and in the
      // button cases, because the finger events already press and one tap would otherwise count
      // twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Hover(world, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      PointerDown(world, static_cast<float>(e.button.x), static_cast<float>(e.button.y), kMouse);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      PointerUp(world, static_cast<float>(e.button.x), static_cast<float>(e.button.y), kMouse);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Touch positions are fractions of the window.
      SDL_Window* window = SDL_RenderGetWindow(renderer_.Sdl());
      int ww = 1, wh = 1;
      if (window) SDL_GetWindowSize(window, &ww, &wh);
      // A touch at 0.5 in a window 800 wide gives x = 400. The result stays in window coordinates
      // because PointerDown and PointerUp do the scaling to output pixels.
      const float x = e.tfinger.x * static_cast<float>(ww), y = e.tfinger.y * static_cast<float>(wh);
      // Each finger presses on its own: two tapping the block are two taps.
      if (e.type == SDL_FINGERDOWN)
        PointerDown(world, x, y, PointerOf(e.tfinger.fingerId));
      else
        PointerUp(world, x, y, PointerOf(e.tfinger.fingerId));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (pointer_.Focused()) {
        // While typing, keys edit the field instead of reaching the game.
        if (!down) return true;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_BACKSPACE) {
          pointer_.Backspace(world);
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE) {
          pointer_.EndTyping(world);
        }
        return true;
      }
      // Repeats are dropped only on the way to the game. The typing branch above lets them
      // through, so holding Backspace goes on deleting.
      if (down && e.key.repeat) return true;
      if (down) view::PressShortcut(world, ShortcutOf(e.key.keysym.sym));
      Key key;
      // MapKey has to come first in the condition, as key has no value until it returns true.
      // Presses and releases are both queued, while the shortcut above fires on the press alone.
      if (MapKey(e.key.keysym.sym, key) && (developerKeys || !view::IsDeveloperKey(key))) world.QueueKey(key, down);
      return true;
    }
    case SDL_TEXTINPUT:
      pointer_.Type(world, e.text.text);
      return true;
    default:
      return false;
  }
}

void InputMapper::BeforeDraw(World& world) { pointer_.BeforeDraw(world); }

}  // namespace quarry::desktop
