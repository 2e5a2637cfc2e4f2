// The game in the browser: its services, the animation-frame loop, the
// pointer, keys and back gesture, and the script language for the page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/host.h"
#include "view/pointer.h"
#include "web/canvas.h"
#include "web/services.h"

namespace quarry::web {

class WebApp : public FrontEnd {
 public:
  // Kinds of pointer event the page passes on.
  enum PointerKind { kDown = 0, kUp = 1, kMove = 2, kCancel = 3 };
  // Keys the page passes on, as the character each types: Escape (the back
  // key), Backspace, Enter, Space, '0' to '9' and 'A' to 'Z'.
  static constexpr int kEscape = 27, kBackspace = 8, kEnter = 13;

  WebApp();
  ~WebApp() override;
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // One animation frame at the page's clock (milliseconds); false stops the
  // loop, as it does while the page is hidden. batched: the time since the
  // last frame is played as steps of about a sixtieth of a second each.
  bool AnimationFrame(double nowMs, bool batched = false);
  // The picture has stood still for a while: the page may wake less often.
  bool Still() const { return renderer_.StillDraws() >= kStillDraws; }
  static constexpr int kStillDraws = 30;
  // Draws in a row that found the picture unchanged.
  int StillDraws() const { return renderer_.StillDraws(); }
  // x, y in the canvas's device pixels; pointer: which one (each finger is
  // one of its own).
  void Pointer(int kind, float x, float y, int pointer);
  void KeyEvent(int code, bool down);
  void Type(const char* text);
  // The browser's back gesture: the back key pressed and released.
  void Back();
  // Hidden: the save is committed and the loop stops; shown again: true when
  // the caller must start the loop again.
  bool SetHidden(bool hidden);
  void Flush() { host_.Flush(); }

  // The save's text, for moving it to the desktop game by copy and paste.
  const std::string& SaveText() { return store_->Text(); }
  // Replaces the game by a save's text, the game that goes kept as a
  // backup; false with the sentence that refuses it, nothing changed.
  bool ImportSave(std::string_view text, std::string& error);
  // A save that came in through the file picker or the paste box.
  void SaveIncoming(SaveCopy copy) { host_.OfferSave(std::move(copy)); }
  // The clipboard refused an export's text.
  void ClipboardRefused();

  // Runs script lines (one command a line); false with "line N: ..." in
  // error, after the output of the lines before it.
  bool RunScript(std::string_view lines, std::string& out, std::string& error);

  // CPU time of the frames drawn since the last reset: count, total and the
  // longest, in milliseconds.
  struct FrameStats {
    double count = 0, totalMs = 0, maxMs = 0;
  };
  const FrameStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  int LabelRebuilds() const { return renderer_.Rebuilds(); }
  // Pixels where the canvas differs from the last picture drawn whole.
  int CompareWithWhole() { return renderer_.CompareWithWhole(); }

  // The front end's side of the host.
  void RunFrames(Host& host, int count, float dt) override;
  bool Extra(std::string_view command, std::string_view args, std::string& out, std::string& error) override;
  void GameBuilt() override;
  void VideoShowing(bool showing) override;
  bool ExportSave(const std::string& text, std::string& told) override;
  bool PickSaveFile() override;
  bool PasteSave() override;
  bool HasFilePicker() const override { return true; }
  std::string StorageNote() override;

 private:
  void Step(float dt);
  void Draw();
  // where: the widget's centre; drawn: what the last frame drew of a label
  // or a meter.
  bool Where(std::string_view args, std::string& out, std::string& error);
  bool DrawnQuery(std::string_view name, std::string& out, std::string& error);
  // The object a where or drawn query names; nullptr when none is shown.
  Object* Find(World& world, std::string_view args) const;
  // Device pixels per CSS pixel.
  double Ratio() const;
  // What the player sees and touches: the clip while the video plays.
  World& Shown() { return host_.Shown(); }

  PageLog log_;
  PageAudio audio_;
  PageVibrator vibrator_;
  SeededRandom random_;
  SystemClock clock_;
  PageUrlOpener urls_;

  CanvasRenderer renderer_;
  view::PointerInput pointer_;
  // K, M, L and A reach the game from the keyboard only when the page's
  // address asks for them; scripts (quarry.run) always have them.
  bool developerKeys_ = false;
  // The game, its store on local storage (store_ points at it) and the bonus
  // video, whose clock runs with the frames, so that a hidden page pauses it.
  Host host_;
  LocalPrefStore* store_ = nullptr;

  double lastMs_ = -1;
  bool hidden_ = false;
  bool looping_ = true;
  bool firstFrameShown_ = false;
  // Persistent storage is asked for once the save is first stored.
  bool persistAsked_ = false;
  uint64_t framesDrawn_ = 0;
  FrameStats stats_;
};

}  // namespace quarry::web
