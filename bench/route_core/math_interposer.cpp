// The maths functions the steps call, defined in this program so that the
// steps linked into it call these: each forwards to the library's own
// function and, while a route is recorded, notes its arguments.  No
// <cmath> here: this file defines the names that header declares.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "recorded_calls.hpp"

namespace mx::bench {

namespace {

// RTLD_NEXT starts the search after the object holding this code, so it finds the library's
// definition. An ordinary lookup could return this program's own function, and forwarding would
// then recurse without end.
void* lookUp(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    std::fprintf(stderr, "no %s in the maths library\n", name);
    std::exit(1);
  }
  return f;
}

// Indexed by LibraryFunction, so the order must match the enumerators: pow is 9 and kNames[9] is
// "pow". A mismatch would compile and silently forward to another function.
constexpr const char* kNames[] = {"sin", "cos", "sincos", "tan", "atan", "atan2", "asin",
                                  "exp", "log", "pow",    "sinh", "cosh", "sqrt"};

// Each address is looked up on first use and kept, so later calls cost only a table read.
void* real(LibraryFunction f) {
  static void* table[libraryFunctionCount] = {};
  void*& slot = table[static_cast<std::size_t>(f)];
  if (!slot) slot = lookUp(kNames[static_cast<std::size_t>(f)]);
  return slot;
}

double forward(LibraryFunction f, double a) {
  if (RecordedCalls* calls = recorder()) calls->add(f, a);
  return realUnary(f)(a);
}

double forward(LibraryFunction f, double a, double b) {
  if (RecordedCalls* calls = recorder()) calls->add(f, a, b);
  return realBinary(f)(a, b);
}

}  // namespace

// Returned by reference so that main can assign it. The pointer does not own the record, so it
// must be set back to null before that object goes away.
RecordedCalls*& recorder() {
  static RecordedCalls* calls = nullptr;
  return calls;
}

// The cast is unchecked: f must name a function of one argument here, and of two in realBinary.
Unary realUnary(LibraryFunction f) { return reinterpret_cast<Unary>(real(f)); }
Binary realBinary(LibraryFunction f) { return reinterpret_cast<Binary>(real(f)); }
SineCosine realSineCosine() { return reinterpret_cast<SineCosine>(real(LibraryFunction::sincos)); }

}  // namespace mx::bench

using mx::bench::LibraryFunction;

extern "C" {
double sin(double x) { return mx::bench::forward(LibraryFunction::sin, x); }
double cos(double x) { return mx::bench::forward(LibraryFunction::cos, x); }
double tan(double x) { return mx::bench::forward(LibraryFunction::tan, x); }
double atan(double x) { return mx::bench::forward(LibraryFunction::atan, x); }
double asin(double x) { return mx::bench::forward(LibraryFunction::asin, x); }
double exp(double x) { return mx::bench::forward(LibraryFunction::exp, x); }
double log(double x) { return mx::bench::forward(LibraryFunction::log, x); }
double sinh(double x) { return mx::bench::forward(LibraryFunction::sinh, x); }
double cosh(double x) { return mx::bench::forward(LibraryFunction::cosh, x); }
double sqrt(double x) { return mx::bench::forward(LibraryFunction::sqrt, x); }
double atan2(double y, double x) { return mx::bench::forward(LibraryFunction::atan2, y, x); }
double pow(double x, double y) { return mx::bench::forward(LibraryFunction::pow, x, y); }
// Noted as one call with one argument, though it yields two results; replay likewise makes it once
// per entry.
void sincos(double x, double* s, double* c) {
  if (mx::bench::RecordedCalls* calls = mx::bench::recorder()) calls->add(LibraryFunction::sincos, x);
  mx::bench::realSineCosine()(x, s, c);
}
}
