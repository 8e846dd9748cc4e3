// The projection formulas on lists of several batches against textbook
// versions written here independently: the conformal sphere through the
// isometric latitude, the oblique frames as rotations of the unit vector
// read back with atan2, the Mercator ordinate as asinh(tan φ), the Krüger
// series in complex arithmetic, the geocentric latitude by the classical
// iteration.  Only the defining constants are shared.  The lists run over
// the country and its surroundings and hold the SZT origin and the axes
// amid other points, so that a buffer, a batch edge or a point's own branch
// that goes wrong shows as a position far off.
//
// The stored sines and cosines of each origin and tilt are not exactly of
// unit norm (by up to 1e-10); the textbook versions turn by the angle they
// stand for, which puts up to a micrometre or two, on EOV some hundredths
// of a millimetre, between the two.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

#include "eov_projection.hpp"
#include "gauss_kruger.hpp"
#include "gauss_sphere.hpp"
#include "geocentric.hpp"
#include "geodetic_constants.hpp"
#include "oblique_cylinders.hpp"
#include "szt_stereographic.hpp"

namespace mx {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;

struct Pair {
  double first;
  double second;
};

// A unit vector of a sphere: c towards latitude 0 on the frame's central
// meridian, e towards 90° east of it, n towards the frame's north pole.
struct Vector {
  double c, e, n;
};

Vector fromAngles(double lat, double lon) {
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}
Pair toAngles(const Vector& v) { return {std::atan2(v.n, std::hypot(v.c, v.e)), std::atan2(v.e, v.c)}; }

// The frame turned about its east axis so that latitude `tilt` on the
// central meridian becomes latitude 0; `back` is the inverse turn.
Vector tiltedBy(const Vector& v, double tilt) {
  return {std::cos(tilt) * v.c + std::sin(tilt) * v.n, v.e, -std::sin(tilt) * v.c + std::cos(tilt) * v.n};
}
Vector back(const Vector& v, double tilt) { return tiltedBy(v, -tilt); }

// Mercator ordinate and its inverse, on the unit sphere.
double mercator(double lat) { return std::asinh(std::tan(lat)); }
double gudermann(double y) { return std::atan(std::sinh(y)); }

// Conformal sphere of an ellipsoid (Gauss 1844): the isometric latitude
// ψ = atanh(sin φ) − e atanh(e sin φ), and ψs = n ψ + ln k.
struct TextbookSphere {
  double e, k, n, lambda0;
};
constexpr TextbookSphere kBessel{bessel1841::e, bessel1841::k, bessel1841::n, bessel1841::lambda0};
constexpr TextbookSphere kIugg{iugg67::e, iugg67::k, iugg67::n, iugg67::lambda0};

double isometric(double e, double phi) { return std::atanh(std::sin(phi)) - e * std::atanh(e * std::sin(phi)); }

double fromIsometric(double e, double psi) {
  double phi = gudermann(psi);
  for (int pass = 0; pass < 20; ++pass) phi = gudermann(psi + e * std::atanh(e * std::sin(phi)));
  return phi;
}

Pair toSphere(const TextbookSphere& s, Pair geographic) {
  const double psi = isometric(s.e, geographic.first * kDegree);
  return {gudermann(s.n * psi + std::log(s.k)), s.n * (geographic.second * kDegree - s.lambda0)};
}

Pair fromSphere(const TextbookSphere& s, Pair sphere) {
  const double psi = (mercator(sphere.first) - std::log(s.k)) / s.n;
  return {fromIsometric(s.e, psi) / kDegree, (sphere.second / s.n + s.lambda0) / kDegree};
}

// EOV: the cylinder's equator through the origin; scale k0, false origin.
const double kEovPhi0 = std::atan2(iugg67::sinPhi0, iugg67::cosPhi0);
constexpr double kEovScale = iugg67::R2 * iugg67::k0;

Pair textbookSphereToEov(Pair sphere) {
  const Pair c = toAngles(tiltedBy(fromAngles(sphere.first, sphere.second), kEovPhi0));
  return {kEovScale * c.second + iugg67::Y0, kEovScale * mercator(c.first) + iugg67::X0};
}

Pair textbookEovToSphere(Pair eov) {
  const Vector v = fromAngles(gudermann((eov.second - iugg67::X0) / kEovScale), (eov.first - iugg67::Y0) / kEovScale);
  return toAngles(back(v, kEovPhi0));
}

// Stereographic projection from the antipode of the frame's centre onto the
// tangent plane: east and north, metres; and back.
Pair stereographic(const Vector& v, double radius) {
  return {2.0 * radius * v.e / (1.0 + v.c), 2.0 * radius * v.n / (1.0 + v.c)};
}
Vector fromStereographic(Pair eastNorth, double radius) {
  const double rho = std::hypot(eastNorth.first, eastNorth.second);
  if (rho == 0.0) return {1.0, 0.0, 0.0};
  const double c = 2.0 * std::atan(rho / (2.0 * radius));
  return {std::cos(c), std::sin(c) * eastNorth.first / rho, std::sin(c) * eastNorth.second / rho};
}

// SZT: +Y west, +X south of the Gellért hill origin.
const double kSztPhi0 = std::atan2(bessel1841::sinPhi0, bessel1841::cosPhi0);
constexpr double kR1 = bessel1841::R1;

Pair textbookSphereToSzt(Pair sphere) {
  const Pair en = stereographic(tiltedBy(fromAngles(sphere.first, sphere.second), kSztPhi0), kR1);
  return {-en.first, -en.second};
}

Pair textbookSztToSphere(Pair szt) {
  return toAngles(back(fromStereographic({-szt.first, -szt.second}, kR1), kSztPhi0));
}

// A zone: Mercator in a cylinder frame tilted by α against the
// stereographic frame, whose axes are the SZT axes turned by ε.  Both keep
// SZT's senses, so the frames are worked in (west, south).
Pair turned(Pair p, double angle) {
  return {std::cos(angle) * p.first + std::sin(angle) * p.second,
          std::cos(angle) * p.second - std::sin(angle) * p.first};
}

template <double SinAlpha, double CosAlpha>
Pair textbookZoneToSzt(Pair zone) {
  const double alpha = std::atan2(SinAlpha, CosAlpha);
  const Vector inZone = fromAngles(gudermann(zone.second / kR1), zone.first / kR1);
  const Pair stereo = stereographic(back(inZone, alpha), kR1);
  return turned(stereo, sztFamily::frameRotation);
}

template <double SinAlpha, double CosAlpha>
Pair textbookSztToZone(Pair szt) {
  const double alpha = std::atan2(SinAlpha, CosAlpha);
  const Pair stereo = turned(szt, -sztFamily::frameRotation);
  const Pair c = toAngles(tiltedBy(fromStereographic(stereo, kR1), alpha));
  return {kR1 * c.second, kR1 * mercator(c.first)};
}

// Gauss-Krüger: ζ = ξ + iη = ζ' + Σ βj sin(2j ζ') on the conformal sphere's
// transverse Mercator ζ' (Krüger 1912), and back with the δj.
std::complex<double> kruegerSum(std::complex<double> zeta, const double (&c)[3], double sign) {
  std::complex<double> sum = zeta;
  for (int j = 1; j <= 3; ++j) sum += sign * c[j - 1] * std::sin(2.0 * j * zeta);
  return sum;
}
constexpr double kBeta[3] = {krasovsky::beta1, krasovsky::beta2, krasovsky::beta3};
constexpr double kDelta[3] = {krasovsky::delta1, krasovsky::delta2, krasovsky::delta3};

template <std::int32_t L0>
Pair textbookGaussKruger(Pair geographic) {
  const double chi = gudermann(isometric(krasovsky::e, geographic.first * kDegree));
  const double dLambda = (geographic.second - L0) * kDegree;
  const std::complex<double> primed{std::atan2(std::sin(chi), std::cos(chi) * std::cos(dLambda)),
                                    std::atanh(std::cos(chi) * std::sin(dLambda))};
  const std::complex<double> zeta = kruegerSum(primed, kBeta, 1.0);
  return {krasovsky::A * zeta.imag(), krasovsky::A * zeta.real()};
}

template <std::int32_t L0>
Pair textbookGaussKrugerInverse(Pair plane) {
  const std::complex<double> primed = kruegerSum({plane.second / krasovsky::A, plane.first / krasovsky::A}, kDelta, -1.0);
  const double chi = std::asin(std::sin(primed.real()) / std::cosh(primed.imag()));
  const double dLambda = std::atan2(std::sinh(primed.imag()), std::cos(primed.real()));
  return {fromIsometric(krasovsky::e, mercator(chi)) / kDegree, dLambda / kDegree + L0};
}

// Lists of several batches.
std::vector<Pair> geographicList() {
  std::vector<Pair> list;
  for (double lat = 44.8; lat <= 49.2; lat += 0.16) {
    for (double lon = 15.2; lon <= 23.8; lon += 0.37) list.push_back({lat, lon});
  }
  return list;
}

std::vector<Pair> sphereList() {
  std::vector<Pair> list;
  for (double lat = 0.78; lat <= 0.865; lat += 0.003) {
    for (double dLon = -0.075; dLon <= 0.075; dLon += 0.006) list.push_back({lat, dLon});
  }
  return list;
}

// Plane points about the origin, the origin itself, points on both axes
// and a hair off the Y axis, amid the others.
std::vector<Pair> planeList(double y0, double x0) {
  std::vector<Pair> list;
  for (double y = -330000.0; y <= 330000.0; y += 27500.0) {
    for (double x = -230000.0; x <= 230000.0; x += 23000.0) list.push_back({y0 + y + 0.125, x0 + x - 0.375});
    list.push_back({y0 + y, x0});
    list.push_back({y0 + y, x0 + 5e-9});
    list.push_back({y0, x0 + y * 0.6});
  }
  list.insert(list.begin() + 300, {y0, x0});
  return list;
}

std::vector<Pair> centredPlaneList() { return planeList(0.0, 0.0); }
std::vector<Pair> eovList() { return planeList(650000.0, 200000.0); }
std::vector<Pair> gaussKrugerList() {
  std::vector<Pair> list;
  for (const Pair& p : planeList(0.0, 5230000.0)) list.push_back({p.first * 0.9, p.second});
  return list;
}

using ListForm = void (*)(std::span<double>, std::span<double>);
using Textbook = Pair (*)(Pair);

struct FormulaCase {
  const char* name;
  std::vector<Pair> (*inputs)();
  ListForm list;
  Textbook textbook;
  double firstTolerance;
  double secondTolerance;
};

class TextbookFormulas : public testing::TestWithParam<FormulaCase> {};

TEST_P(TextbookFormulas, EveryPointOfAListMeetsTheTextbookValue) {
  const FormulaCase& c = GetParam();
  const std::vector<Pair> inputs = c.inputs();
  ASSERT_GT(inputs.size(), 2u * 256u);
  std::vector<double> first, second;
  for (const Pair& p : inputs) {
    first.push_back(p.first);
    second.push_back(p.second);
  }
  c.list(first, second);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const Pair expected = c.textbook(inputs[i]);
    ASSERT_NEAR(first[i], expected.first, c.firstTolerance) << "point " << i << ": " << inputs[i].first << ", "
                                                            << inputs[i].second;
    ASSERT_NEAR(second[i], expected.second, c.secondTolerance) << "point " << i << ": " << inputs[i].first << ", "
                                                               << inputs[i].second;
  }
}

// Tolerances: metres on a plane, radians on a sphere, degrees on an ellipsoid.
constexpr double kMicrometre = 1e-6;
constexpr double kRadians = 1e-12;  // about 6 micrometres
constexpr double kDegrees = 1e-12;  // about 0.1 micrometre

using namespace sztFamily;

std::vector<FormulaCase> cases() {
  return {
      {"BesselToSphere", geographicList,
       [](std::span<double> a, std::span<double> b) { ellipsoidToSphere(besselGaussSphere, a, b); },
       [](Pair p) { return toSphere(kBessel, p); }, 1e-14, 1e-14},
      {"SphereToBessel", sphereList,
       [](std::span<double> a, std::span<double> b) { sphereToEllipsoid(besselGaussSphere, a, b); },
       [](Pair p) { return fromSphere(kBessel, p); }, kDegrees, kDegrees},
      {"IuggToSphere", geographicList,
       [](std::span<double> a, std::span<double> b) { ellipsoidToSphere(iuggGaussSphere, a, b); },
       [](Pair p) { return toSphere(kIugg, p); }, 1e-14, 1e-14},
      {"SphereToIugg", sphereList,
       [](std::span<double> a, std::span<double> b) { sphereToEllipsoid(iuggGaussSphere, a, b); },
       [](Pair p) { return fromSphere(kIugg, p); }, kDegrees, kDegrees},
      {"SphereToEov", sphereList, [](std::span<double> a, std::span<double> b) { sphereToEov(a, b); },
       textbookSphereToEov, kMicrometre, 100 * kMicrometre},
      {"EovToSphere", eovList, [](std::span<double> a, std::span<double> b) { eovToSphere(a, b); },
       textbookEovToSphere, 100 * kRadians, 10 * kRadians},
      {"SphereToSzt", sphereList, [](std::span<double> a, std::span<double> b) { sphereToSzt(a, b); },
       textbookSphereToSzt, kMicrometre, kMicrometre},
      {"SztToSphere", centredPlaneList, [](std::span<double> a, std::span<double> b) { sztToSphere(a, b); },
       textbookSztToSphere, kRadians, kRadians},
      {"HerToSzt", centredPlaneList,
       [](std::span<double> a, std::span<double> b) { cylinderToSzt(CylinderZone::northern, a, b); },
       textbookZoneToSzt<herSin, herCos>, 10 * kMicrometre, 10 * kMicrometre},
      {"SztToHer", centredPlaneList,
       [](std::span<double> a, std::span<double> b) { sztToCylinder(CylinderZone::northern, a, b); },
       textbookSztToZone<herSin, herCos>, 10 * kMicrometre, 10 * kMicrometre},
      {"HkrToSzt", centredPlaneList,
       [](std::span<double> a, std::span<double> b) { cylinderToSzt(CylinderZone::middle, a, b); },
       textbookZoneToSzt<hkrSin, hkrCos>, 10 * kMicrometre, 10 * kMicrometre},
      {"SztToHkr", centredPlaneList,
       [](std::span<double> a, std::span<double> b) { sztToCylinder(CylinderZone::middle, a, b); },
       textbookSztToZone<hkrSin, hkrCos>, 10 * kMicrometre, 10 * kMicrometre},
      {"HdrToSzt", centredPlaneList,
       [](std::span<double> a, std::span<double> b) { cylinderToSzt(CylinderZone::southern, a, b); },
       textbookZoneToSzt<hdrSin, hdrCos>, 10 * kMicrometre, 10 * kMicrometre},
      {"SztToHdr", centredPlaneList,
       [](std::span<double> a, std::span<double> b) { sztToCylinder(CylinderZone::southern, a, b); },
       textbookSztToZone<hdrSin, hdrCos>, 10 * kMicrometre, 10 * kMicrometre},
      {"KrasovskyToGaussKruger", geographicList,
       [](std::span<double> a, std::span<double> b) { gaussKrugerForward(a, b, 21); }, textbookGaussKruger<21>,
       0.1 * kMicrometre, 0.1 * kMicrometre},
      {"GaussKrugerToKrasovsky", gaussKrugerList,
       [](std::span<double> a, std::span<double> b) { gaussKrugerInverse(a, b, 15); },
       textbookGaussKrugerInverse<15>, kDegrees, kDegrees},
  };
}

INSTANTIATE_TEST_SUITE_P(Lists, TextbookFormulas, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<FormulaCase>& info) { return info.param.name; });

// Geocentric to geodetic by the classical iteration
//   φ = atan2(z + e² N sin φ, p),   h = p cos φ + z sin φ − a √(1 − e² sin² φ),
// the height in the form that holds on the axis too; and back through N.
TEST(TextbookGeocentric, ListsWithPointsOnTheAxisAmidThem) {
  using wgs84::a;
  using wgs84::e2;
  std::vector<double> lat, lon, h;
  for (double la = -89.5; la <= 89.5; la += 7.3) {
    for (double lo = -179.0; lo <= 179.0; lo += 9.7) {
      lat.push_back(la);
      lon.push_back(lo);
      h.push_back(150.0 + la * 3.0);
    }
  }
  ASSERT_GT(lat.size(), 2u * 256u);
  std::vector<double> x(lat.size()), y(lat.size()), z(lat.size());
  geodeticToGeocentric({lat, lon, h}, {x, y, z});
  for (std::size_t i = 0; i < lat.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i << ": " << lat[i] << ", " << lon[i] << ", " << h[i]);
    const double phi = lat[i] * kDegree;
    const double lambda = lon[i] * kDegree;
    const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    ASSERT_NEAR(x[i], (n + h[i]) * std::cos(phi) * std::cos(lambda), kMicrometre);
    ASSERT_NEAR(y[i], (n + h[i]) * std::cos(phi) * std::sin(lambda), kMicrometre);
    ASSERT_NEAR(z[i], (n * (1.0 - e2) + h[i]) * std::sin(phi), kMicrometre);
  }

  // The two poles, 275 m above them, amid the others.
  for (const double side : {1.0, -1.0}) {
    x.insert(x.begin() + 300, 0.0);
    y.insert(y.begin() + 300, 0.0);
    z.insert(z.begin() + 300, side * (wgs84::b + 275.0));
  }
  std::vector<double> latBack(x.size()), lonBack(x.size()), hBack(x.size());
  geocentricToGeodetic({x, y, z}, {latBack, lonBack, hBack});
  for (std::size_t i = 0; i < x.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i << ": " << x[i] << ", " << y[i] << ", " << z[i]);
    const double p = std::hypot(x[i], y[i]);
    double phi = std::atan2(z[i], p * (1.0 - e2));
    for (int pass = 0; pass < 10; ++pass) {
      const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
      phi = std::atan2(z[i] + e2 * n * std::sin(phi), p);
    }
    const double height = p * std::cos(phi) + z[i] * std::sin(phi) - a * std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    ASSERT_NEAR(latBack[i], phi / kDegree, kDegrees);
    ASSERT_NEAR(hBack[i], height, kMicrometre);
    if (p > 0.0) {
      ASSERT_NEAR(lonBack[i], std::atan2(y[i], x[i]) / kDegree, kDegrees);
    }
  }
}

}  // namespace
}  // namespace mx
