// Coefficient files of any bytes, read as meridax's polynomial steps read
// them: record by record until the reader gives up, and whole to the end
// marker.  A record the reader accepts has NC in 1..11 and finite terms,
// is evaluated at a few points as a step would, and written and read again
// gives back the same terms bit for bit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "coefficient_file.hpp"
#include "fuzz_support.hpp"
#include "conformal_polynomial.hpp"

namespace {

using namespace mx;

struct Setting {
  fuzz::WorkDirectory work{"coefficient-fuzz"};
  std::string directory = work.path();
  std::string inputPath = directory + "/EOV_SZT.POL";
  std::string copyPath = directory + "/copy.pol";
};

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void writtenAndReadAgain(const Setting& setting, const PolyCoefficients& record) {
  auto writer = CoefficientWriter::open(setting.copyPath, OpenMode::createOrReplace);
  MX_FUZZ_CHECK(writer && writer->write(record) && writer->close());
  auto reader = CoefficientReader::open(setting.copyPath);
  MX_FUZZ_CHECK(reader != nullptr);
  PolyCoefficients again;
  MX_FUZZ_CHECK(reader->read(again) == CoefficientRead::ok);
  MX_FUZZ_CHECK(reader->readToEnd() == CoefficientRead::ok);
  MX_FUZZ_CHECK(again.nc == record.nc && sameBits(again.ys, record.ys) && sameBits(again.xs, record.xs));
  for (int k = 0; k < record.nc; ++k) {
    const auto i = static_cast<std::size_t>(k);
    MX_FUZZ_CHECK(sameBits(again.a[i], record.a[i]) && sameBits(again.b[i], record.b[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setting setting;
  fuzz::writeFile(setting.inputPath, {reinterpret_cast<const char*>(data), size});

  auto reader = CoefficientReader::open(setting.inputPath);
  MX_FUZZ_CHECK(reader != nullptr);
  for (int n = 0; n < 8; ++n) {
    PolyCoefficients record;
    const CoefficientRead status = reader->read(record);
    if (status == CoefficientRead::shortRecord || status == CoefficientRead::badTermCount ||
        status == CoefficientRead::nonFinite) {
      continue;
    }
    if (status != CoefficientRead::ok) break;
    MX_FUZZ_CHECK(record.nc >= 1 && record.nc <= PolyCoefficients::maxTerms);
    MX_FUZZ_CHECK(std::isfinite(record.ys) && std::isfinite(record.xs));
    (void)evaluatePolynomial(record, 650000.0, 200000.0);
    (void)evaluatePolynomial(record, record.ys, record.xs);
    (void)evaluatePolynomial(record, -1e300, 1e-300);
    writtenAndReadAgain(setting, record);
  }

  // The whole-file test of the steps, after each possible first record.
  for (int wanted = 0; wanted <= 2; ++wanted) {
    auto whole = CoefficientReader::open(setting.inputPath);
    MX_FUZZ_CHECK(whole != nullptr);
    bool readable = true;
    for (int n = 0; n < wanted && readable; ++n) {
      PolyCoefficients record;
      readable = whole->read(record) == CoefficientRead::ok;
    }
    const CoefficientRead rest = whole->readToEnd();
    if (!readable) continue;
    (void)describe(rest);
  }
  return 0;
}
