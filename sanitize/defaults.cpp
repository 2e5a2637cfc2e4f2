// What every program of a sanitizer build needs, compiled into it so that a
// run by hand behaves as the test suite's: the runtime options, the leaks
// and races that are not ours, and an SDL that loads no graphics driver.
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define QUARRY_ASAN 1
#elif defined(__SANITIZE_THREAD__)
#define QUARRY_TSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARRY_ASAN 1
#elif __has_feature(thread_sanitizer)
#define QUARRY_TSAN 1
#endif
#endif

#ifdef QUARRY_ASAN

// The environment still overrides these, option by option.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Memory that SDL and fontconfig keep until the process ends; none of it is
// ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\nleak:libfontconfig.so\n"; }

#endif

#ifdef QUARRY_TSAN

// The first race ends the run with the report.
extern "C" const char* __tsan_default_options() { return "halt_on_error=1:abort_on_error=1:second_deadlock_stack=1"; }

#endif

#if defined(QUARRY_ASAN) || defined(QUARRY_TSAN)

namespace {

// SDL's GL renderer and its accelerated window surface load Mesa, which is
// unloaded at exit before the leak check runs: its leaks then come from
// "unknown modules" that no suppression can name, and its own threads are
// not built for the race detector. The software renderer and a plain
// surface draw the same picture without it. A value already in the
// environment is kept.
[[maybe_unused]] const bool kPlainSdl = [] {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  return true;
}();

}  // namespace

#endif
