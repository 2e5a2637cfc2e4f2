// The browser game's frame, input and script host.
#include "web/app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/save_text.h"
#include "saves/save_check.h"
#include "scenes/layout.h"
#include "state/save_script.h"
#include "view/shortcuts.h"
#include "web/page_js.h"

namespace quarry::web {

namespace {

// A stall (a hidden tab coming back, a debugger) must not jump the game ahead.
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

double NowMs() { return emscripten_get_now(); }

// Escape is the back key, the capitals are the letters.
bool KeyOf(int code, Key& out) {
  if (code == WebApp::kEscape) {
    out = Key::Back;
    return true;
  }
  if (code >= 'A' && code <= 'Z') {
    out = static_cast<Key>(static_cast<int>(Key::A) + (code - 'A'));
    return true;
  }
  return false;
}

}  // namespace

WebApp::WebApp()
    : random_(static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ static_cast<uint64_t>(emscripten_random() * 1e9)),
      urls_(log_),
      // The log and the clips are kept for the script language from the
      // moment a script first runs.
      host_(HostConfig{.log = &log_, .record = false}, this) {
  quarry_page_init();
  developerKeys_ = quarry_page_developer() != 0;
  pointer_.onFocus = [](InputField* field) { quarry_page_focus(field ? 1 : 0); };
  auto store =
      std::make_unique<LocalPrefStore>(host_.GameLog(), LocalPrefStore::kKey, kSaveWords, UncheckedSaveProblem);
  store_ = store.get();
  host_.UseStore(std::move(store));
  host_.UseSettingsStore(
      std::make_unique<LocalPrefStore>(host_.GameLog(), LocalPrefStore::kSettingsKey, kSettingsWords));
  FrontServices services;
  services.random = &random_;
  services.clock = &clock_;
  services.audio = &audio_;
  services.urls = &urls_;
  services.vibrator = &vibrator_;
  services.video = BonusVideoService::Settings{};
  host_.Start(services);
}

WebApp::~WebApp() { host_.Close(); }

void WebApp::GameBuilt() { pointer_.Reset(); }

void WebApp::VideoShowing(bool showing) {
  quarry_audio_suspend(showing ? 1 : 0);
  quarry_page_video(showing ? 1 : 0);
}

void WebApp::Step(float dt) {
  host_.SetHidden(hidden_);
  host_.Step(dt);
  if (!persistAsked_ && store_->Commits() > 0) {
    persistAsked_ = true;
    quarry_storage_persist();
  }
  if (!host_.GetGame().Running()) {
    // Quitting a page means nothing: the game starts again at its menu, as a
    // phone's app does when it is opened again.
    host_.Restart();
  }
  pointer_.BeforeDraw(Shown());
}

void WebApp::Draw() {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  const InputField* focus = pointer_.Focused();
  const bool caretOn = static_cast<long long>(NowMs() / 500.0) % 2 == 0;
  // Where notches, rounded corners and a home indicator are, as the page
  // measures env(safe-area-inset-*), in device pixels.
  const view::Insets insets{static_cast<float>(quarry_page_inset(0)), static_cast<float>(quarry_page_inset(1)),
                            static_cast<float>(quarry_page_inset(2)), static_cast<float>(quarry_page_inset(3))};
  renderer_.Draw(Shown(), std::max(w, 1), std::max(h, 1), focus && caretOn ? focus->label.Get() : nullptr, insets);
  ++framesDrawn_;
}

bool WebApp::AnimationFrame(double nowMs, bool batched) {
  if (hidden_) {
    looping_ = false;
    return false;
  }
  // The clips are made one a frame once the game shows, the music last.
  if (firstFrameShown_) audio_.MakeNext();
  const double start = NowMs();
  const float dt = lastMs_ < 0 ? kFirstFrameSeconds
                               : std::clamp(static_cast<float>((nowMs - lastMs_) / 1000.0), 0.0f, kMaxFrameSeconds);
  lastMs_ = nowMs;
  const int steps = batched ? std::max(1, static_cast<int>(std::lround(dt * 60.0f))) : 1;
  for (int i = 0; i < steps; ++i) Step(dt / static_cast<float>(steps));
  Draw();
  const double spent = NowMs() - start;
  stats_.count += 1;
  stats_.totalMs += spent;
  stats_.maxMs = std::max(stats_.maxMs, spent);
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    quarry_page_first_frame();
  }
  return true;
}

bool WebApp::SetHidden(bool hidden) {
  hidden_ = hidden;
  host_.SetHidden(hidden);
  if (hidden) {
    host_.Flush();
    return false;
  }
  // The time spent hidden is not played as one long frame.
  lastMs_ = -1;
  renderer_.Invalidate();
  if (looping_) return false;
  looping_ = true;
  return true;
}

void WebApp::Pointer(int kind, float x, float y, int pointer) {
  World& world = Shown();
  Object* hit = renderer_.Picture().HitTest(world, x, y);
  switch (kind) {
    case kDown:
      pointer_.Down(world, hit, pointer);
      break;
    case kUp:
      pointer_.Up(world, hit, pointer);
      break;
    case kMove:
      pointer_.Hover(world, hit);
      break;
    default:
      pointer_.Up(world, nullptr, pointer);  // a cancelled press clicks nothing
      break;
  }
}

void WebApp::KeyEvent(int code, bool down) {
  World& world = Shown();
  pointer_.Follow(world);
  if (pointer_.Focused()) {
    // While typing, keys edit the field instead of reaching the game.
    if (!down) return;
    if (code == kBackspace)
      pointer_.Backspace(world);
    else if (code == kEnter || code == kEscape)
      pointer_.EndTyping(world);
    return;
  }
  if (down) view::PressShortcut(world, view::ShortcutOfCharacter(code));
  Key key;
  if (KeyOf(code, key) && (developerKeys_ || !view::IsDeveloperKey(key))) world.QueueKey(key, down);
}

void WebApp::Type(const char* text) { pointer_.Type(Shown(), text); }

void WebApp::Back() {
  KeyEvent(kEscape, true);
  KeyEvent(kEscape, false);
}

void WebApp::RunFrames(Host&, int count, float dt) {
  for (int i = 0; i < count; ++i) Step(dt);
  Draw();
}

bool WebApp::ImportSave(std::string_view text, std::string& error) {
  SaveCopy copy;
  copy.source = SaveCopy::Source::Paste;
  copy.text = std::string(text);
  return host_.ReplaceSave(copy, error);
}

bool WebApp::ExportSave(const std::string& text, std::string& told) {
  const std::string name = ExportFileName(std::time(nullptr));
  if (!quarry_saves_download(name.c_str(), text.c_str())) {
    told = "The game could not be downloaded: this browser refused the file.";
    return false;
  }
  told = "Your game was downloaded as " + name + ", and its text copied to the clipboard.";
  return true;
}

void WebApp::ClipboardRefused() {
  host_.notices.Info("The browser did not let the game's text onto the clipboard; the downloaded file holds it.");
}

bool WebApp::PickSaveFile() { return quarry_saves_pick() != 0; }

bool WebApp::PasteSave() { return quarry_saves_paste() != 0; }

std::string WebApp::StorageNote() {
  if (quarry_storage_persistent() != 0) return {};
  return "This browser may clear your save after some weeks without a visit: install the page (Add to Home "
         "Screen) or export your game now and then.";
}

bool WebApp::RunScript(std::string_view lines, std::string& out, std::string& error) {
  host_.Record();
  return host_.RunLines(lines, out, error);
}

bool WebApp::Extra(std::string_view command, std::string_view args, std::string& out, std::string& error) {
  if (command == "where") return Where(args, out, error);
  if (command == "drawn") return DrawnQuery(args, out, error);
  return false;
}

Object* WebApp::Find(World& world, std::string_view args) const {
  // Class.Handler: the button bound to it, Class naming the component's class
  // or object, or the button's object, as the script's press takes it; else
  // the object of that name.
  const size_t dot = args.find('.');
  const std::string_view owner = args.substr(0, dot),
                         handler = dot == std::string_view::npos ? "" : args.substr(dot + 1);
  for (Object* o : world.Objects()) {
    if (!o->ActiveInHierarchy() || o->DestroyPending()) continue;
    if (dot == std::string_view::npos) {
      if (o->Name() == args) return o;
    } else if (const Button* b = o->GetComponent<Button>()) {
      for (const ClickBinding& c : b->Bindings()) {
        if (c.handler != handler) continue;
        const Component* target = c.target.Get();
        if (c.targetClass == owner || o->Name() == owner || (target && target->GetObject().Name() == owner)) return o;
      }
    }
  }
  return nullptr;
}

double WebApp::Ratio() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  const double css = quarry_page_css_width();
  return css > 0 && w > 0 ? static_cast<double>(w) / css : 1.0;
}

bool WebApp::Where(std::string_view args, std::string& out, std::string& error) {
  // The centre of that widget in the page's CSS pixels, as a pointer would
  // tap it, and the width and height of what it takes; while the bonus video
  // plays, of its clip.
  World& world = Shown();
  Object* target = Find(world, args);
  // A game built since the last frame (a restart, an import) is drawn first.
  if (renderer_.Picture().WorldId() != world.Id()) Draw();
  view::Point at;
  view::Rect box;
  if (!target || !renderer_.Picture().WidgetCentre(*target, at) || !renderer_.Picture().WidgetBounds(*target, box)) {
    error = "no widget drawn for " + std::string(args);
    return true;
  }
  const double ratio = Ratio();
  char line[96];
  std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f\n", at.x / ratio, at.y / ratio, box.w / ratio, box.h / ratio);
  out += line;
  return true;
}

bool WebApp::DrawnQuery(std::string_view name, std::string& out, std::string& error) {
  // drawn NAME: what the last frame showed of that object, in CSS pixels. A
  // label: "label WIDTH HEIGHT BOX_WIDTH SIZE" and the words "outlined",
  // "clipped" when they apply; a meter: "meter FRACTION" of its width filled.
  World& world = Shown();
  if (renderer_.Picture().WorldId() != world.Id()) Draw();
  const Object* target = Find(world, name);
  const double ratio = Ratio();
  char line[160];
  if (const Text* text = target ? target->GetComponent<Text>() : nullptr) {
    CanvasRenderer::DrawnText d;
    if (renderer_.Drawn(*text, d)) {
      std::snprintf(line, sizeof line, "label %.1f %.1f %.1f %.1f%s%s\n", d.box.w / ratio, d.box.h / ratio,
                    d.boxWidth / ratio, d.pixelSize / ratio, d.outlined ? " outlined" : "",
                    d.clipped ? " clipped" : "");
      out += line;
      return true;
    }
  } else if (const Meter* meter = target ? target->GetComponent<Meter>() : nullptr) {
    const float f = std::isfinite(meter->fraction) ? std::clamp(meter->fraction, 0.0f, 1.0f) : 0.0f;
    std::snprintf(line, sizeof line, "meter %.4f\n", static_cast<double>(f));
    out += line;
    return true;
  }
  error = "no label or meter drawn for " + std::string(name);
  return true;
}

}  // namespace quarry::web
