// The browser game's frame, input and script host.
#include "web/app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/save_text.h"
#include "scenes/layout.h"
#include "scenes/video_clip.h"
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
    : store_(log_),
      random_(static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ static_cast<uint64_t>(emscripten_random() * 1e9)),
      urls_(log_),
      video_(BonusVideoService::Settings{}, [this] { return videoClock_; }),
      interpreter_(*this) {
  quarry_page_init();
  developerKeys_ = quarry_page_developer() != 0;
  pointer_.onFocus = [](InputField* field) { quarry_page_focus(field ? 1 : 0); };
  // What the script language reads: the store itself, and the log and clips
  // from the moment a script first runs.
  prefs = &store_;
  log = &log_.recording;
  audio = &audio_.recording;
  BuildGame();
}

WebApp::~WebApp() {
  game_.reset();
  store_.Flush();
}

Services WebApp::Bundle() {
  Services s;
  s.prefs = &store_;
  s.random = &random_;
  s.clock = &clock_;
  s.log = &log_;
  s.audio = &audio_;
  s.ads = &video_;
  s.urls = &urls_;
  return s;
}

void WebApp::BuildGame() {
  pointer_.Reset();
  game_ = std::make_unique<Game>(Bundle());
}

void WebApp::Step(float dt) {
  videoClock_ += static_cast<double>(dt);
  video_.SetCanShow(!hidden_);
  // Under the bonus video the game waits: no frame of it runs. The video's
  // result reaches it in the first frame after the video.
  if (clip_)
    clip_->Frame(dt);
  else
    game_->Frame(dt);
  FollowVideo();
  store_.Update(NowMs() / 1000.0);
  if (!game_->Running()) {
    // Quitting a page means nothing: the game starts again at its menu, as a
    // phone's app does when it is opened again.
    Restart();
  }
  pointer_.BeforeDraw(Shown());
}

void WebApp::FollowVideo() {
  if ((clip_ != nullptr) == video_.Showing()) return;
  if (video_.Showing()) {
    clip_ = OpenVideoClip(game_->GetWorld(), video_);
    quarry_audio_suspend(1);
  } else {
    clip_.reset();
    quarry_audio_suspend(0);
  }
}

void WebApp::Draw() {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  const InputField* focus = pointer_.Focused();
  const bool caretOn = static_cast<long long>(NowMs() / 500.0) % 2 == 0;
  if (!clip_) hitPoints_.Show(game_->GetWorld(), kHitPointBar, game_->Standing(), game_->State().HPBarShow.HP);
  renderer_.Draw(Shown(), std::max(w, 1), std::max(h, 1), focus && caretOn ? focus->label.Get() : nullptr);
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
  if (hidden) {
    store_.Flush();
    return false;
  }
  // The time spent hidden is not played as one long frame.
  lastMs_ = -1;
  renderer_.Invalidate();
  if (looping_) return false;
  looping_ = true;
  return true;
}

void WebApp::Pointer(int kind, float x, float y) {
  World& world = Shown();
  Object* hit = renderer_.Picture().HitTest(world, x, y);
  switch (kind) {
    case kDown:
      pointer_.Down(world, hit);
      break;
    case kUp:
      pointer_.Up(world, hit);
      break;
    case kMove:
      pointer_.Hover(world, hit);
      break;
    default:
      pointer_.Up(world, nullptr);  // a cancelled press clicks nothing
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

void WebApp::RunFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) Step(dt);
  Draw();
}

void WebApp::Restart() {
  // A video that plays now was asked for by the game that goes.
  video_.Abandon();
  FollowVideo();
  game_.reset();
  store_.Flush();
  BuildGame();
}

bool WebApp::ImportSave(std::string_view text, std::string& error) {
  if (const ParsedSave parsed = ParseSaveText(text); !parsed.problem.empty()) {
    error = "the save cannot be read in full (" + parsed.problem + ")";
    return false;
  }
  // The old game goes first, so that nothing it writes lands in the new save.
  game_.reset();
  std::string problem;
  if (!store_.Replace(text, problem)) error = "the save was read but could not be stored";
  BuildGame();
  return error.empty();
}

bool WebApp::RunScript(std::string_view lines, std::string& out, std::string& error) {
  log_.record = true;
  audio_.record = true;
  int number = 0;
  while (!lines.empty()) {
    const size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    ++number;
    std::string lineError;
    if (!interpreter_.Execute(line, out, lineError)) {
      error = "line " + std::to_string(number) + ": " + lineError;
      return false;
    }
  }
  return true;
}

bool WebApp::Extra(std::string_view command, std::string_view args, std::string& out, std::string& error) {
  if (command == "where") return Where(args, out, error);
  if (command == "drawn") return DrawnQuery(args, out, error);
  return false;
}

Object* WebApp::Find(World& world, std::string_view args) const {
  // Class.Handler: the button bound to it; else the object of that name.
  const size_t dot = args.find('.');
  for (Object* o : world.Objects()) {
    if (!o->ActiveInHierarchy() || o->DestroyPending()) continue;
    if (dot == std::string_view::npos) {
      if (o->Name() == args) return o;
    } else if (const Button* b = o->GetComponent<Button>()) {
      for (const ClickBinding& c : b->Bindings())
        if (c.targetClass == args.substr(0, dot) && c.handler == args.substr(dot + 1)) return o;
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
  // tap it; while the bonus video plays, of its clip.
  World& world = Shown();
  Object* target = Find(world, args);
  // A game built since the last frame (a restart, an import) is drawn first.
  if (renderer_.Picture().WorldId() != world.Id()) Draw();
  view::Point at;
  if (!target || !renderer_.Picture().WidgetCentre(*target, at)) {
    error = "no widget drawn for " + std::string(args);
    return true;
  }
  const double ratio = Ratio();
  char line[64];
  std::snprintf(line, sizeof line, "%.1f %.1f\n", at.x / ratio, at.y / ratio);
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
