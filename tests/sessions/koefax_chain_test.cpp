// From common points to conversions: koefax fits the polynomials of a link
// on common points made from a known conformal relation between EOV and
// the other side, and meridax's steps then carry other points across the
// link, both ways, to where that relation puts them.
//
// The relation is a quadratic in the centred EOV point; degree 4 follows it
// and its inverse far below a millimetre, so what remains is the rounding
// of the common-point files (1 mm, and 0.0001" for the angles), which the
// fit averages to well under a millimetre.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "coordinates.hpp"
#include "eov_projection.hpp"
#include "gauss_kruger.hpp"
#include "gauss_kruger_zones.hpp"
#include "gauss_sphere.hpp"
#include "koefax_session.hpp"
#include "coefficient_loading.hpp"
#include "test_points.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

using testing::pointsOf;

constexpr double kPlaneTolerance = 0.002;              // metres
constexpr double kAngleTolerance = 0.002 / 111000.0;  // degrees, about 2 mm

// X + iY of the other side from the centred EOV point.
struct Relation {
  std::complex<double> c0;
  std::complex<double> c1;
  std::complex<double> c2;
  PlanePoint operator()(PlanePoint eov) const {
    const std::complex<double> z(eov.x - 200000.0, eov.y - 650000.0);
    const std::complex<double> w = c0 + c1 * z + c2 * z * z;
    return {w.imag(), w.real()};
  }
};

// SZT: both axes reversed against EOV, a small turn and scale.
const Relation kSzt{{-5300.0, 9800.0}, {-0.99991, 0.00031}, {1.2e-9, -0.7e-9}};
// Gauss-Krüger in the 21° zone: some 1.5° of meridian convergence.
const Relation kGak21{{5230000.0, -152000.0}, {0.99963, -0.0265}, {0.4e-9, 0.9e-9}};
// The WGS plane values: the datum difference, a hundred metres or so.
const Relation kWgsPlane{{200000.0 - 118.4, 650000.0 + 72.9}, {1.0000018, 2.3e-6}, {0.3e-11, -0.2e-11}};

std::vector<PlanePoint> commonEov() {
  std::vector<PlanePoint> points;
  for (double y = 500000.0; y <= 800000.0; y += 50000.0) {
    for (double x = 100000.0; x <= 300000.0; x += 40000.0) points.push_back({y + 0.25 * x - 50000.0, x});
  }
  return points;
}

const std::vector<PlanePoint> kCheckEov = {
    {525000.0, 115000.0}, {650000.0, 200000.0}, {777777.0, 288888.0}, {610000.0, 250000.0}, {700000.0, 140000.0}};

std::string f14(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%14.3f", v);
  return text;
}

// Degrees as the I2, 1X, I2, 1X, F7.4 columns, the seconds rounded.
std::string dms(double degrees) {
  int d = static_cast<int>(degrees);
  const double minutes = (degrees - d) * 60.0;
  int m = static_cast<int>(minutes);
  double s = std::round((minutes - m) * 60.0 * 10000.0) / 10000.0;
  if (s >= 60.0) {
    s -= 60.0;
    if (++m == 60) m = 0, ++d;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%2d-%02d-%07.4f", d, m, s);
  return text;
}

std::string header(int degree, std::size_t count) {
  char text[32];
  std::snprintf(text, sizeof text, " %2d\r\n %3zu\r\n", degree, count);
  return text;
}

std::string name(std::size_t i) { return " K" + std::to_string(1000 + i).substr(1) + "      "; }

// A zone-3 (15°) or zone-4 (21°) Gauss-Krüger point, without false easting,
// from the 21° zone through latitude and longitude.
PlanePoint inZone(PlanePoint zone21, int meridian) {
  if (meridian == 21) return zone21;
  const GeographicPoint g = gaussKrugerInverse(zone21.y, zone21.x, 21);
  return gaussKrugerForward(g.lat, g.lon, meridian);
}

GeographicPoint wgsOf(PlanePoint eov) { return sphereToEllipsoid(iuggGaussSphere, eovToSphere(kWgsPlane(eov))); }

class KoefaxChain : public testing::KoefaxTest {
 protected:
  // Fits the link with koefax in the test's directory and loads the
  // coefficient file it wrote for the polynomial steps.
  void fit(int pair, const std::string& commonPoints) {
    testing::writeBytes(dir_ / "pts.txt", commonPoints);
    const testing::ProgramRun r = koefax(std::to_string(pair) + "\npts.txt\ndoc.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Both records of the link, from the file koefax wrote.
    using namespace steps;
    const Route links[] = {{eovToSzt, sztToEov}, {gaussKrugerToEov, eovToGaussKruger}, {wgsPlaneToEov, eovToWgsPlane}};
    const std::optional<LoadFault> fault = loadCoefficients(links[pair - 1], job_);
    ASSERT_FALSE(fault) << fault->fileName;
  }
  StepJob job_;
};

TEST_F(KoefaxChain, SztAndEovBothWays) {
  std::string file = header(4, commonEov().size());
  for (std::size_t i = 0; i < commonEov().size(); ++i) {
    const PlanePoint e = commonEov()[i];
    const PlanePoint s = kSzt(e);
    file += name(i) + f14(e.y) + f14(e.x) + f14(s.y) + f14(s.x) + "\r\n";
  }
  fit(1, file);
  ASSERT_EQ(testing::readBytes("EOV_SZT.POL").size(), 402u);

  std::vector<testing::Entered> eov;
  std::vector<testing::Entered> szt;
  for (const PlanePoint& e : kCheckEov) {
    eov.push_back({e.y, e.x});
    szt.push_back({kSzt(e).y, kSzt(e).x});
  }
  auto forth = pointsOf(eov);
  mx::runStep(steps::eovToSzt, *forth, job_);
  auto back = pointsOf(szt);
  mx::runStep(steps::sztToEov, *back, job_);
  for (std::size_t i = 0; i < kCheckEov.size(); ++i) {
    EXPECT_NEAR(forth->workY[i], szt[i].y, kPlaneTolerance) << i;
    EXPECT_NEAR(forth->workX[i], szt[i].x, kPlaneTolerance) << i;
    EXPECT_NEAR(back->workY[i], eov[i].y, kPlaneTolerance) << i;
    EXPECT_NEAR(back->workX[i], eov[i].x, kPlaneTolerance) << i;
  }
}

// The common points come in zone 3 or 4 by their longitude; the check
// points go through meridax's routes GAK -> EOV (41, 46, 38) and
// EOV -> GAK (39, 47, 40) in either zone.
TEST_F(KoefaxChain, GaussKrugerAndEovThroughZones3And4) {
  std::string file = header(4, commonEov().size());
  int zones[2] = {0, 0};
  for (std::size_t i = 0; i < commonEov().size(); ++i) {
    const PlanePoint e = commonEov()[i];
    const PlanePoint g21 = kGak21(e);
    const bool west = gaussKrugerInverse(g21.y, g21.x, 21).lon < 18.0;
    const int zone = west ? 3 : 4;
    ++zones[zone - 3];
    const PlanePoint g = inZone(g21, gaussKrugerZones::centralMeridianDeg(zone));
    file += name(i) + f14(e.y) + f14(e.x) + f14(g.y + gaussKrugerZones::falseEasting(zone)) + f14(g.x) + "\r\n";
  }
  ASSERT_GT(zones[0], 0);
  ASSERT_GT(zones[1], 0);
  fit(2, file);

  for (const int meridian : {15, 21}) {
    job_.centralMeridian = meridian;
    std::vector<testing::Entered> eov;
    std::vector<testing::Entered> gak;
    for (const PlanePoint& e : kCheckEov) {
      const PlanePoint g = inZone(kGak21(e), meridian);
      eov.push_back({e.y, e.x});
      gak.push_back({g.y, g.x});
    }
    auto forth = pointsOf(gak);
    mx::runStep(steps::gaussKrugerToKrasovsky, *forth, job_);
    mx::runStep(steps::krasovskyToZone21, *forth, job_);
    mx::runStep(steps::gaussKrugerToEov, *forth, job_);
    auto back = pointsOf(eov);
    mx::runStep(steps::eovToGaussKruger, *back, job_);
    mx::runStep(steps::zone21ToKrasovsky, *back, job_);
    mx::runStep(steps::krasovskyToGaussKruger, *back, job_);
    for (std::size_t i = 0; i < kCheckEov.size(); ++i) {
      EXPECT_NEAR(forth->workY[i], eov[i].y, kPlaneTolerance) << meridian << " " << i;
      EXPECT_NEAR(forth->workX[i], eov[i].x, kPlaneTolerance) << meridian << " " << i;
      EXPECT_NEAR(back->workY[i], gak[i].y, kPlaneTolerance) << meridian << " " << i;
      EXPECT_NEAR(back->workX[i], gak[i].x, kPlaneTolerance) << meridian << " " << i;
    }
  }
}

// WGS -> EOV is 32, 34, 42; EOV -> WGS is 43, 35, 33.
TEST_F(KoefaxChain, WgsAndEovBothWays) {
  std::string file = header(4, commonEov().size());
  for (std::size_t i = 0; i < commonEov().size(); ++i) {
    const PlanePoint e = commonEov()[i];
    const GeographicPoint g = wgsOf(e);
    file += name(i) + f14(e.y) + f14(e.x) + "  " + dms(g.lat) + "  " + dms(g.lon) + "\r\n";
  }
  fit(3, file);

  std::vector<testing::Entered> eov;
  std::vector<testing::Entered> wgs;
  for (const PlanePoint& e : kCheckEov) {
    eov.push_back({e.y, e.x});
    wgs.push_back({wgsOf(e).lat, wgsOf(e).lon});
  }
  auto forth = pointsOf(wgs);
  mx::runStep(steps::iuggToSphere, *forth, job_);
  mx::runStep(steps::iuggSphereToEov, *forth, job_);
  mx::runStep(steps::wgsPlaneToEov, *forth, job_);
  auto back = pointsOf(eov);
  mx::runStep(steps::eovToWgsPlane, *back, job_);
  mx::runStep(steps::eovToIuggSphere, *back, job_);
  mx::runStep(steps::iuggSphereToEllipsoid, *back, job_);
  for (std::size_t i = 0; i < kCheckEov.size(); ++i) {
    EXPECT_NEAR(forth->workY[i], eov[i].y, kPlaneTolerance) << i;
    EXPECT_NEAR(forth->workX[i], eov[i].x, kPlaneTolerance) << i;
    EXPECT_NEAR(back->workY[i], wgs[i].y, kAngleTolerance) << i;
    EXPECT_NEAR(back->workX[i], wgs[i].x, kAngleTolerance) << i;
  }
}

}  // namespace
}  // namespace mx
