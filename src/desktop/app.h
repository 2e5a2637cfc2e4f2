// The desktop game: window, services, the frame loop, scripts and
// screenshots.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/host.h"
#include "desktop/audio.h"
#include "desktop/input.h"
#include "desktop/options.h"
#include "desktop/renderer.h"
#include "desktop/system.h"
#include "desktop/video_overlay.h"
#include "desktop/window_state.h"

namespace quarry::desktop {

// The play loop's clock and its wait for events, replaced in tests.
class LoopClock {
 public:
  virtual ~LoopClock() = default;
  // Seconds from any fixed start.
  virtual double Now() = 0;
  // Returns at the time given, or sooner once an event is waiting.
  virtual void WaitUntil(double seconds) = 0;
};

// Whether a refusal before the window opens also gets SDL's message box: only
// when playing (no script, no screenshot) with a display to show it on, never
// under the offscreen or dummy drivers that tests use.
bool RefusalBoxWanted(bool playing, const char* videoDriver, const char* display, const char* waylandDisplay);
// The box's text: what happened and what the player can do.
std::string RefusalText(std::string_view error);

class App : public FrontEnd {
 public:
  explicit App(Options options);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Opens the window and builds the game; false with a reason in error.
  bool Init(std::string& error);
  // After a failed Init, the exit status: 2 when the options named something
  // unusable (the save path, the font), else 1.
  int InitFailureStatus() const { return badOption_ ? 2 : 1; }
  // After a failed Init: a save or settings store refused before the window
  // opens is also shown in SDL's message box, when a player sees a display.
  void ShowRefusal(const std::string& error) const;
  // Runs until the player quits, the script ends or the screenshot is
  // taken; returns the process's exit status.
  int Run();

  // One frame: input, the world, drawing. Used by scripts and benchmarks;
  // the play loop steps the world at its own pace and shows only frames
  // that differ.
  void Frame(float dt, bool present = true);
  // The game logic's frame (the world or the bonus video's clip, the sound,
  // the save), without drawing.
  void Step(float dt);
  // Draws and presents the picture if it can differ from the one shown;
  // true when it did.
  bool Show();
  // Frames presented so far, and steps of the play loop.
  uint64_t Presented() const { return presented_; }
  uint64_t Steps() const { return steps_; }
  // Which renderer draws, and why ("software: no GPU ...").
  const std::string& RendererNote() const { return rendererNote_; }
  void SetLoopClock(LoopClock* clock) { loopClock_ = clock; }
  Renderer& GetRenderer() { return *renderer_; }
  // The bonus video's service and overlay; no service while a script drives
  // the scripted one.
  BonusVideoService* BonusVideo() { return host_.Video(); }
  VideoOverlay* Overlay() { return overlay_.get(); }
  SdlAudio& Sound() { return *sdlAudio_; }

  Host& GetHost() { return host_; }
  Game& GetGame() { return host_.GetGame(); }
  void RunFrames(int count, float dt) { host_.RunFrames(count, dt); }

  // The front end's side of the host.
  void RunFrames(Host& host, int count, float dt) override;
  bool Extra(std::string_view command, std::string_view args, std::string& out, std::string& error) override;
  void GameBuilt() override;
  void VideoShowing(bool showing) override;
  // The save to a file where the player's downloads go, and its text on the
  // clipboard; a paste from the clipboard; files dropped on the window.
  bool ExportSave(const std::string& text, std::string& told) override;
  bool PasteSave() override;
  bool TakesDroppedFiles() const override { return true; }

 private:
  // A file or a text dropped on the window goes to the Saves panel.
  void Dropped(const SDL_Event& e);
  // Handles pending events; false once the window was closed.
  bool PumpEvents(bool wait);
  // The game's picture, or the bonus video in its place while one plays.
  void Draw();
  int RunLoop();
  void Present();
  // The play loop until the game quits or that many seconds have passed.
  void PlayFor(double seconds);
  // The SDL renderer this machine draws best with; false with a reason.
  bool CreateSdlRenderer(bool vsync, std::string& error);
  int RunScript();
  int RunScreenshot();

  Options options_;
  bool scripted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  bool ttfOpen_ = false;
  bool hidden_ = false, quit_ = false;
  uint64_t presented_ = 0, steps_ = 0;
  // Set when PumpEvents handled any event: the play loop then runs what is due.
  bool eventsArrived_ = false;
  std::string rendererNote_;
  LoopClock* loopClock_ = nullptr;
  // Play remembers the window in this file; empty for scripts and screenshots.
  std::string windowStatePath_;
  WindowKeeper windowKeeper_;
  bool badOption_ = false;
  bool storeRefused_ = false;

  // The real services of play; a script keeps the host's scripted ones but
  // for the sound (and the bonus video when asked for).
  StderrLog stderrLog_;
  std::optional<SdlAudio> sdlAudio_;
  SeededRandom seededRandom_;
  SystemClock systemClock_;
  NullVibrator noVibration_;
  std::optional<XdgUrlOpener> xdgUrls_;
  SaveFiles files_;

  // Painting from the start; the renderer takes it over.
  std::unique_ptr<SpriteWorkshop> workshop_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<VideoOverlay> overlay_;
  // Last, so that the game goes before what it plays and draws on.
  Host host_;
};

}  // namespace quarry::desktop
