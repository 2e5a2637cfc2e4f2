// Widget behaviour that needs the world: clicks, input events, audio.
#include "platform/widgets.h"

#include "platform/world.h"

namespace quarry {

void Button::Bind(Component& target, std::string_view handler, std::function<void()> fn) {
  ClickBinding b;
  b.targetClass = std::string(target.ClassName());
  b.handler = std::string(handler);
  b.target = Ref<Component>(&target);
  // Lets Click tell a handler whose component is gone, which it skips, from one that never had a
  // component, which it runs.
  b.hasTarget = true;
  b.fn = std::move(fn);
  bindings_.push_back(std::move(b));
}

void Button::AddListener(std::function<void()> fn, std::string_view name) {
  ClickBinding b;
  // Splits at the first dot: "Shop.Buy" gives class "Shop" and handler "Buy". A name without a dot
  // is all handler.
  const size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    b.targetClass = std::string(name.substr(0, dot));
    b.handler = std::string(name.substr(dot + 1));
  } else {
    b.handler = std::string(name);
  }
  b.fn = std::move(fn);
  bindings_.push_back(std::move(b));
}

void Button::AddListenerFirst(std::function<void()> fn) {
  ClickBinding b;
  b.fn = std::move(fn);
  bindings_.insert(bindings_.begin(), std::move(b));
}

void Button::Click() {
  // A handler may add handlers; index so that growth is safe.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].hasTarget && !bindings_[i].target) continue;
    // Copied because the handler may add bindings, which can move the stored function while it
    // runs.
    auto fn = bindings_[i].fn;
    if (fn) fn();
  }
}

void InputField::SetText(std::string_view text) {
  // The limit counts bytes.
  if (text.size() > characterLimit) text = text.substr(0, characterLimit);
  text_.assign(text.data(), text.size());
  for (size_t i = 0; i < valueChanged_.size(); ++i) {
    auto fn = valueChanged_[i];
    // Listeners get text_ itself, so if one sets the text again, those after it see the newer
    // text.
    fn(text_);
  }
}

void InputField::EndEdit() {
  for (size_t i = 0; i < endEdit_.size(); ++i) {
    auto fn = endEdit_[i];
    fn(text_);
  }
}

void InputField::OnValueChanged(Listener fn, std::string_view) { valueChanged_.push_back(std::move(fn)); }
void InputField::OnEndEdit(Listener fn, std::string_view) { endEdit_.push_back(std::move(fn)); }

uint64_t AudioSource::Id() const {
  const Handle h = GetObject().GetHandle();
  // Generation in the high half, index in the low: generation 2 and index 5 give 0x200000005. The
  // id is the object's, so audio sources on one object would share a track.
  return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

AudioSource::~AudioSource() {
  // playing_ stays true during a pause, so a paused track is stopped too.
  if (playing_) GetWorld().Audio().StopTrack(Id());
}

void AudioSource::Play() {
  if (!enabled || clip.empty()) return;
  playing_ = true;
  paused_ = false;
  GetWorld().Audio().StartTrack(Id(), clip, loop);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  GetWorld().Audio().PauseTrack(Id());
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  GetWorld().Audio().ResumeTrack(Id());
}

// Leaves playing_ and paused_ alone, so Pause and the destructor do not act on one-shots.
void AudioSource::PlayOneShot(std::string_view clipName) {
  if (!enabled || clipName.empty()) return;
  GetWorld().Audio().PlayOneShot(clipName);
}

void Animator::OnBegin() { startTime_ = GetWorld().Time(); }

}  // namespace quarry
