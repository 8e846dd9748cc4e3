// A koefax common-point file of any pair, read and fitted as a run does
// it: the first byte chooses the pair (EOV with SZT, Gauss-Krüger or
// WGS-84), the remaining bytes are the file.  The header is held to the
// run's limits; the points are read and echoed into the documentation,
// prepared, and fitted in both directions with residuals and mean errors.
#include <cstdint>
#include <string>
#include <vector>

#include "adjustment_report.hpp"
#include "common_points.hpp"
#include "fuzz_support.hpp"
#include "least_squares_fit.hpp"
#include "residuals.hpp"

namespace {

using namespace mx;

struct Setting {
  fuzz::WorkDirectory work{"common-point-fuzz"};
  std::string directory = work.path();
  std::string inputPath = directory + "/pts.txt";
};

// One direction as the run documents it; false when the fit cannot be trusted.
bool fitAndDocument(std::vector<CommonPoint>& points, int degree, AdjustmentReport& report) {
  const DirectionFit fit = fitDirection(points, degree);
  report.writeCentroid(degree, fit.coefficients);
  if (!fit.trusted()) {
    report.writeSingular(fit);
    return false;
  }
  MX_FUZZ_CHECK(fit.coefficients.nc == degree + 1);
  MX_FUZZ_CHECK(fit.polar.size() == points.size());
  report.writeCoefficients(fit.coefficients);
  const DirectionResiduals residuals = computeResiduals(points, degree, fit);
  MX_FUZZ_CHECK(residuals.points.size() == points.size());
  report.writeResiduals(points, residuals);
  (void)hasGrossError(residuals);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setting setting;
  if (size < 1) return 0;
  const auto pair = static_cast<FitPair>(data[0] % 3 + 1);
  fuzz::writeFile(setting.inputPath, {reinterpret_cast<const char*>(data + 1), size - 1});
  const auto input = openStream(setting.inputPath, OpenMode::readExisting);
  MX_FUZZ_CHECK(input != nullptr);
  fuzz::LineStream documentation;
  AdjustmentReport report(*documentation.stream, pair);
  report.writeTitle();

  CommonPointHeader header;
  if (!readHeader(*input, header).status.read()) return 0;
  if (header.count > kMaxCommonPoints || header.count <= header.degree || header.degree > kMaxDegree ||
      header.degree < 0) {
    return 0;
  }
  report.writePointHeading();
  std::vector<CommonPoint> points;
  const FileReadResult got = readCommonPoints(*input, pair, header.count, report, points);
  if (!got.status.read()) {
    MX_FUZZ_CHECK(got.line >= 3 && got.line <= 2 + header.count);
    return 0;
  }
  MX_FUZZ_CHECK(static_cast<int>(points.size()) == header.count);
  prepareCommonPoints(pair, points);
  const std::vector<PlanePoint> eovAsRead = saveSource(points);
  if (!fitAndDocument(points, header.degree, report)) return 0;
  switchDirection(points, eovAsRead);
  report.writeExchangedList(points);
  (void)fitAndDocument(points, header.degree, report);
  return 0;
}
