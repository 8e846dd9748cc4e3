// The compiled part of the Python package meridax: the library's systems
// and converters, and the conversion of numpy columns with the
// interpreter's lock released.  The package's Python files shape the
// arrays and name things; every number comes from here.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>

#include "array_conversion.hpp"
#include "command_line.hpp"
#include "fit_binding.hpp"
#include "meridax/fit_area.hpp"
#include "meridax/meridax.hpp"
#include "own_crs.hpp"
#include "system_registry.hpp"

namespace py = pybind11;

namespace mx::python {

namespace {

// The EPSG codes of the Gauss-Krüger zones by their central meridians.
constexpr int kGaussKrugerMeridians[] = {15, 21};

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when Kind gains one. The return after it serves only a value outside the named ones, because
// running off the end would be undefined.
std::string_view kindName(meridax::Kind kind) {
  switch (kind) {
    case meridax::Kind::plane: return "plane";
    case meridax::Kind::ellipsoidal: return "ellipsoidal";
    case meridax::Kind::geocentric: return "geocentric";
  }
  return "plane";
}

// The word becomes the first item of the tuple createConverter returns on failure, so Python code
// can branch on it without parsing the message. A kind added to FaultKind but not here comes out
// as "unknown".
std::string_view setupFaultName(meridax::FaultKind kind) {
  switch (kind) {
    case meridax::FaultKind::unknownSystem: return "unknown_system";
    case meridax::FaultKind::sameSystem: return "same_system";
    case meridax::FaultKind::badMeridian: return "bad_meridian";
    case meridax::FaultKind::missingCoefficientFile: return "missing_coefficient_file";
    case meridax::FaultKind::damagedCoefficientFile: return "damaged_coefficient_file";
    case meridax::FaultKind::missingGridFile: return "missing_grid_file";
    case meridax::FaultKind::damagedGridFile: return "damaged_grid_file";
    case meridax::FaultKind::mismatchedLengths: return "mismatched_lengths";
  }
  return "unknown";
}

py::list systemTable() {
  py::list rows;
  for (const meridax::SystemDescription& s : meridax::systems()) {
    // The same integer goes out as "number" and comes back as the source or target of
    // createConverter, which casts it to System. The two enumerations therefore have to number the
    // systems alike.
    const auto code = static_cast<SystemCode>(s.system);
    py::dict row;
    row["number"] = code;
    row["name"] = std::string(s.shortName);
    row["kind"] = std::string(kindName(s.kind));
    row["description"] = std::string(s.name);
    row["axes"] = std::string(s.axes);
    row["units"] = std::string(s.units);
    // A registry code of 0 means the system has no single EPSG code, and Python gets None instead
    // of the 0. Both branches are wrapped in py::object because the conditional needs one common
    // type.
    row["epsg"] = systemInfo(code).epsg == 0 ? py::object(py::none()) : py::object(py::int_(systemInfo(code).epsg));
    py::dict zones;
    // For a system without zones the dict stays empty but is still stored, so each row has the
    // same keys.
    if (systemInfo(code).zoned) {
      for (int meridian : kGaussKrugerMeridians) zones[py::int_(meridian)] = gaussKrugerEpsg(meridian);
    }
    row["epsg_by_meridian"] = zones;
    row["in_menu"] = code <= menuSystemCount;
    rows.append(row);
  }
  return rows;
}

py::list faultTable() {
  using meridax::PointFault;
  constexpr std::string_view kOutside = "the point lies outside Hungary in the source system";
  constexpr std::string_view kSwapped =
      "the first two coordinates are swapped (the point lies in the country the other way round)";
  // A fault's number is its position here: the second row goes out as ("OUTSIDE", 1, ...). Moving
  // a row renumbers the names Python sees. One row more than kArrayFaultCount does not compile,
  // while one fewer compiles and leaves an empty name at the end.
  const std::pair<std::string_view, std::string_view> rows[kArrayFaultCount] = {
      {"NONE", meridax::describe(PointFault::none)},
      {"OUTSIDE", kOutside},
      {"SWAPPED_AXES", kSwapped},
      {"NO_ZONE", meridax::describe(PointFault::noZone)},
      {"OTHER_ZONE", meridax::describe(PointFault::otherZone)},
      {"NOT_FINITE", meridax::describe(PointFault::notFinite)},
      {"OUTSIDE_GRID", meridax::describe(PointFault::outsideGrid)},
      {"NO_GRID_DATA", meridax::describe(PointFault::noGridData)},
      {"NO_CONVERGENCE", meridax::describe(PointFault::noConvergence)},
      {"NO_GEOID_HEIGHT", meridax::describe(PointFault::noGeoidHeight)},
      {"OUTSIDE_ZONE", meridax::describe(PointFault::outsideZone)},
  };
  py::list out;
  for (int i = 0; i < kArrayFaultCount; ++i) {
    out.append(py::make_tuple(std::string(rows[i].first), i, std::string(rows[i].second)));
  }
  return out;
}

// One converter of the library, shared by every Python thread that uses it.
class ArrayConverter {
 public:
  // Takes sole ownership. The unique_ptr makes the class movable but not copyable.
  explicit ArrayConverter(std::unique_ptr<meridax::Converter> converter) : converter_(std::move(converter)) {}

  int from() const { return static_cast<int>(converter_->from()); }
  int to() const { return static_cast<int>(converter_->to()); }
  bool polynomialUsed() const { return converter_->polynomialUsed(); }
  bool gridUsed() const { return converter_->gridUsed(); }

  // Python allocates all the arrays and this fills them in place. Every check that can raise a
  // Python error, and every pointer taken from an array, comes before the lock is released; after
  // that only the plain pointers and counts in the job are used.
  void convert(const py::list& in, const py::list& out, py::array_t<std::uint8_t> faults, bool checkArea,
               unsigned threads) const {
    ArrayJob job;
    job.converter = converter_.get();
    job.from = converter_->from();
    job.to = converter_->to();
    job.checkArea = checkArea;
    // The length of the faults array sets the number of points, and each input and output column
    // is then measured against it.
    job.count = static_cast<std::size_t>(faults.size());
    takeColumns(in, job.in, job.count, false);
    takeColumns(out, job.out, job.count, true);
    // The number of dimensions is tested first because strides(0) is meaningless for a 0-D array.
    // A stride of 1 byte lets the job hold a bare pointer with no step.
    if (faults.ndim() != 1 || faults.strides(0) != 1) throw py::value_error("faults: a contiguous uint8 array");
    // mutable_data throws if the array is read-only, so it has to be called while the lock is
    // still held.
    job.faults = faults.mutable_data();
    // Other Python threads run from here on. The destructor takes the lock back when the scope
    // ends, also when convertArrays throws.
    py::gil_scoped_release released;
    convertArrays(job, threads);
  }

 private:
  // Each column a 1-D float64 array (a view of a column of a 2-D one
  // included) of the points' count.
  static void takeColumns(const py::list& arrays, Column (&columns)[3], std::size_t count, bool written) {
    // With two columns the third entry of the job's array is left untouched. Inputs and outputs
    // are checked separately, so their column counts may differ.
    if (arrays.size() < 2 || arrays.size() > 3) throw py::value_error("two or three columns");
    for (std::size_t c = 0; c < arrays.size(); ++c) {
      // Taken as a plain py::array, so nothing is converted: a float32 column is refused below. A
      // converted copy would receive the results in place of the caller's array.
      auto column = arrays[c].cast<py::array>();
      if (column.ndim() != 1 || !column.dtype().is(py::dtype::of<double>()) ||
          static_cast<std::size_t>(column.shape(0)) != count || column.strides(0) % sizeof(double) != 0) {
        throw py::value_error("each column: a 1-D float64 array as long as the others");
      }
      if (written && !column.writeable()) throw py::value_error("a result column that cannot be written");
      // Inputs and outputs share the Column type, so const is cast away for inputs too; only the
      // output columns have passed the writeable check. The pointer does not own the data: the
      // caller's list keeps the array alive.
      columns[c].data = static_cast<double*>(const_cast<void*>(column.data()));
      // Bytes become elements: a column of a C-ordered (N, 3) float64 array has a stride of 24
      // bytes, hence 3. The cast keeps the division signed, so a reversed view with -8 gives -1
      // instead of a huge unsigned number.
      columns[c].stride = column.strides(0) / static_cast<py::ssize_t>(sizeof(double));
    }
  }

  std::unique_ptr<meridax::Converter> converter_;
};

// A converter, or what kept it from being made: (kind, file, searched, message).
py::object createConverter(int from, int to, int meridian, std::optional<std::string> coefficients,
                           std::optional<std::string> grids, std::optional<std::string> data) {
  meridax::ConversionOptions options;
  options.centralMeridian = meridian;
  options.coefficientDirectory = std::move(coefficients);
  options.gridDirectory = std::move(grids);
  options.dataDirectory = std::move(data);
  meridax::ConverterOrFault made;
  {
    // The options hold C++ strings only, so create needs no Python object and other threads can
    // run meanwhile. The result is declared outside the block because it is turned into Python
    // objects after the lock is back.
    py::gil_scoped_release released;
    made = meridax::Converter::create(static_cast<meridax::System>(from), static_cast<meridax::System>(to), options);
  }
  // The temporary is moved into the Python object, which then owns the converter.
  if (made.converter) return py::cast(ArrayConverter(std::move(made.converter)));
  // Relies on create setting a fault whenever it returns no converter.
  const meridax::Fault& f = *made.fault;
  return py::make_tuple(std::string(setupFaultName(f.kind)), f.file, f.searched, f.message);
}

std::vector<std::string> searchOrder(bool grids, std::optional<std::string> data) {
  meridax::ConversionOptions options;
  options.dataDirectory = std::move(data);
  return grids ? meridax::gridSearchOrder(options) : meridax::coefficientSearchOrder(options);
}

// The points, in the source system, outside the areas of the coefficient
// files the route reads: ([(index, coefficient file, metres)], [(area file,
// why unused)]), or None when no coefficient file of the route has an area.
py::object outsideFitArea(int from, int to, int meridian, std::optional<std::string> coefficients,
                          std::optional<std::string> data, py::array_t<double, py::array::c_style | py::array::forcecast> points) {
  // The column count is tested only once the array is known to be 2-D. Unlike the columns of
  // convert, points may be a converted copy, since it is only read.
  if (points.ndim() != 2 || (points.shape(1) != 2 && points.shape(1) != 3)) {
    throw py::value_error("points: an (N, 2) or (N, 3) array");
  }
  meridax::ConversionOptions options;
  options.centralMeridian = meridian;
  options.coefficientDirectory = std::move(coefficients);
  options.dataDirectory = std::move(data);
  // The points are copied into C++ memory so that the check below can run without the lock.
  std::vector<meridax::Point> list(static_cast<std::size_t>(points.shape(0)));
  // Access through this view has no bounds checks; the shape test above is what keeps the indices
  // 0 to 2 valid.
  const auto view = points.unchecked<2>();
  for (py::ssize_t i = 0; i < points.shape(0); ++i) {
    list[static_cast<std::size_t>(i)] = {view(i, 0), view(i, 1), points.shape(1) == 3 ? view(i, 2) : 0.0};
  }
  std::unique_ptr<meridax::FitAreaCheck> check;
  std::vector<meridax::OutsideFitArea> found;
  {
    py::gil_scoped_release released;
    check = meridax::FitAreaCheck::load(static_cast<meridax::System>(from), static_cast<meridax::System>(to), options);
    if (check) found = check->outside(list);
  }
  // None means there was no area to check against, which differs from a tuple whose first list is
  // empty: there no point was found outside.
  if (!check) return py::none();
  py::list outside;
  for (const meridax::OutsideFitArea& o : found) outside.append(py::make_tuple(o.index, o.coefficientFile, o.distance));
  py::list unusable;
  for (const meridax::UnusableFitArea& u : check->unusable()) {
    unusable.append(py::make_tuple(u.path, std::string(meridax::describe(u.fault))));
  }
  return py::make_tuple(outside, unusable);
}

// koefax started with these arguments, in this process: its files, its
// summary line on the standard output, its faults on the error output.
int runKoefax(const std::vector<std::string>& arguments) {
  // The views point into the strings of arguments, which outlive the call.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  py::gil_scoped_release released;
  return mx::koefax::runCommandLine(views);
}

}  // namespace

}  // namespace mx::python

PYBIND11_MODULE(_meridax, m) {
  using namespace mx::python;
  m.doc() = "The compiled part of meridax: the library's systems, converters and koefax's fit.";
  m.def("_systems", &systemTable, "The registry's systems as dicts.");
  m.def("_faults", &faultTable, "(name, number, description) of every point fault.");
  m.def("_version", [] { return std::string(meridax::version()); });
  m.def("_search_order", &searchOrder, py::arg("grids"), py::arg("data"),
        "The directories searched for the coefficient files or the grids.");
  m.def("_degrees_from_dms", &meridax::degreesFromDms, py::arg("degrees"), py::arg("minutes"), py::arg("seconds"));
  // No constructor is bound, so Python obtains a converter only through _create.
  py::class_<ArrayConverter>(m, "_Converter")
      .def_property_readonly("source", &ArrayConverter::from)
      .def_property_readonly("target", &ArrayConverter::to)
      .def_property_readonly("polynomial_used", &ArrayConverter::polynomialUsed)
      .def_property_readonly("grid_used", &ArrayConverter::gridUsed)
      .def("convert", &ArrayConverter::convert, py::arg("inputs"), py::arg("outputs"), py::arg("faults"),
           py::arg("check_area"), py::arg("threads"));
  // No argument has a default: Python must pass each one, with None for a directory that is not
  // given.
  m.def("_create", &createConverter, py::arg("source"), py::arg("target"), py::arg("meridian"),
        py::arg("coefficients"), py::arg("grids"), py::arg("data"));
  m.def("_outside_fit_area", &outsideFitArea, py::arg("source"), py::arg("target"), py::arg("meridian"),
        py::arg("coefficients"), py::arg("data"), py::arg("points"));
  m.def("_koefax", &runKoefax, py::arg("arguments"));
  m.def("_own_crs_wkt", &mx::engine::ownCrsWkt, py::arg("system"),
        "The WKT of the CRS of our own of SZT, HER, HKR, HDR and KST; empty for the others.");
  defineFit(m);
}
