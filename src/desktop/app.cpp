// The desktop game's window, frame loop, script host and screenshots.
#include "desktop/app.h"

#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/renderer_choice.h"
#include "media/art/sprites.h"
#include "platform/file_prefs.h"
#include "platform/save_files.h"
#include "platform/stop_signal.h"
#include "saves/save_check.h"
#include "scenes/layout.h"

namespace quarry::desktop {

namespace {

// The game logic's pace while the window shows; frames are drawn at most
// this often, and only those that differ.
constexpr double kStepSeconds = 1.0 / 60.0;
// Behind by more (a dragged window, a debugger), the game does not catch up.
constexpr int kMaxCatchUpSteps = 20;
// Once the picture has stood still this many steps, the loop wakes only for
// every few steps and runs them together: the same steps, fewer wake-ups.
// Any event wakes it at once, so a press still shows in the next frame; a
// change the game makes by itself shows at most three steps late.
constexpr int kStillStepsBeforeBatching = 30;
constexpr int kBatchedSteps = 4;
// Still for a second more, every eighth step: a change the game makes by
// itself then shows at most seven steps late; for two seconds more, every
// fifteenth, at most a quarter of a second late.
constexpr int kStillStepsBeforeLongBatching = kStillStepsBeforeBatching + 60;
constexpr int kLongBatchedSteps = 8;
constexpr int kStillStepsBeforeLongerBatching = kStillStepsBeforeLongBatching + 120;
constexpr int kLongerBatchedSteps = 15;

// The performance counter, and SDL's wait for events.
class SdlLoopClock : public LoopClock {
 public:
  double Now() override {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  void WaitUntil(double seconds) override {
    const double left = seconds - Now();
    if (left <= 0) return;
    // Whole milliseconds, rounded up: the schedule is kept by the deadline,
    // so waking a little late never adds up.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
  }
};

void SetIcon(SDL_Window* window) {
  art::Canvas icon = art::PaintSprite("pickaxe_0");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.Pixels().data()), icon.Width(),
                                                      icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window, s);
  SDL_FreeSurface(s);
}

}  // namespace

App::App(Options options)
    : options_(std::move(options)),
      scripted_(!options_.scriptPath.empty()),
      seededRandom_(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())),
      // A script reads the log and what was heard, and its log lines stay
      // out of standard error; play logs there and records nothing.
      host_(HostConfig{.log = scripted_ ? nullptr : &stderrLog_, .record = scripted_, .files = &files_}, this) {}

App::~App() {
  host_.Close();
  overlay_.reset();
  input_.reset();
  renderer_.reset();
  sdlAudio_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfOpen_) TTF_Quit();
  SDL_Quit();
}

bool RefusalBoxWanted(bool playing, const char* videoDriver, const char* display, const char* waylandDisplay) {
  if (!playing) return false;
  const std::string driver = videoDriver ? videoDriver : "";
  if (driver == "offscreen" || driver == "dummy") return false;
  return (display && *display) || (waylandDisplay && *waylandDisplay);
}

std::string RefusalText(std::string_view error) {
  const bool otherCopy = error.find("another copy of Quarry") != std::string_view::npos;
  return "Quarry cannot start: " + std::string(error) + ".\n\n" +
         (otherCopy ? "Close the other copy of the game, then start it again."
                    : "Nothing was written. Check the path given with --store or --settings, then start the game "
                      "again.");
}

void App::ShowRefusal(const std::string& error) const {
  const bool playing = !scripted_ && options_.screenshotPath.empty();
  if (!storeRefused_ || !RefusalBoxWanted(playing, std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                          std::getenv("WAYLAND_DISPLAY")))
    return;
  // Shown before SDL starts, so it needs no window of ours.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quarry", RefusalText(error).c_str(), nullptr);
}

bool App::Init(std::string& error) {
  // Play keeps its save in the user's data folder; scripts and screenshots
  // touch a file only when told to.
  std::string storePath = options_.storePath;
  const bool playing = !scripted_ && options_.screenshotPath.empty();
  if (storePath.empty() && playing) {
    storePath = DefaultStorePath();
    if (storePath.empty()) stderrLog_.Warning("no home folder: this game will not be saved");
  }
  if (!storePath.empty() && !host_.OpenStore(storePath, error)) {
    badOption_ = true;
    storeRefused_ = true;
    return false;
  }
  // The settings likewise, from the user's config folder; when that cannot
  // be had, play goes on with them kept in memory.
  if (!options_.settingsPath.empty()) {
    if (!host_.OpenSettings(options_.settingsPath, error)) {
      badOption_ = true;
      storeRefused_ = true;
      return false;
    }
  } else if (playing) {
    const std::string settingsPath = DefaultSettingsPath();
    std::string why = "no home folder";
    if (settingsPath.empty() || !host_.OpenSettings(settingsPath, why))
      stderrLog_.Warning("the settings will not be kept after this run: " + why);
  }
  stderrLog_.SetLeast(options_.verbose ? LogLevel::Info : LogLevel::Warning);
  sdlAudio_.emplace(host_.GameLog());
  // A script has the services the headless driver has, so that it means the
  // same in both; only the sound and the picture are real (and the bonus
  // video when --ads asks for it).
  FrontServices services;
  services.audio = &*sdlAudio_;
  // A desktop has no vibration motor, also under a script.
  services.vibrator = &noVibration_;
  services.decimalSeparator = LocaleDecimalSeparator();
  if (!scripted_) {
    xdgUrls_.emplace(host_.GameLog());
    services.random = &seededRandom_;
    services.clock = &systemClock_;
    services.urls = &*xdgUrls_;
  }
  if (!scripted_ || !options_.ads.empty()) {
    BonusVideoService::Settings video;
    video.mode = options_.ads == "off"    ? BonusVideoService::Mode::Off
                 : options_.ads == "fail" ? BonusVideoService::Mode::Fail
                                          : BonusVideoService::Mode::On;
    video.loadSeconds = options_.adLoadSeconds;
    video.videoSeconds = options_.adVideoSeconds;
    services.video = video;
  }
  host_.Start(services);
  // The sprites of the first picture are painted while SDL, the fonts and
  // the window start.
  workshop_ = std::make_unique<SpriteWorkshop>(SpriteWorkshop::DefaultWorkers());
  workshop_->PaintShown(host_.Shown());
  InstallStopSignalHandlers();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  ttfOpen_ = true;

  std::string regular = options_.fontPath, bold = options_.fontPath;
  if (regular.empty()) {
    regular = FindFontFile("DejaVu Sans", false);
    bold = FindFontFile("DejaVu Sans", true);
  }
  if (regular.empty()) {
    error = "no font found: install fonts-dejavu-core or pass --font PATH";
    return false;
  }
  if (TTF_Font* probe = TTF_OpenFont(regular.c_str(), 12)) {
    TTF_CloseFont(probe);
  } else {
    error = "cannot open font '" + regular + "': " + TTF_GetError();
    badOption_ = !options_.fontPath.empty();
    return false;
  }

  // A window larger than the display shows only costs time and memory (and
  // without a display, more than the game's canvas at its tallest adds no
  // detail).
  int maxWidth = static_cast<int>(kLogicalWidth), maxHeight = static_cast<int>(view::kTallestHeight);
  SDL_Rect usable{};
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy" && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0) {
    maxWidth = usable.w;
    maxHeight = usable.h;
  }
  const int askedWidth = options_.width, askedHeight = options_.height;
  if (FitWindow(options_.width, options_.height, maxWidth, maxHeight))
    stderrLog_.Warning("a " + std::to_string(askedWidth) + "x" + std::to_string(askedHeight) +
                       " window is more than can be shown here; using " + std::to_string(options_.width) + "x" +
                       std::to_string(options_.height));

  // Play opens the window as it was left; scripts and screenshots always
  // open it as the command line says.
  std::optional<WindowState> saved;
  if (playing) {
    windowStatePath_ = DefaultWindowStatePath();
    saved = LoadWindowState(windowStatePath_);
  }
  std::vector<SDL_Rect> displays(static_cast<size_t>(std::max(SDL_GetNumVideoDisplays(), 0)));
  for (size_t i = 0; i < displays.size(); ++i)
    if (SDL_GetDisplayBounds(static_cast<int>(i), &displays[i]) != 0) displays[i] = {};
  const WindowState opened = ChooseWindowState(options_, saved, displays);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opened.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = opened.hasPosition ? opened.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = opened.hasPosition ? opened.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow("Quarry", x, y, opened.width, opened.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  windowKeeper_.Attach(window_, opened);
  SDL_SetWindowMinimumSize(window_, 180, 320);
  // Scripts and screenshots run as fast as they can; play follows vsync
  // where there is one.
  if (!CreateSdlRenderer(playing, error)) return false;
  renderer_ = std::make_unique<Renderer>(sdlRenderer_, regular, bold, std::move(workshop_));
  stderrLog_.Info("renderer: " + rendererNote_);
  input_ = std::make_unique<InputMapper>(*renderer_);
  // Scripts were written with the developer keys; play asks for them.
  input_->developerKeys = options_.developer || scripted_;
  overlay_ = std::make_unique<VideoOverlay>(*renderer_, host_);

  return true;
}

bool App::CreateSdlRenderer(bool vsync, std::string& error) {
  GpuFacts facts = ReadGpuFacts();
  facts.option = options_.renderer;
  if (const char* driver = SDL_GetCurrentVideoDriver()) facts.videoDriver = driver;
  if (!IsRendererName(facts.environment)) {
    stderrLog_.Warning("QUARRY_RENDERER wants auto, software or gl, not '" + facts.environment + "'");
    facts.environment.clear();
  }
  RendererChoice choice = ChooseRenderer(facts);
  const bool automatic = facts.option.empty() && facts.environment.empty();
  if (!choice.software) {
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    SDL_RendererInfo info{};
    if (sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name &&
        std::string_view(info.name).rfind("opengl", 0) == 0) {
      // The GPU may still be a software rasterizer (Mesa's llvmpipe under a
      // virtual display): then it costs more than SDL's own.
      using GetString = const unsigned char* (*)(unsigned);
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
      const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
      if (automatic && IsSoftwareGl(gl)) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
        choice = {true, "GL is a software rasterizer (" + gl + ")"};
      } else {
        choice.reason += ", GL " + gl;
      }
    }
    if (!sdlRenderer_ && !choice.software) choice = {true, std::string("no accelerated renderer: ") + SDL_GetError()};
  }
  if (choice.software) {
    // Straight to the window's surface, with no GL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdlRenderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  rendererNote_ = std::string(choice.software ? "software" : "accelerated") + " (" + choice.reason + ")";
  return true;
}

void App::GameBuilt() {
  if (input_) input_->Reset();
}

void App::VideoShowing(bool showing) {
  if (showing) {
    sdlAudio_->Suspend();
  } else {
    overlay_->Closed();
    sdlAudio_->Resume();
  }
}

bool App::PumpEvents(bool wait) {
  SDL_Event e;
  // A bounded wait, so that a stop signal is still noticed while hidden.
  bool have = wait ? SDL_WaitEventTimeout(&e, 250) == 1 : SDL_PollEvent(&e) == 1;
  if (have) eventsArrived_ = true;
  while (have) {
    if (e.type == SDL_QUIT) {
      quit_ = true;
    } else if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) {
      Dropped(e);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
      if (!e.key.repeat) windowKeeper_.ToggleFullscreen();
    } else if (e.type == SDL_WINDOWEVENT) {
      windowKeeper_.Handle(e);
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // The player may be gone for good now: the save is written at once.
          hidden_ = true;
          host_.SetHidden(true);
          host_.Flush();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // What was on the window may be gone.
          hidden_ = false;
          host_.SetHidden(false);
          renderer_->Invalidate();
          break;
        default:
          break;
      }
    } else if (overlay_ && overlay_->IsOpen()) {
      overlay_->Handle(e);
    } else {
      input_->Handle(host_.GetGame().GetWorld(), e);
    }
    have = SDL_PollEvent(&e) == 1;
  }
  return !quit_;
}

void App::Dropped(const SDL_Event& e) {
  if (!e.drop.file) return;
  const std::string what = e.drop.file;
  SDL_free(e.drop.file);
  SaveCopy copy;
  if (e.type == SDL_DROPTEXT) {
    copy.source = SaveCopy::Source::Paste;
    copy.text = what;
  } else {
    std::string why;
    if (!ReadSaveFile(what, copy, why)) {
      host_.notices.Warning("The dropped file could not be read: " + why + ".");
      return;
    }
  }
  host_.OfferSave(std::move(copy));
}

bool App::ExportSave(const std::string& text, std::string& told) {
  const std::string folder = DownloadFolder();
  if (folder.empty()) {
    told = "The game could not be exported: there is no home folder to write it in.";
    return false;
  }
  std::string path, why;
  if (!WriteNewSaveFile(folder, ExportFileName(std::time(nullptr)), text, path, why)) {
    host_.GameLog().Warning("exporting the save failed: " + why);
    const size_t cause = why.rfind(": ");
    told = "The game could not be exported to " + folder + ": " +
           (cause == std::string::npos ? why : why.substr(cause + 2)) + ".";
    return false;
  }
  const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
  told = "Your game was exported to " + path + (copied ? ", and its text copied to the clipboard." : ".");
  return true;
}

bool App::PasteSave() {
  SaveCopy copy;
  copy.source = SaveCopy::Source::Paste;
  if (SDL_HasClipboardText()) {
    char* text = SDL_GetClipboardText();
    if (text) copy.text = text;
    SDL_free(text);
  }
  host_.OfferSave(std::move(copy));
  return true;
}

void App::Frame(float dt, bool present) {
  Step(dt);
  Draw();
  if (present) {
    Present();
  }
}

void App::Step(float dt) {
  sdlAudio_->Poll();
  if (xdgUrls_) xdgUrls_->Reap();
  host_.SetHidden(hidden_);
  host_.Step(dt);
}

void App::Present() {
  renderer_->Present();
  if (++presented_ > 1) return;
  // For measuring the start: compared with the time of the exec.
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  char line[96];
  std::snprintf(line, sizeof line, "first frame presented (wall clock %lld.%06ld)", static_cast<long long>(wall.tv_sec),
                wall.tv_nsec / 1000);
  stderrLog_.Info(line);
}

bool App::Show() {
  if (overlay_->IsOpen()) {
    // The clip moves all the time.
    overlay_->Draw();
  } else {
    World& world = host_.GetGame().GetWorld();
    input_->BeforeDraw(world);
    if (!renderer_->Prepare(world)) return false;
    renderer_->Render();
  }
  Present();
  return true;
}

void App::Draw() {
  if (overlay_->IsOpen()) {
    overlay_->Draw();
    return;
  }
  World& world = host_.GetGame().GetWorld();
  input_->BeforeDraw(world);
  renderer_->Draw(world);
}

void App::RunFrames(Host& host, int count, float dt) {
  for (int i = 0; i < count && host.GetGame().Running() && !StopRequested(); ++i) {
    PumpEvents(false);
    Frame(dt);
  }
}

bool App::Extra(std::string_view command, std::string_view args, std::string&, std::string& error) {
  if (command == "play") {
    // The play loop for that long: the game at its own pace, drawn only
    // when the picture changes, as a player sees it (for measuring).
    const std::string text(args);
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(seconds >= 0 && seconds <= 86400)) {
      error = "play wants seconds from 0 to 86400";
      return true;
    }
    PlayFor(seconds);
    return true;
  }
  if (command != "screenshot") return false;
  if (args.empty()) {
    error = "screenshot needs a file name";
    return true;
  }
  // The picture of the current state, as the last frame left it.
  Draw();
  std::string why;
  if (!renderer_->Screenshot(std::string(args), why)) error = "screenshot " + std::string(args) + ": " + why;
  Present();
  return true;
}

int App::Run() {
  int status = scripted_ ? RunScript() : !options_.screenshotPath.empty() ? RunScreenshot() : RunLoop();
  // The last commit: a save that could not be written fails the run.
  const Host::Closing closing = host_.Close();
  if (!closing.saved) {
    std::fprintf(stderr, "quarry: %s\n", closing.problem.c_str());
    if (status == 0) status = 1;
  }
  return status;
}

void App::PlayFor(double seconds) {
  SdlLoopClock sdlClock;
  LoopClock& clock = loopClock_ ? *loopClock_ : sdlClock;
  // The sprites of the mining screen, painted while the menu shows.
  renderer_->PaintAhead(
      {"block_wood", "block_brick",       "block_steel", "boss",       "bonus_target", "panel",     "field",
       "coin",       "wood_icon",         "brick_icon",  "steel_icon", "sell_button",  "icon_shop", "icon_rebuild",
       "icon_skins", "icon_achievements", "icon_code",   "icon_info",  "icon_reset",   "icon_ad"});
  const double start = clock.Now(), until = start + seconds;
  const uint64_t presentedBefore = presented_;
  double next = start;
  uint64_t stepsRun = 0;
  bool iconSet = false;
  int stillSteps = 0;
  while (host_.GetGame().Running() && !StopRequested() && next < until) {
    // Hidden or minimised: nothing runs; sleep until something happens.
    if (!PumpEvents(hidden_)) break;
    if (hidden_) {
      next = clock.Now();
      continue;
    }
    const double now = clock.Now();
    const bool batching = stillSteps >= kStillStepsBeforeBatching && !eventsArrived_;
    const int batch = stillSteps >= kStillStepsBeforeLongerBatching ? kLongerBatchedSteps
                      : stillSteps >= kStillStepsBeforeLongBatching ? kLongBatchedSteps
                                                                    : kBatchedSteps;
    const double due = batching ? next + (batch - 1) * kStepSeconds : next;
    if (now < due) {
      clock.WaitUntil(std::min(due, until));
      if (clock.Now() >= until) break;
      continue;
    }
    eventsArrived_ = false;
    // Every step is of the same length, so the game plays the same however
    // seldom the picture changes; a long stall is not caught up with.
    int steps = 0;
    while (next <= now && steps < kMaxCatchUpSteps && host_.GetGame().Running()) {
      Step(static_cast<float>(kStepSeconds));
      next += kStepSeconds;
      ++steps;
    }
    if (next <= now) next = now + kStepSeconds;
    stepsRun += static_cast<uint64_t>(steps);
    steps_ += static_cast<uint64_t>(steps);
    if (host_.GetGame().Running()) stillSteps = Show() ? 0 : stillSteps + steps;
    // Painting the icon waits until the first picture is up.
    if (!iconSet && presented_ > 0 && !scripted_) {
      SetIcon(window_);
      iconSet = true;
    }
  }
  char line[128];
  std::snprintf(line, sizeof line, "presented %llu frames in %.1f s, %llu steps of the game",
                static_cast<unsigned long long>(presented_ - presentedBefore), clock.Now() - start,
                static_cast<unsigned long long>(stepsRun));
  stderrLog_.Info(line);
}

int App::RunLoop() {
  PlayFor(std::numeric_limits<double>::infinity());
  std::string why;
  if (!windowStatePath_.empty() && !SaveWindowState(windowStatePath_, windowKeeper_.Current(), why))
    stderrLog_.Warning("the window's size and place are not remembered: " + why);
  return 0;
}

int App::RunScript() {
  std::ifstream file(options_.scriptPath);
  struct stat st {};
  if (stat(options_.scriptPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fprintf(stderr, "quarry: the script '%s' is a folder\n", options_.scriptPath.c_str());
    return 2;
  }
  if (!file) {
    std::fprintf(stderr, "quarry: cannot open script '%s'\n", options_.scriptPath.c_str());
    return 2;
  }
  const bool ok = host_.RunScript(file, std::cout, std::cerr);
  if (StopRequested()) return 130;
  return ok ? 0 : 1;
}

int App::RunScreenshot() {
  for (int i = 0; i < options_.frames && host_.GetGame().Running(); ++i) {
    PumpEvents(false);
    Frame(1.0f / 60.0f, i + 1 < options_.frames);
  }
  std::string why;
  if (!renderer_->Screenshot(options_.screenshotPath, why)) {
    std::fprintf(stderr, "quarry: cannot write screenshot '%s': %s\n", options_.screenshotPath.c_str(), why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace quarry::desktop
