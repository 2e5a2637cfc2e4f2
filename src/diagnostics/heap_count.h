// Counts the program's heap allocations, so that a test, a benchmark or the
// browser page can show that a path makes none. Linking heap_count.cpp (the
// quarry_heap_count library) replaces the global operator new and delete by
// counting ones; nothing else in the game links it.
#pragma once

namespace quarry {

// Allocations made through operator new since the program started.
long long HeapAllocations();

}  // namespace quarry
