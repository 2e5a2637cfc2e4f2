// The browser game's entry: the animation-frame loop, the page's visibility,
// and the functions the page's script calls.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "support/alloc_counter.h"
#include "web/app.h"

namespace {

quarry::web::WebApp* app = nullptr;
std::string scriptOut, scriptError;

EM_BOOL OnAnimationFrame(double nowMs, void*) { return app->AnimationFrame(nowMs) ? EM_TRUE : EM_FALSE; }

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (app->SetHidden(e->hidden != 0)) emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return EM_FALSE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void quarry_pointer(int kind, float x, float y) { app->Pointer(kind, x, y); }
EMSCRIPTEN_KEEPALIVE void quarry_key(int code, int down) { app->KeyEvent(code, down != 0); }
EMSCRIPTEN_KEEPALIVE void quarry_text(const char* text) { app->Type(text); }
EMSCRIPTEN_KEEPALIVE void quarry_back() { app->Back(); }
EMSCRIPTEN_KEEPALIVE void quarry_flush() { app->Flush(); }

// Runs script lines; their output, or null when a line failed (see
// quarry_script_error).
EMSCRIPTEN_KEEPALIVE const char* quarry_script(const char* lines) {
  scriptOut.clear();
  scriptError.clear();
  const bool ok = app->RunScript(lines, scriptOut, scriptError);
  return ok ? scriptOut.c_str() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const char* quarry_script_error() { return scriptError.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* quarry_script_output() { return scriptOut.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* quarry_save_export() { return app->ExportSave().c_str(); }
// Null when the text was taken, else what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* quarry_save_import(const char* text) {
  scriptError.clear();
  return app->ImportSave(text, scriptError) ? nullptr : scriptError.c_str();
}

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
EMSCRIPTEN_KEEPALIVE double quarry_allocations() { return static_cast<double>(quarry::testing_support::Allocations()); }

}  // extern "C"

int main() {
  // Lives as long as the page; the runtime stays up after main returns.
  app = new quarry::web::WebApp();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
