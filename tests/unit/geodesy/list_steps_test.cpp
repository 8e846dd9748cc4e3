// The list forms of the two-coordinate conversions against their point
// forms, bit for bit: every pair of a set of values from the country's
// coordinates to the far outside (the origin, the axes, the poles of the
// frames, huge values, infinities, NaN of both signs), more pairs than one
// batch holds, so that batch edges, the origin's own result, the quadrant
// bands and the values a guard clamps all meet both forms.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "eov_projection.hpp"
#include "etrs89.hpp"
#include "gauss_kruger.hpp"
#include "gauss_sphere.hpp"
#include "oblique_cylinders.hpp"
#include "szt_stereographic.hpp"

namespace mx {
namespace {

using PointForm = std::function<PlanePoint(double, double)>;
using ListForm = std::function<void(std::span<double>, std::span<double>)>;

// One conversion in both forms. The list form overwrites its two spans in place: the first ends
// with what the point form returns as y, the second with its x.
struct ListCase {
  std::string name;
  PointForm point;
  ListForm list;
};

// The 26 values serve as either coordinate of every conversion, with no regard to unit or meaning,
// so a latitude may well be 1e300. Both forms must agree there too.
std::vector<double> values() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {0.0,   -0.0,     1e-12,    -1e-9,   0.3,     -0.8,    0.822,  1.5707963267948966, -1.5707963267948966,
          3.2,   19.05,    47.1,     -91.0,   1000.0,  -5e4,    2e5,    6.5e5,              -6.5e5,
          4.5e6, 5.224e6,  1e7,      1e300,   inf,     -inf,    nan,    -nan};
}

// The bits of a number; every NaN alike.
std::uint64_t bits(double v) {
  // Comparing bits tells 0.0 from -0.0, which == would not, and lets a NaN match a NaN, which ==
  // never does. Sign and payload of a NaN are dropped first, so they may differ between the forms.
  return std::isnan(v) ? std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN())
                       : std::bit_cast<std::uint64_t>(v);
}

class ListForms : public testing::TestWithParam<ListCase> {};

// Builds all 26 × 26 = 676 pairs, runs the list form once over the whole columns, then the point
// form on each pair. Pair i holds value i / 26 first and value i % 26 second, so the index in a
// failure message leads back to its inputs.
TEST_P(ListForms, GiveEveryPointTheBitsOfThePointForm) {
  const std::vector<double> v = values();
  std::vector<double> first, second;
  for (const double a : v) {
    for (const double b : v) {
      first.push_back(a);
      second.push_back(b);
    }
  }
  // The list form works on copies, because the point form still needs the untouched inputs
  // afterwards.
  std::vector<double> listFirst = first, listSecond = second;
  GetParam().list(listFirst, listSecond);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const PlanePoint expected = GetParam().point(first[i], second[i]);
    SCOPED_TRACE(testing::Message() << "point " << i << ": " << first[i] << ", " << second[i]);
    EXPECT_EQ(bits(listFirst[i]), bits(expected.y));
    EXPECT_EQ(bits(listSecond[i]), bits(expected.x));
  }
}

// Zone is a template parameter so that the lambdas can use it without a capture. The argument form
// picks the overload: a braced pair calls the point form, two spans the list form. The direction
// also goes into the name, as in "HerToSzt" and "SztToHer".
template <CylinderZone Zone>
ListCase cylinderCases(const char* name, bool toSzt) {
  if (toSzt) {
    return {std::string(name) + "ToSzt", [](double y, double x) { return cylinderToSzt(Zone, {y, x}); },
            [](std::span<double> y, std::span<double> x) { cylinderToSzt(Zone, y, x); }};
  }
  return {std::string("SztTo") + name, [](double y, double x) { return sztToCylinder(Zone, {y, x}); },
          [](std::span<double> y, std::span<double> x) { sztToCylinder(Zone, y, x); }};
}

// Lets conversions that end in angles share the PointForm signature: latitude travels in y and
// longitude in x, the order in which the list forms leave them in their spans.
PlanePoint asPlane(SpherePoint p) { return {p.lat, p.dLon}; }
PlanePoint asPlane(GeographicPoint p) { return {p.lat, p.lon}; }

// Both lambdas of a case must take the coordinates in the same order and pass the same extra
// arguments, such as the 21 or 15 of the Gauss-Krüger cases; otherwise the test would compare two
// different conversions. A new conversion needs only an entry here.
std::vector<ListCase> cases() {
  using enum CylinderZone;
  return {
      cylinderCases<northern>("Her", true),
      cylinderCases<northern>("Her", false),
      cylinderCases<middle>("Hkr", true),
      cylinderCases<middle>("Hkr", false),
      cylinderCases<southern>("Hdr", true),
      cylinderCases<southern>("Hdr", false),
      {"BesselSphereToSzt", [](double lat, double dLon) { return sphereToSzt({lat, dLon}); },
       [](std::span<double> a, std::span<double> b) { sphereToSzt(a, b); }},
      {"SztToBesselSphere", [](double y, double x) { return asPlane(sztToSphere({y, x})); },
       [](std::span<double> a, std::span<double> b) { sztToSphere(a, b); }},
      {"IuggSphereToEov", [](double lat, double dLon) { return sphereToEov({lat, dLon}); },
       [](std::span<double> a, std::span<double> b) { sphereToEov(a, b); }},
      {"EovToIuggSphere", [](double y, double x) { return asPlane(eovToSphere({y, x})); },
       [](std::span<double> a, std::span<double> b) { eovToSphere(a, b); }},
      {"BesselToSphere", [](double lat, double lon) { return asPlane(ellipsoidToSphere(besselGaussSphere, {lat, lon})); },
       [](std::span<double> a, std::span<double> b) { ellipsoidToSphere(besselGaussSphere, a, b); }},
      {"SphereToBessel",
       [](double lat, double dLon) { return asPlane(sphereToEllipsoid(besselGaussSphere, {lat, dLon})); },
       [](std::span<double> a, std::span<double> b) { sphereToEllipsoid(besselGaussSphere, a, b); }},
      {"IuggToSphere", [](double lat, double lon) { return asPlane(ellipsoidToSphere(iuggGaussSphere, {lat, lon})); },
       [](std::span<double> a, std::span<double> b) { ellipsoidToSphere(iuggGaussSphere, a, b); }},
      {"SphereToIugg", [](double lat, double dLon) { return asPlane(sphereToEllipsoid(iuggGaussSphere, {lat, dLon})); },
       [](std::span<double> a, std::span<double> b) { sphereToEllipsoid(iuggGaussSphere, a, b); }},
      {"EovToHd72", [](double y, double x) { return asPlane(eovToHd72({y, x})); },
       [](std::span<double> a, std::span<double> b) { eovToHd72(a, b); }},
      {"Hd72ToEov", [](double lat, double lon) { return hd72ToEov({lat, lon}); },
       [](std::span<double> a, std::span<double> b) { hd72ToEov(a, b); }},
      {"KrasovskyToGaussKruger", [](double lat, double lon) { return gaussKrugerForward(lat, lon, 21); },
       [](std::span<double> a, std::span<double> b) { gaussKrugerForward(a, b, 21); }},
      {"GaussKrugerToKrasovsky", [](double y, double x) { return asPlane(gaussKrugerInverse(y, x, 15)); },
       [](std::span<double> a, std::span<double> b) { gaussKrugerInverse(a, b, 15); }},
  };
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, or GoogleTest stops at registration.
INSTANTIATE_TEST_SUITE_P(Steps, ListForms, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mx
