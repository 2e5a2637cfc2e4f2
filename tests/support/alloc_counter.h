// Counts the program's heap allocations, for the tests and benchmarks that
// show a path makes none. A program that links alloc_counter.cpp has its
// global operator new and delete replaced by counting ones.
#pragma once

namespace quarry::testing_support {

// Allocations made through operator new since the program started.
long long Allocations();

}  // namespace quarry::testing_support
