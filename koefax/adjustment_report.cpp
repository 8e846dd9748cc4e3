/*
 * Writes the sections of the documentation file, each method sending one or more fixed layouts
 * with their values to the stream it was given. The methods only append, so the order of the
 * sections is the order of the caller's calls: title, point heading and echoed points, then for
 * each direction the centroid, the coefficients or the reason there are none, and the residuals.
 * The stream is held by reference and must outlive the report. The pair decides only the heading
 * of the points as read.
 */
#include "adjustment_report.hpp"

#include <cstdint>
#include <string_view>

#include "layout.hpp"
#include "record_io.hpp"

namespace mx::inline koefax {

namespace {

constexpr auto kTitle = layout(R"((/, /, /,
    "            TRANSZFORMACIOS POLINOMOK EGYUTTHATOINAK", /,
    "            ELOALLITASA A  MERIDAX  PROGRAM SZAMARA:"))");

constexpr auto kPointsHeading = layout(R"((/, /, /, /, /, 35X, "Kozos pontok:"))");
constexpr auto kPlaneColumns = layout(R"((/, "    PONT   ", 8X, "Y1", 12X, "X1", 12X, "Y2", 12X, "X2"))");
constexpr auto kWgsColumns = layout(R"((/, "    PONT   ", 8X, "Y1", 12X, "X1", 12X, "Fi", 13X, "La"))");

constexpr auto kCentroidHeading = layout(R"((/, /, /, "  Sulyponti koordinatak, es", /,
    6X, "transzformacios egyutthatok   n = ", I2, "  fokszam eseten:", /))");
constexpr auto kCentroidY = layout(R"((6X, "YS=", F16.8))");
constexpr auto kCentroidX = layout(R"((6X, "XS=", F16.8))");
constexpr auto kCoefficientA = layout(R"((6X, "A(", I2, ")=", D24.16))");
constexpr auto kCoefficientB = layout(R"((6X, "B(", I2, ")=", D24.16))");
constexpr auto kSingular = layout(R"((/, /,
    "  *** A normalegyenletek matrixa szingularis: ebben az iranyban a", /,
    "      polinom egyutthatoi nem hatarozhatok meg! ***"))");
// The text itself contains a closing bracket followed by a quote, which would end a plain raw
// string early; the ~ delimiter prevents that here and in the next layout.
constexpr auto kTooFewPlaces = layout(R"~((
    "      (Ebben az iranyban csak ", I3, " kulonbozo helyen allo kozos pont van:", /,
    "       a fokszam legfeljebb ", I3, " lehet.)"))~");
constexpr auto kNotFinite = layout(R"~((
    "      (A sulypont, a normalegyenletek vagy az egyutthatok erteke nem veges:", /,
    "       tul nagy koordinatak a kozos pontok kozott.)"))~");
constexpr auto kLinesNotRead = layout(R"((/,
    "   *** A fejlec szerint ", I3, " kozos pont van, de az input fajlban utanuk", /,
    "       meg", I5, " nem ures sor all: ezeket a program nem olvasta be! ***"))");
constexpr auto kLeftOutHeading = layout(R"((/,
    "   *** A parancssor (--exclude) szerint az illesztesbol kihagyott", /,
    "       kozos pontok szama:", I4, " ***"))");
// Seven blanks put the names under the second line of the heading above, which starts with seven
// blanks too.
constexpr auto kLeftOutPoint = layout(R"((7X, A10))");

constexpr auto kResidualHeading = layout(R"((/, /, /, "             Kozos pontok atszamitasa,         javitasok:"))");
// The headings are spaced to fit kResidualLine, whose numbers end in columns 24, 37, 48 and 59.
// VY2 and VX2 end in columns 48 and 59, tY2 and tX2 in 20 and 33, over the last digit before the
// decimal point. A change of one layout needs the other.
constexpr auto kResidualColumns = layout(R"((/, "     PSZ   ", 6X, "tY2", 10X, "tX2", 12X, "VY2", 8X, "VX2"))");
constexpr auto kResidualLine = layout(R"((1X, A10, 2(2X, F11.3), 2(F11.3)))");
constexpr auto kMeanError = layout(R"((/, /, 8X, "Kozephiba a kiegyenlitesbol:        M = +-", F9.3, /, /, " ", 66("-")))");
constexpr auto kNoMeanError = layout(R"((/, "  *** Kozephiba nem szamithato! ***"))");

}  // namespace

void AdjustmentReport::writeTitle() { write<kTitle>(file_); }

void AdjustmentReport::writePointHeading() {
  write<kPointsHeading>(file_);
  if (pair_ == FitPair::eovWgs) {
    write<kWgsColumns>(file_);
  } else {
    write<kPlaneColumns>(file_);
  }
}

void AdjustmentReport::echoPoint(const CommonPoint& p) {
  write<kPlanePointLine>(file_, p.name, p.y1, p.x1, p.y2, p.x2);
}

// The source side is still in metres; only the second system is printed as degrees, minutes and
// seconds, in the order latitude, longitude to match the Fi and La columns.
void AdjustmentReport::echoPoint(const CommonPoint& p, const DmsAngle64& lat, const DmsAngle64& lon) {
  write<kWgsPointLine>(file_, p.name, p.y1, p.x1, lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes,
                       lon.seconds);
}

void AdjustmentReport::writeCentroid(int degree, const PolyCoefficients& fitted) {
  write<kCentroidHeading>(file_, degree);
  write<kCentroidY>(file_, fitted.ys);
  write<kCentroidX>(file_, fitted.xs);
}

void AdjustmentReport::writeCoefficients(const PolyCoefficients& fitted) {
  // A(1) and B(1) belong to the power 0.
  for (int j = 1; j <= fitted.nc; ++j) {
    // The printed index counts from 1 and the arrays from 0, so A(3) is a[2].
    const auto i = static_cast<std::size_t>(j - 1);
    write<kCoefficientA>(file_, j, fitted.a[i]);
    write<kCoefficientB>(file_, j, fitted.b[i]);
  }
}

void AdjustmentReport::writeSingular(const DirectionFit& fit) {
  write<kSingular>(file_);
  switch (fit.verdict) {
    case FitVerdict::trusted:
    case FitVerdict::zeroPivot: break;
    // A polynomial of degree n has n + 1 coefficients, so k distinct places carry degree k - 1 at
    // most: with 3 places the line allows degree 2. The other verdicts without a line of their own
    // leave just the general message.
    case FitVerdict::tooFewDistinctPoints: write<kTooFewPlaces>(file_, fit.distinctPlaces, fit.distinctPlaces - 1); break;
    case FitVerdict::notFinite: write<kNotFinite>(file_); break;
  }
}

void AdjustmentReport::writeLinesNotRead(int promised, long further) {
  // long has 32 or 64 bits depending on the platform; the cast gives the layout one type
  // everywhere.
  write<kLinesNotRead>(file_, promised, static_cast<std::int64_t>(further));
}

void AdjustmentReport::writeLeftOut(const std::vector<CommonPoint>& points) {
  write<kLeftOutHeading>(file_, static_cast<std::int32_t>(points.size()));
  for (const CommonPoint& p : points) write<kLeftOutPoint>(file_, p.name);
}

void AdjustmentReport::writeResiduals(const std::vector<CommonPoint>& points, const DirectionResiduals& residuals) {
  write<kResidualHeading>(file_);
  write<kResidualColumns>(file_);
  // Points and residuals are matched by index alone, so residuals must hold an entry for every
  // point, in the same order.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Residual& r = residuals.points[i];
    write<kResidualLine>(file_, points[i].name, r.tY, r.tX, r.vY, r.vX);
  }
  if (residuals.meanErrorKnown) {
    write<kMeanError>(file_, residuals.meanError);
  } else {
    write<kNoMeanError>(file_);
  }
}

void AdjustmentReport::writeExchangedList(const std::vector<CommonPoint>& points) {
  // Prepared values on both sides now: plane columns for every pair.
  write<kPointsHeading>(file_);
  // For the WGS pair this differs from writePointHeading(), and the points go through the
  // echoPoint overload without angles.
  write<kPlaneColumns>(file_);
  for (const CommonPoint& p : points) echoPoint(p);
}

}  // namespace mx::koefax
