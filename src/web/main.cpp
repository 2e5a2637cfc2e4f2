// The browser game's entry: the animation-frame loop, the page's visibility,
// and the functions the page's script calls.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <ctime>
#include <string>

#include "diagnostics/heap_count.h"
#include "web/app.h"

namespace {

quarry::web::WebApp* app = nullptr;
std::string scriptOut, scriptError;

// While the picture stands still the page does not ask for animation frames
// (each costs the browser a frame of its own): a timer wakes it every four
// sixtieths of a second to play the steps due, every eight once it has stood
// still for a second more, every fifteen once it has for two seconds more
// (a picture that changes then shows it at most a quarter of a second
// late), and input or a changed picture brings the animation frames back.
constexpr double kStillWakeMs = 4000.0 / 60.0, kLongStillWakeMs = 8000.0 / 60.0, kLongerStillWakeMs = 15000.0 / 60.0;
constexpr int kLongStillDraws = quarry::web::WebApp::kStillDraws + 15, kLongerStillDraws = kLongStillDraws + 15;
long stillTimer = 0;  // 0 while animation frames run

void OnStillTimer(void*);

void WaitStill() {
  const int still = app->StillDraws();
  const double ms = still >= kLongerStillDraws ? kLongerStillWakeMs
                    : still >= kLongStillDraws ? kLongStillWakeMs
                                               : kStillWakeMs;
  stillTimer = emscripten_set_timeout(OnStillTimer, ms, nullptr);
}

EM_BOOL OnAnimationFrame(double nowMs, void*) {
  if (!app->AnimationFrame(nowMs)) return EM_FALSE;
  if (!app->Still()) return EM_TRUE;
  WaitStill();
  return EM_FALSE;
}

void OnStillTimer(void*) {
  stillTimer = 0;
  if (!app->AnimationFrame(emscripten_get_now(), true)) return;
  if (app->Still())
    WaitStill();
  else
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

// Input shows in the next animation frame.
void Wake() {
  if (stillTimer == 0) return;
  emscripten_clear_timeout(stillTimer);
  stillTimer = 0;
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (app->SetHidden(e->hidden != 0)) emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return EM_FALSE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void quarry_pointer(int kind, float x, float y, int pointer) {
  app->Pointer(kind, x, y, pointer);
  Wake();
}
EMSCRIPTEN_KEEPALIVE void quarry_key(int code, int down) {
  app->KeyEvent(code, down != 0);
  Wake();
}
EMSCRIPTEN_KEEPALIVE void quarry_text(const char* text) {
  app->Type(text);
  Wake();
}
EMSCRIPTEN_KEEPALIVE void quarry_back() {
  app->Back();
  Wake();
}
EMSCRIPTEN_KEEPALIVE void quarry_flush() { app->Flush(); }

// Runs script lines; their output, or null when a line failed (see
// quarry_script_error).
EMSCRIPTEN_KEEPALIVE const char* quarry_script(const char* lines) {
  scriptOut.clear();
  scriptError.clear();
  const bool ok = app->RunScript(lines, scriptOut, scriptError);
  Wake();
  return ok ? scriptOut.c_str() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const char* quarry_script_error() { return scriptError.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* quarry_script_output() { return scriptOut.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* quarry_save_export() { return app->SaveText().c_str(); }
// Null when the text was taken, else what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* quarry_save_import(const char* text) {
  scriptError.clear();
  return app->ImportSave(text, scriptError) ? nullptr : scriptError.c_str();
}

// A save from the file picker (source 0) or the paste box (1); written in
// seconds since the epoch, 0 when not known.
EMSCRIPTEN_KEEPALIVE void quarry_save_incoming(int source, const char* name, double written, const char* text) {
  quarry::SaveCopy copy;
  copy.source = source == 1 ? quarry::SaveCopy::Source::Paste : quarry::SaveCopy::Source::File;
  copy.name = name;
  copy.written = written > 0 ? static_cast<std::time_t>(written) : 0;
  copy.text = text;
  app->SaveIncoming(std::move(copy));
}
EMSCRIPTEN_KEEPALIVE void quarry_saves_clipboard_refused() { app->ClipboardRefused(); }

// 0: frames measured, 1: their CPU time in total (ms), 2: the longest (ms),
// 3: label pictures made so far.
EMSCRIPTEN_KEEPALIVE double quarry_stats(int which) {
  const auto& s = app->Stats();
  switch (which) {
    case 0:
      return s.count;
    case 1:
      return s.totalMs;
    case 2:
      return s.maxMs;
    default:
      return app->LabelRebuilds();
  }
}
EMSCRIPTEN_KEEPALIVE void quarry_stats_reset() { app->ResetStats(); }
EMSCRIPTEN_KEEPALIVE int quarry_compare_with_whole() { return app->CompareWithWhole(); }
// Heap allocations through operator new since the start, in the wasm heap.
EMSCRIPTEN_KEEPALIVE double quarry_allocations() { return static_cast<double>(quarry::HeapAllocations()); }

}  // extern "C"

int main() {
  // Lives as long as the page; the runtime stays up after main returns.
  app = new quarry::web::WebApp();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
