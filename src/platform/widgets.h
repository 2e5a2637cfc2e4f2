// Widgets are components: text labels, images, buttons, input fields,
// pointer events, audio sources, animations and lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace quarry {

enum class Align : uint8_t { Left, Center, Right };

class Text final : public Component {
  QUARRY_COMPONENT(Text)
 public:
  const std::string& GetText() const { return text_; }
  // Reuses the string's storage; an unchanged text costs one comparison.
  void SetText(std::string_view text) {
    if (text_ != text) {
      text_.assign(text.data(), text.size());
      ++revision_;
    }
  }
  Color GetColor() const { return color_; }
  void SetColor(Color c) {
    if (!(color_ == c)) {
      color_ = c;
      ++revision_;
    }
  }
  // Moves on whenever the text or the colour changes.
  uint32_t Revision() const { return revision_; }

  float fontSize = 56;
  Align align = Align::Center;
  bool bold = false;
  // A paragraph wraps at its box's width. Any other label stays on its lines
  // (one, unless the text breaks them) and shrinks to fit its box.
  bool paragraph = false;
  // Drawn with a dark outline: numbers that must read over any picture.
  bool outline = false;

 private:
  std::string text_;
  Color color_{1, 1, 1, 1};
  uint32_t revision_ = 0;
};

class Image final : public Component {
  QUARRY_COMPONENT(Image)
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string_view sprite) {
    if (sprite_ != sprite) sprite_.assign(sprite.data(), sprite.size());
  }
  Color color{1, 1, 1, 1};
  // Takes pointer presses so that what lies under it gets none.
  bool blocksPointer = false;
  // A panel or dialog: drawn over a dimmed backdrop that blocks the screen.
  bool modal = false;

 private:
  std::string sprite_;
};

// One handler bound to a button, named "Class.Handler" for scripts and tools.
struct ClickBinding {
  std::string targetClass;
  std::string handler;
  Ref<Component> target;  // empty for handlers without a component
  bool hasTarget = false;
  std::function<void()> fn;
};

// A handler's name and method for Button::Bind, the name written from the
// method so that the two cannot disagree:
//   tap.Bind(dmg, QUARRY_HANDLER(DMG, ClickTheButton));
#define QUARRY_HANDLER(Class, Method) #Method, &Class::Method

class Button final : public Component {
  QUARRY_COMPONENT(Button)
 public:
  template <class T, class M>
  void Bind(T& target, std::string_view handler, void (M::*method)()) {
    static_assert(std::is_base_of_v<M, T>);
    T* self = &target;
    Bind(target, handler, std::function<void()>([self, method] { (self->*method)(); }));
  }
  void Bind(Component& target, std::string_view handler, std::function<void()> fn);
  // A handler added at run time by code.
  void AddListener(std::function<void()> fn, std::string_view name = {});
  // One that runs before all the others: it sees what a press finds, and a
  // handler added last sees what the press changed.
  void AddListenerFirst(std::function<void()> fn);
  // Runs the handlers whose targets still exist.
  void Click();
  const std::vector<ClickBinding>& Bindings() const { return bindings_; }

  bool interactable = true;
  // The key that presses this button as a click would, or 0: ' ' for the
  // space bar (and Enter), a lower-case letter or a digit.
  char shortcut = 0;
  // Looks, kept by the front end.
  bool hovered = false;
  bool pressed = false;
  std::string caption;  // spoken name for tools; the visible caption is a child Text

 private:
  std::vector<ClickBinding> bindings_;
};

// A bar filled from the left to a fraction of its width. The fraction is
// presentation, kept by the front end.
class Meter final : public Component {
  QUARRY_COMPONENT(Meter)
 public:
  float fraction = 1;
  Color fill{1, 1, 1, 1};
  Color track{0, 0, 0, 0.5f};
};

class InputField final : public Component {
  QUARRY_COMPONENT(InputField)
 public:
  using Listener = std::function<void(const std::string&)>;
  const std::string& GetText() const { return text_; }
  // As a player's typing does: fires value-changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text) { text_.assign(text.data(), text.size()); }
  // Ends editing: fires end-edit with the current text.
  void EndEdit();
  void OnValueChanged(Listener fn, std::string_view name = {});
  void OnEndEdit(Listener fn, std::string_view name = {});

  std::string placeholder;
  size_t characterLimit = 32;
  bool focused = false;
  Ref<Text> label;  // the child label that shows the text, set by the scene

 private:
  std::string text_;
  std::vector<Listener> valueChanged_;
  std::vector<Listener> endEdit_;
};

// Pointer-down and pointer-up on this object, for ad-hoc handlers. Components
// that want the events themselves override OnPointerDown / OnPointerUp.
class PointerEvents final : public Component {
  QUARRY_COMPONENT(PointerEvents)
 public:
  std::vector<std::function<void()>> onDown;
  std::vector<std::function<void()>> onUp;
};

class AudioSource final : public Component {
  QUARRY_COMPONENT(AudioSource)
 public:
  ~AudioSource() override;
  // Starts the source's clip from the beginning as its track.
  void Play();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays; nothing while disabled.
  void PlayOneShot(std::string_view clipName);
  bool IsPlaying() const { return playing_ && !paused_; }
  uint64_t Id() const;

  bool enabled = true;
  bool loop = false;
  std::string clip;

 private:
  bool playing_ = false;
  bool paused_ = false;
};

// The clips a floating number plays: a quick climb that slows as it fades,
// or the same climb at an even pace.
inline constexpr std::string_view kFloatAway = "float_away";
inline constexpr std::string_view kSteadyRise = "steady_rise";

// Plays one clip on its first layer as soon as its object begins.
class Animator final : public Component {
  QUARRY_COMPONENT(Animator)
 public:
  void OnBegin() override;
  float FirstClipLength() const { return clipLength; }
  double StartTime() const { return startTime_; }

  float clipLength = 1.0f;
  std::string clipName{kFloatAway};

 private:
  double startTime_ = 0;
};

class LineRenderer final : public Component {
  QUARRY_COMPONENT(LineRenderer)
 public:
  void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && static_cast<size_t>(index) < positions.size()) positions[static_cast<size_t>(index)] = p;
  }

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  std::vector<Vec3> positions;
  int sortingOrder = 0;
  std::string sortingLayerName;
  std::string material;
  Color color{1, 1, 1, 1};
};

}  // namespace quarry
