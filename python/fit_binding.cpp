/*
 * Gives Python the polynomial fit between EOV and a second system: one function reads a
 * common-point file, another fits both directions and returns an object with coefficients,
 * statistics and a write method. Points become CommonPoint records, are prepared in place, and are
 * analysed once from EOV and once with the two sides exchanged. Refused input, read faults and
 * untrusted fits leave as ValueError with a text. The fitting and the writing run without Python's
 * global lock, so the input is copied out of Python objects beforehand and errors are raised only
 * after the lock is held again.
 */
#include "fit_binding.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "adjustment_analysis.hpp"
#include "adjustment_report.hpp"
#include "coefficient_file.hpp"
#include "common_points.hpp"
#include "devices.hpp"
#include "fit_pair.hpp"
#include "fitting_job.hpp"
#include "residuals.hpp"
#include "run_fault.hpp"
#include "text_stream.hpp"

namespace py = pybind11;

namespace mx::python {

namespace {

// Columns of a common point: EOV Y, X, then the second system's pair.
constexpr py::ssize_t kCommonPointColumns = 4;

// Both entry points pass their number through here before anything else, so the rest of the code
// handles only values that FitPair defines.
FitPair pairOf(int number) {
  if (number < kFirstFitPair || number > kLastFitPair) throw py::value_error("the pair is 1 (EOV-SZT), 2 (EOV-GAK) or 3 (EOV-WGS)");
  return static_cast<FitPair>(number);
}

// The text carries no path: the file reader puts its path in front, the array fit uses it as it
// is. The last return covers a value outside the enumeration.
std::string refusalText(const HeaderCheck& check) {
  switch (check.refusal) {
    case HeaderRefusal::none: return {};
    case HeaderRefusal::tooManyPoints: return "more than " + std::to_string(kMaxCommonPoints) + " common points";
    case HeaderRefusal::noPoints: return "no common points";
    case HeaderRefusal::singlePoint: return "one common point fits degree 0 only";
    case HeaderRefusal::degreeTooHigh:
      return "the degree must lie between 0 and " + std::to_string(check.maxDegree) + " for these points";
  }
  return "refused";
}

// Worded to follow the direction's label and a colon in the message of fitCommonPoints.
std::string verdictText(FitVerdict verdict) {
  switch (verdict) {
    case FitVerdict::trusted: return "trusted";
    case FitVerdict::zeroPivot: return "a pivot of the normal matrix is zero or negligible";
    case FitVerdict::tooFewDistinctPoints: return "fewer distinct common points than the degree needs";
    case FitVerdict::notFinite: return "the centroid, the normal matrix or a coefficient is not a finite number";
  }
  return "untrusted";
}

// Only bad data names a line; an early end concerns the file as a whole. `where` holds the path
// when the fault was thrown by readCommonPointFile.
std::string readFaultText(const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::unexpectedEnd: return fault.where + ": the file ends before the points its header promises";
    case FaultKind::badData: return fault.where + ": line " + std::to_string(fault.line) + " does not read";
    default: return fault.where + ": cannot be read";
  }
}

// A name as it stands in the file, each byte one character.
std::string nameOf(const CommonPoint& p) {
  std::string name(p.name.begin(), p.name.end());
  // Names are padded with blanks to a fixed length. "P12" and blanks gives end = 2 and is erased
  // from 3 on; a name of blanks alone gives npos and becomes empty.
  const std::size_t end = name.find_last_not_of(' ');
  name.erase(end == std::string::npos ? 0 : end + 1);
  return name;
}

py::str latin1(const std::string& bytes) {
  // Latin-1 assigns a character to each of the 256 byte values, so no name can fail to decode,
  // whatever code page it was written in. The call returns a new reference, which steal takes over
  // without counting it again.
  return py::reinterpret_steal<py::str>(PyUnicode_DecodeLatin1(bytes.data(), static_cast<py::ssize_t>(bytes.size()), nullptr));
}

// The common-point file through koefax's reader: (degree, names, points
// (n, 4) as read, lines beyond the header's count).  Pair 3's latitude and
// longitude come as decimal degrees.
py::tuple readCommonPointFile(int pairNumber, const std::string& path) {
  const FitPair pair = pairOf(pairNumber);
  int error = 0;
  std::unique_ptr<TextStream> input = openStream(path, OpenMode::readExisting, &error);
  if (!input) throw py::value_error(path + ": cannot be opened (" + std::strerror(error) + ")");
  int nullError = 0;
  // The reader requires a report to write to; the null device swallows that output, and Python
  // receives only the returned values.
  TextStream discarded("NUL", StreamKind::device, openDeviceChannel(Device::null, false, &nullError));
  AdjustmentReport report(discarded, pair);
  CommonPointHeader header;
  std::vector<CommonPoint> points;
  long further = 0;
  // Faults thrown here and by the reading functions meet in one handler, which closes the stream
  // and turns them into ValueError. The refusal of a header is a ValueError already and passes the
  // handler by.
  try {
    FileReadResult got = readHeader(*input, header);
    if (!got.status.read()) throw Fault(got.status.atEnd() ? FaultKind::unexpectedEnd : FaultKind::badData, path, got.line);
    const HeaderCheck check = checkHeader(header);
    // Checked before any point is read, so a header with an impossible count or degree is refused
    // by its own reason and not by a later read fault.
    if (check.refusal != HeaderRefusal::none) throw py::value_error(path + ": " + refusalText(check));
    got = readCommonPoints(*input, pair, header.count, report, points);
    if (!got.status.read()) throw Fault(got.status.atEnd() ? FaultKind::unexpectedEnd : FaultKind::badData, path, got.line);
    // Counts from where the stream stands, so it has to follow the reading of the points.
    further = countFurtherLines(*input);
  } catch (const Fault& fault) {
    input->close();
    throw py::value_error(readFaultText(fault));
  }
  input->close();
  py::list names;
  py::array_t<double> array({static_cast<py::ssize_t>(points.size()), kCommonPointColumns});
  auto a = array.mutable_unchecked<2>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CommonPoint& p = points[i];
    names.append(latin1(nameOf(p)));
    a(i, 0) = p.y1;
    a(i, 1) = p.x1;
    a(i, 2) = p.y2;
    a(i, 3) = p.x2;
  }
  return py::make_tuple(header.degree, names, array, further);
}

// Both branches are wrapped as py::object because the conditional needs one common type. Python
// sees None, not a meaningless number, for a statistic that was not determined.
py::object knownOr(bool known, double value) { return known ? py::object(py::float_(value)) : py::object(py::none()); }

// One direction of a fit, with its statistics.
struct FitDirection {
  DirectionAnalysis analysis;
  // One entry for each common point, in the order of the points given to the fit.
  std::vector<bool> grossErrors;

  // The members to export are chosen by pointers to members, so one loop serves each (n, 2)
  // property. Without `known` every row is filled; with it, a point whose flag is false gets NaN
  // in both columns, which keeps row i belonging to point i.
  py::array_t<double> pairs(double PointStatistics::*first, double PointStatistics::*second,
                            bool PointStatistics::*known = nullptr) const {
    const auto& points = analysis.statistics.points;
    py::array_t<double> out({static_cast<py::ssize_t>(points.size()), py::ssize_t{2}});
    auto o = out.mutable_unchecked<2>();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const bool isKnown = known == nullptr || points[i].*known;
      o(i, 0) = isKnown ? points[i].*first : std::numeric_limits<double>::quiet_NaN();
      o(i, 1) = isKnown ? points[i].*second : std::numeric_limits<double>::quiet_NaN();
    }
    return out;
  }
  // Here the flag is required: a value that was not determined turns into NaN and its place is
  // kept.
  py::array_t<double> values(double PointStatistics::*value, bool PointStatistics::*known) const {
    const auto& points = analysis.statistics.points;
    py::array_t<double> out(static_cast<py::ssize_t>(points.size()));
    auto o = out.mutable_unchecked<1>();
    for (std::size_t i = 0; i < points.size(); ++i) {
      o(i) = points[i].*known ? points[i].*value : std::numeric_limits<double>::quiet_NaN();
    }
    return out;
  }
  py::array_t<bool> flags(bool PointStatistics::*flag) const {
    const auto& points = analysis.statistics.points;
    py::array_t<bool> out(static_cast<py::ssize_t>(points.size()));
    auto o = out.mutable_unchecked<1>();
    for (std::size_t i = 0; i < points.size(); ++i) o(i) = points[i].*flag;
    return out;
  }
  // The coefficient arrays have room for maxTerms, but only the first nc belong to the fit; a fit
  // of degree 3 yields 4 entries. The result is a copy, so changing it in Python leaves the fit as
  // it was.
  py::array_t<double> terms(const std::array<double, PolyCoefficients::maxTerms>& t) const {
    const auto nc = static_cast<py::ssize_t>(analysis.fit.coefficients.nc);
    py::array_t<double> out(nc);
    std::copy_n(t.begin(), nc, out.mutable_data());
    return out;
  }
};

// Holds exactly two directions once fitCommonPoints returns it: index 0 leads from EOV, index 1
// onto EOV. The writer and the Python property both rely on that order.
struct Fit {
  FitPair pair;
  int degree;
  std::vector<FitDirection> directions;
  int grossErrorPoints = 0;

  std::string coefficientFile() const { return std::string(fitPairText(pair).coefficientFile); }

  // The coefficient file, replaced whole or not at all.
  void write(const std::string& path) const {
    int error = 0;
    std::unique_ptr<CoefficientWriter> writer;
    bool written = false;
    {
      // No Python object is touched in this block, so other Python threads can run during the file
      // work. Its outcome is kept in `writer`, `written` and `error` and judged after the block.
      py::gil_scoped_release released;
      writer = CoefficientWriter::open(path, OpenMode::createOrReplace, &error);
      if (writer) {
        // The order is fixed by the conversion steps, which take record 1 as the mapping from EOV
        // and record 2 as the one onto EOV. If the first record fails, the second is not tried.
        written = writer->write(directions[0].analysis.fit.coefficients) &&
                  writer->write(directions[1].analysis.fit.coefficients);
        // The result of close counts as well, since output can still fail at that point; a failed
        // record leads to abandon instead.
        if (written) written = writer->close();
        else writer->abandon();
      }
    }
    if (!writer) throw py::value_error(path + ": cannot be opened for writing (" + std::strerror(error) + ")");
    if (!written) throw py::value_error(path + ": the coefficients could not be written; an older file is kept");
  }
};

Fit fitCommonPoints(int pairNumber, py::array_t<double, py::array::c_style | py::array::forcecast> points,
                    std::vector<std::string> names, int degree) {
  const FitPair pair = pairOf(pairNumber);
  // The number of dimensions is tested first, because shape(1) exists only from two dimensions on.
  // Lists and integer arrays arrive here already converted to doubles by the forcecast flag.
  if (points.ndim() != 2 || points.shape(1) != kCommonPointColumns) {
    throw py::value_error("common points: an (n, 4) array of EOV Y, X and the second system's two coordinates");
  }
  const auto n = static_cast<std::size_t>(points.shape(0));
  // An empty list means unnamed points; any other length has to match, as names are taken by index
  // below.
  if (!names.empty() && names.size() != n) throw py::value_error("as many names as common points");
  // The count is cut to one above the maximum before it is narrowed to 32 bits: a huge n would
  // otherwise wrap, perhaps into an acceptable number, while the cut value is still refused as too
  // many.
  const HeaderCheck check = checkHeader({degree, static_cast<std::int32_t>(std::min<std::size_t>(n, kMaxCommonPoints + 1))});
  if (check.refusal != HeaderRefusal::none) throw py::value_error(refusalText(check));
  auto a = points.unchecked<2>();
  std::vector<CommonPoint> prepared(n);
  for (std::size_t i = 0; i < n; ++i) {
    CommonPoint& p = prepared[i];
    // Blanks first, then at most nameLength bytes of the name: a short name ends up padded as in
    // the file, a longer one is cut.
    p.name.fill(' ');
    const std::string name = names.empty() ? std::string() : names[i];
    std::copy_n(name.begin(), std::min(name.size(), CommonPoint::nameLength), p.name.begin());
    p.y1 = a(i, 0);
    p.x1 = a(i, 1);
    p.y2 = a(i, 2);
    p.x2 = a(i, 3);
  }
  Fit fit{pair, degree, {}, 0};
  // Collects the reason inside the block without the lock; it stays empty when both directions are
  // trusted.
  std::string untrusted;
  {
    py::gil_scoped_release released;
    // Changes the points in place and has to run once, before either direction, since both
    // analyses start from the same prepared values.
    prepareCommonPoints(pair, prepared);
    const std::string second = secondSystemName(pair);
    fit.directions.push_back({analyseDirection("EOV -> " + second, prepared, {}, degree), {}});
    // A fit of its own on the same points with source and target exchanged, not the algebraic
    // inverse of the first. Going there and back therefore need not return exactly the starting
    // point.
    fit.directions.push_back({analyseDirection(second + " -> EOV", exchanged(prepared), {}, degree), {}});
    std::vector<bool> failing(n, false);
    for (FitDirection& d : fit.directions) {
      if (!d.analysis.fit.trusted()) {
        untrusted = d.analysis.label + ": " + verdictText(d.analysis.fit.verdict);
        // One untrusted direction refuses the whole fit, so the other need not be looked at.
        break;
      }
      const DirectionResiduals& r = d.analysis.residuals;
      d.grossErrors.assign(n, false);
      // Without a mean error there is nothing to measure residuals against, so the loop does not
      // start and all flags stay false. One point with degree 0 is such a case: 2 observations
      // less 2 unknowns leave 0 degrees of freedom.
      for (std::size_t i = 0; i < n && r.meanErrorKnown; ++i) {
        d.grossErrors[i] = failsGrossErrorTest(r.points[i], r.meanError);
        // Joined over both directions, so a point is counted once however often it fails: point 3
        // failing in both and point 7 in one give 2.
        failing[i] = failing[i] || d.grossErrors[i];
      }
    }
    fit.grossErrorPoints = static_cast<int>(std::count(failing.begin(), failing.end(), true));
  }
  // Comes before the return, so a Fit that reaches Python has two trusted directions.
  if (!untrusted.empty()) throw py::value_error("the fit cannot be trusted: " + untrusted);
  return fit;
}

}  // namespace

void defineFit(py::module_& m) {
  using D = FitDirection;
  using S = PointStatistics;
  m.def("_read_common_points", &readCommonPointFile, py::arg("pair"), py::arg("path"));
  m.def("_fit", &fitCommonPoints, py::arg("pair"), py::arg("points"), py::arg("names"), py::arg("degree"));

  // Every property is read-only and computes its Python value on access from the stored analysis.
  // The counts fit together as in this case: 10 points and degree 3 give 20 observations, 4
  // complex terms and so 8 unknowns, and 12 degrees of freedom.
  py::class_<FitDirection>(m, "FitDirection", "One direction of a fit: its coefficients and the adjustment's statistics.")
      .def_property_readonly("label", [](const D& d) { return d.analysis.label; }, "'EOV -> WGS' or 'WGS -> EOV'.")
      .def_property_readonly("terms", [](const D& d) { return d.analysis.fit.coefficients.nc; },
                             "The number of terms, the degree + 1 (NC of the record).")
      .def_property_readonly("centroid", [](const D& d) {
            // Y comes before X, as in the columns of the common points.
            return py::make_tuple(d.analysis.fit.coefficients.ys, d.analysis.fit.coefficients.xs);
          }, "The source centroid (YS, XS) in metres.")
      .def_property_readonly("a", [](const D& d) { return d.terms(d.analysis.fit.coefficients.a); },
                             "The real parts A(1..NC): a[k] belongs to the power k.")
      .def_property_readonly("b", [](const D& d) { return d.terms(d.analysis.fit.coefficients.b); },
                             "The imaginary parts with reversed sign, B(1..NC).")
      .def_property_readonly("mean_error", [](const D& d) {
            return knownOr(d.analysis.statistics.meanErrorKnown, d.analysis.statistics.meanError);
          }, "M = sqrt(S / f) in metres, as the documentation lists it; None when f is 0.")
      .def_property_readonly("observations", [](const D& d) { return d.analysis.statistics.observations; }, "2n.")
      .def_property_readonly("unknowns", [](const D& d) { return d.analysis.statistics.unknowns; }, "2N + 2.")
      .def_property_readonly("degrees_of_freedom", [](const D& d) { return d.analysis.statistics.degreesOfFreedom; },
                             "f = 2n - 2N - 2.")
      .def_property_readonly("residuals", [](const D& d) { return d.pairs(&S::vY, &S::vX); },
                             "(n, 2): vY, vX, computed minus given, metres.")
      .def_property_readonly("redundancy", [](const D& d) { return d.pairs(&S::redundancyY, &S::redundancyX); },
                             "(n, 2): the redundancy r = 1 - h of each coordinate.")
      .def_property_readonly("standardized", [](const D& d) {
            // The third argument masks the rows: a point without a known standardized residual
            // shows NaN in both columns, while the plain residuals above need no mask.
            return d.pairs(&S::standardizedY, &S::standardizedX, &S::standardizedKnown);
          }, "(n, 2): v / (M sqrt(r)); NaN where not known.")
      .def_property_readonly("left_out", [](const D& d) { return d.pairs(&S::leftOutY, &S::leftOutX, &S::leftOutKnown); },
                             "(n, 2): the residual of the fit without the point, minus given; NaN where not known.")
      .def_property_readonly("test_value", [](const D& d) { return d.values(&S::testValue, &S::tested); },
                             "(n,): the point test's T; NaN where the point cannot be tested.")
      .def_property_readonly("probability", [](const D& d) { return d.values(&S::probability, &S::tested); },
                             "(n,): P(T above the value) for a point as good as the others; NaN where not tested.")
      .def_property_readonly("flagged", [](const D& d) { return d.flags(&S::flagged); },
                             "(n,): the point test flags the point (alpha = 0.001).")
      .def_property_readonly("gross_errors", [](const D& d) {
            // A vector<bool> packs its values as bits and has no array of bool to hand over, so
            // the flags are copied one by one.
            py::array_t<bool> out(static_cast<py::ssize_t>(d.grossErrors.size()));
            std::copy(d.grossErrors.begin(), d.grossErrors.end(), out.mutable_data());
            return out;
          }, "(n,): the documentation's gross-error test (a residual above 3M or 10 m).")
      .def_property_readonly("test_bound", [](const D& d) {
            // None tells that no test was possible, which a bound of 0 would not.
            return knownOr(d.analysis.statistics.testAvailable, d.analysis.statistics.testBound);
          }, "T above it is flagged; None when f < 4.")
      .def_property_readonly("left_out_rms", [](const D& d) {
            return knownOr(d.analysis.statistics.leftOutRmsKnown, d.analysis.statistics.leftOutRms);
          }, "sqrt(sum |left-out residual|^2 / 2n), metres a coordinate; None when a point is not checked.")
      .def_property_readonly("worst_residual", [](const D& d) {
            // Two different maxima: this one is taken from the residuals of the full fit, the next
            // from the residuals with the point left out, so they can name different points.
            return py::make_tuple(d.analysis.statistics.worstResidual, d.analysis.statistics.worstPoint);
          }, "(length in metres, index of the point) of the longest residual vector.")
      .def_property_readonly("worst_left_out", [](const D& d) {
            return py::make_tuple(d.analysis.statistics.worstLeftOut, d.analysis.statistics.worstLeftOutPoint);
          }, "(length in metres, index of the point) of the longest left-out residual vector.")
      .def_property_readonly("flagged_points", [](const D& d) { return d.analysis.statistics.flaggedPoints; });

  // Has no constructor for Python, so an instance comes only from _fit. The directions are handed
  // out as copies, independent of the Fit they came from.
  py::class_<Fit>(m, "_Fit")
      .def_property_readonly("pair", [](const Fit& f) { return static_cast<int>(f.pair); })
      .def_property_readonly("degree", [](const Fit& f) { return f.degree; })
      .def_property_readonly("directions", [](const Fit& f) { return py::make_tuple(f.directions[0], f.directions[1]); })
      .def_property_readonly("gross_error_points", [](const Fit& f) { return f.grossErrorPoints; })
      .def_property_readonly("coefficient_file", &Fit::coefficientFile)
      .def("write", &Fit::write, py::arg("path"));
}

}  // namespace mx::python
