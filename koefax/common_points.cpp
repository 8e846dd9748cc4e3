/*
 * Turns the common-point file into a vector of points whose second coordinates are ready for the
 * fit. The count that readHeader delivers tells readCommonPoints how much to take from the same
 * stream, so the calls must follow the order of the file, and countFurtherLines comes last because
 * it consumes the rest. prepareCommonPoints needs no stream; it overwrites the values read with
 * the converted ones, so it must run once per vector.
 */
#include "common_points.hpp"

#include <string>
#include <string_view>

#include "dms_angle.hpp"
#include "eov_projection.hpp"
#include "gauss_kruger_zones.hpp"
#include "gauss_sphere.hpp"

namespace mx::inline koefax {

FileReadResult readHeader(TextStream& input, CommonPointHeader& header) {
  ReadStatus status = read<kDegreeLine>(input, header.degree);
  if (!status.read()) return {status, 1};
  status = read<kCountLine>(input, header.count);
  return {status, 2};
}

FileReadResult readCommonPoints(TextStream& input, FitPair pair, int count, AdjustmentReport& report,
                                std::vector<CommonPoint>& points) {
  points.clear();
  points.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    // i starts at 1, so the first point gives kHeaderLines + 1, a file line an operator can look
    // up.
    const long line = kHeaderLines + i;
    CommonPoint p;
    if (pair == FitPair::eovWgs) {
      DmsAngle64 lat;
      DmsAngle64 lon;
      const ReadStatus status = read<kWgsPointLine>(input, p.name, p.y1, p.x1, lat.degrees, lat.minutes, lat.seconds,
                                                    lon.degrees, lon.minutes, lon.seconds);
      // The points before the failing line stay in the vector; the half-read one is not added.
      if (!status.read()) return {status, line};
      report.echoPoint(p, lat, lon);
      p.y2 = dmsToDegrees(lat);
      p.x2 = dmsToDegrees(lon);
    } else {
      const ReadStatus status = read<kPlanePointLine>(input, p.name, p.y1, p.x1, p.y2, p.x2);
      if (!status.read()) return {status, line};
      report.echoPoint(p);
    }
    points.push_back(p);
  }
  return {ReadStatus{}, kHeaderLines + count};
}

long countFurtherLines(TextStream& input) {
  // Points typed at the console or sent down a line end where the header
  // says; reading on would wait for more.
  if (input.kind() != StreamKind::disk) return 0;
  constexpr std::string_view kBlanks = " \t";
  long further = 0;
  std::string line;
  while (input.getRecord(line) == LineRead::line) {
    if (line.find_first_not_of(kBlanks) != std::string::npos) ++further;
  }
  return further;
}

PlanePoint wgsPlaneValues(GeographicPoint point) { return sphereToEov(ellipsoidToSphere(iuggGaussSphere, point)); }

void prepareCommonPoints(FitPair pair, std::vector<CommonPoint>& points) {
  for (CommonPoint& p : points) {
    // Starts as the values read, so eovSzt passes through the write-back below unchanged.
    PlanePoint prepared{p.y2, p.x2};
    switch (pair) {
      case FitPair::eovSzt: break;
      case FitPair::eovGaussKruger: prepared = gaussKrugerZones::toZone21(p.y2, p.x2); break;
      case FitPair::eovWgs: prepared = wgsPlaneValues({p.y2, p.x2}); break;
    }
    p.y2 = prepared.y;
    p.x2 = prepared.x;
  }
}

}  // namespace mx::koefax
