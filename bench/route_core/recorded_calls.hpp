// The maths library calls of one route, recorded with their arguments by
// math_interposer.cpp, and the library's own functions to make them again.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace mx::bench {

enum class LibraryFunction : std::size_t { sin, cos, sincos, tan, atan, atan2, asin, exp, log, pow, sinh, cosh, sqrt, count };

inline constexpr std::size_t libraryFunctionCount = static_cast<std::size_t>(LibraryFunction::count);

// Arguments by function, in the order of the calls; `second` only for the
// functions of two arguments.
struct RecordedCalls {
  std::array<std::vector<double>, libraryFunctionCount> first;
  std::array<std::vector<double>, libraryFunctionCount> second;

  void add(LibraryFunction f, double a) { first[static_cast<std::size_t>(f)].push_back(a); }
  void add(LibraryFunction f, double a, double b) {
    add(f, a);
    second[static_cast<std::size_t>(f)].push_back(b);
  }
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& list : first) n += list.size();
    return n;
  }
};

// Where the calls go while a route runs under recording; null otherwise.
// The one piece of shared state of this bench program: interposed
// functions have no other way to reach their recorder.
RecordedCalls*& recorder();

using Unary = double (*)(double);
using Binary = double (*)(double, double);
using SineCosine = void (*)(double, double*, double*);

// The library's own functions, past the ones this program defines.
Unary realUnary(LibraryFunction f);
Binary realBinary(LibraryFunction f);
SineCosine realSineCosine();

}  // namespace mx::bench
