// The desktop game's window, frame loop, script host and screenshots.
#include "desktop/app.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "desktop/fonts.h"
#include "media/art/sprites.h"
#include "platform/stop_signal.h"
#include "scenes/layout.h"

namespace quarry::desktop {

namespace {

// A stall (a dragged window, a debugger) must not jump the game ahead.
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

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
      seededRandom_(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

App::~App() {
  game_.reset();
  store_->Flush();
  fileStore_.reset();
  overlay_.reset();
  input_.reset();
  renderer_.reset();
  teeAudio_.reset();
  sdlAudio_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfOpen_) TTF_Quit();
  if (imgOpen_) IMG_Quit();
  SDL_Quit();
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
  if (!storePath.empty()) {
    fileStore_ = FilePrefStore::Open(storePath, scripted_ ? static_cast<Log&>(recordingLog_) : stderrLog_, error);
    if (!fileStore_) {
      badOption_ = true;
      return false;
    }
    store_ = fileStore_.get();
  }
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
  imgOpen_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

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
  // without a display, more than the game's canvas adds no detail).
  int maxWidth = static_cast<int>(kLogicalWidth), maxHeight = static_cast<int>(kLogicalHeight);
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
  SetIcon(window_);
  // Scripts and screenshots run as fast as they can; play follows vsync.
  const bool vsync = scripted_ == false && options_.screenshotPath.empty();
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdlRenderer_, regular, bold);
  input_ = std::make_unique<InputMapper>(*renderer_);
  // Scripts were written with the developer keys; play asks for them.
  input_->developerKeys = options_.developer || scripted_;
  // A script keeps the scripted advertising service unless told otherwise,
  // so that it means the same as in the headless driver.
  if (!scripted_ || !options_.ads.empty()) {
    BonusVideoService::Settings video;
    video.mode = options_.ads == "off"    ? BonusVideoService::Mode::Off
                 : options_.ads == "fail" ? BonusVideoService::Mode::Fail
                                          : BonusVideoService::Mode::On;
    video.loadSeconds = options_.adLoadSeconds;
    video.videoSeconds = options_.adVideoSeconds;
    bonusVideo_.emplace(video, [this] { return videoClock_; });
    overlay_ = std::make_unique<VideoOverlay>(*renderer_, *bonusVideo_);
  }

  Log& log = scripted_ ? static_cast<Log&>(recordingLog_) : stderrLog_;
  sdlAudio_.emplace(log);
  if (scripted_) teeAudio_.emplace(*sdlAudio_, recordingAudio_);
  xdgUrls_.emplace(log);
  decimalSeparator_ = LocaleDecimalSeparator();

  random = &scriptedRandom_;
  clock = &fixedClock_;
  this->log = &recordingLog_;
  audio = &recordingAudio_;
  ads = bonusVideo_ ? nullptr : &scriptedAds_;
  prefs = store_;
  urlLog = &recordingUrls_;
  BuildGame();
  return true;
}

Services App::Bundle() {
  Services s;
  s.prefs = store_;
  s.decimalSeparator = decimalSeparator_;
  if (scripted_) {
    // The same services the headless driver has, so a script means the same
    // in both; only sound and the picture are real.
    s.random = &scriptedRandom_;
    s.clock = &fixedClock_;
    s.log = &recordingLog_;
    s.audio = &*teeAudio_;
    s.ads = &scriptedAds_;
    s.urls = &recordingUrls_;
    if (bonusVideo_) s.ads = &*bonusVideo_;
  } else {
    s.random = &seededRandom_;
    s.clock = &systemClock_;
    s.log = &stderrLog_;
    s.audio = &*sdlAudio_;
    s.ads = &*bonusVideo_;
    s.urls = &*xdgUrls_;
  }
  return s;
}

void App::BuildGame() {
  input_->Reset();
  game_ = std::make_unique<Game>(Bundle());
}

bool App::PumpEvents(bool wait) {
  SDL_Event e;
  // A bounded wait, so that a stop signal is still noticed while hidden.
  bool have = wait ? SDL_WaitEventTimeout(&e, 250) == 1 : SDL_PollEvent(&e) == 1;
  while (have) {
    if (e.type == SDL_QUIT) {
      quit_ = true;
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
      if (!e.key.repeat) windowKeeper_.ToggleFullscreen();
    } else if (e.type == SDL_WINDOWEVENT) {
      windowKeeper_.Handle(e);
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
          hidden_ = false;
          break;
        default:
          break;
      }
    } else if (overlay_ && overlay_->IsOpen()) {
      overlay_->Handle(e);
    } else {
      input_->Handle(game_->GetWorld(), e);
    }
    have = SDL_PollEvent(&e) == 1;
  }
  return !quit_;
}

void App::Frame(float dt, bool present) {
  sdlAudio_->Poll();
  videoClock_ += static_cast<double>(dt);
  if (bonusVideo_) bonusVideo_->SetCanShow(!hidden_);
  // Under the bonus video the game waits: no frame of it runs, so no damage,
  // timers or bonus time pass. The video's result reaches it in the first
  // frame after the video.
  if (overlay_ && overlay_->IsOpen())
    overlay_->Frame(dt);
  else
    game_->Frame(dt);
  FollowVideo();
  store_->Update(MonotonicSeconds());
  Draw();
  if (present) SDL_RenderPresent(sdlRenderer_);
}

void App::Draw() {
  if (overlay_ && overlay_->IsOpen()) {
    overlay_->Draw();
    return;
  }
  input_->BeforeDraw(game_->GetWorld());
  ShowHitPoints();
  renderer_->Draw(game_->GetWorld());
}

void App::ShowHitPoints() {
  hitPoints_.Show(game_->GetWorld(), kHitPointBar, game_->Standing(), game_->State().HPBarShow.HP);
}

void App::FollowVideo() {
  if (!overlay_ || overlay_->IsOpen() == bonusVideo_->Showing()) return;
  if (bonusVideo_->Showing()) {
    // The player's own pickaxe stars in the clip.
    const Object* pickaxe = game_->GetWorld().FindByName("Pickaxe");
    const Image* image = pickaxe ? pickaxe->GetComponent<Image>() : nullptr;
    overlay_->Open(image ? std::string_view(image->Sprite()) : std::string_view());
    sdlAudio_->Suspend();
  } else {
    overlay_->Close();
    sdlAudio_->Resume();
  }
}

void App::RunFrames(int count, float dt) {
  for (int i = 0; i < count && game_->Running() && !StopRequested(); ++i) {
    PumpEvents(false);
    Frame(dt);
  }
}

void App::Restart() {
  // A video that plays now was asked for by the game that goes.
  if (bonusVideo_) bonusVideo_->Abandon();
  FollowVideo();
  game_.reset();
  store_->Flush();
  BuildGame();
}

bool App::Extra(std::string_view command, std::string_view args, std::string&, std::string& error) {
  if (command != "screenshot") return false;
  if (args.empty()) {
    error = "screenshot needs a file name";
    return true;
  }
  // The picture of the current state, as the last frame left it.
  Draw();
  std::string why;
  if (!renderer_->Screenshot(std::string(args), why)) error = "screenshot " + std::string(args) + ": " + why;
  SDL_RenderPresent(sdlRenderer_);
  return true;
}

int App::Run() {
  if (scripted_) return RunScript();
  if (!options_.screenshotPath.empty()) return RunScreenshot();
  return RunLoop();
}

int App::RunLoop() {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  SDL_DisplayMode mode{};
  const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  while (game_->Running() && !StopRequested()) {
    // Hidden or minimised: draw nothing and sleep until something happens.
    if (!PumpEvents(hidden_)) break;
    if (hidden_) {
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::min(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)),
                              kMaxFrameSeconds);
    last = now;
    Frame(dt);
    // Where vsync is not honoured, do not spin faster than the display.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    const double budget = 1.0 / refresh;
    if (spent < budget - 0.002) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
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
  Interpreter interpreter(*this);
  const bool ok = interpreter.Run(file, std::cout, std::cerr);
  if (StopRequested()) return 130;
  return ok ? 0 : 1;
}

int App::RunScreenshot() {
  for (int i = 0; i < options_.frames && game_->Running(); ++i) {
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
