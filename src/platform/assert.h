// QUARRY_ASSERT(condition): what the code relies on, checked at run time in
// the debug and sanitizer builds (QUARRY_ASSERTS) and compiled out in
// release, where the condition is not evaluated.
#pragma once

namespace quarry {

// Writes the failed condition and where it is to standard error, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace quarry

#ifdef QUARRY_ASSERTS
#define QUARRY_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::quarry::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define QUARRY_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
