// Conversion of any number of points: block by block through the engine's
// prepared conversion, which never changes once made, so that one
// converter serves many threads at once.
#include <algorithm>

#include "data_places.hpp"
#include "conversion_setup.hpp"
#include "fault_words.hpp"
#include "meridax/meridax.hpp"
#include "program_place.hpp"
#include "route_conversion.hpp"

namespace meridax {

namespace {

// The data directory searched last for a kind of file: the caller's, or
// the source tree's folder of a program of meridax's build tree, or the
// installed package's.
std::string dataDirectoryOf(const ConversionOptions& options, mx::DataFile kind) {
  if (options.dataDirectory) return *options.dataDirectory;
  if (std::optional<std::string> tree = mx::buildTreeDataDirectory(kind)) return *tree;
  return mx::configuredDataDirectory();
}

// A directory given for this kind of file is handed to givenDirectory, and the general data
// directory is then not consulted. Without one, dataDirectoryOf supplies the place that goes into
// the search order. gridPlaces follows the same rule for the grid files.
mx::DataPlaces coefficientPlaces(const ConversionOptions& options) {
  if (options.coefficientDirectory) return mx::givenDirectory(*options.coefficientDirectory);
  return mx::searchOrder(dataDirectoryOf(options, mx::DataFile::coefficients));
}

mx::DataPlaces gridPlaces(const ConversionOptions& options) {
  if (options.gridDirectory) return mx::givenDirectory(*options.gridDirectory);
  return mx::searchOrder(dataDirectoryOf(options, mx::DataFile::grid));
}

// The order of the places is kept, and the current directory is shown as a dot without reading its
// directory field.
std::vector<std::string> shownPlaces(const mx::DataPlaces& places) {
  std::vector<std::string> dirs;
  for (const mx::DataPlace& place : places) {
    dirs.push_back(place.kind == mx::PlaceKind::currentDirectory ? std::string(".") : place.directory);
  }
  return dirs;
}

}  // namespace

// Converter::create and FitAreaCheck::load both build their setup here, so the same options lead
// both to the same places. The system numbers are cast without a check; a number that is no
// system's has to be caught by the code that receives the setup.
mx::ConversionSetup conversionSetup(System from, System to, const ConversionOptions& options) {
  return {static_cast<mx::SystemCode>(from), static_cast<mx::SystemCode>(to), options.centralMeridian,
          coefficientPlaces(options), gridPlaces(options)};
}

// Filled once by create and held as const from then on, so the const methods can read it from
// several threads without a lock.
struct Converter::State {
  System from;
  System to;
  std::unique_ptr<const mx::RouteConversion> conversion;
};

Converter::Converter(std::unique_ptr<const State> state) : state_(std::move(state)) {}
// Defined here because the unique_ptr can only delete a State whose full definition is known, and
// the class sees it only declared.
Converter::~Converter() = default;

// Gives either a converter or a fault, never both. The fault is dereferenced whenever the
// conversion is null, so prepare must set one of the two.
ConverterOrFault Converter::create(System from, System to, const ConversionOptions& options) {
  mx::PreparedConversion prepared = mx::RouteConversion::prepare(conversionSetup(from, to, options));
  if (!prepared.conversion) return {nullptr, faultOf(*prepared.fault)};
  auto state = std::make_unique<State>(State{from, to, std::move(prepared.conversion)});
  return {std::unique_ptr<Converter>(new Converter(std::move(state))), std::nullopt};
}

System Converter::from() const { return state_->from; }
System Converter::to() const { return state_->to; }
bool Converter::polynomialUsed() const { return state_->conversion->polynomialUsed(); }
bool Converter::gridUsed() const { return state_->conversion->gridUsed(); }
// True for HeightPassage::converted alone; any other passage counts as not converted.
bool Converter::heightsConverted() const {
  return state_->conversion->heightPassage() == mx::HeightPassage::converted;
}

// Converts in place. Unequal lengths are refused before any point is touched; after that an empty
// result only says that the run was completed, and the fate of each point stands in faults at the
// same index. An empty span does nothing and is no fault.
std::optional<Fault> Converter::convert(std::span<Point> points, std::span<PointFault> faults) const {
  if (points.size() != faults.size()) {
    return Fault{FaultKind::mismatchedLengths, {}, {},
                 "convert: " + std::to_string(points.size()) + " points but " + std::to_string(faults.size()) +
                     " faults"};
  }
  // Local to the call, so that calls running at once share no buffer, and reused for each block of
  // this call.
  mx::PointBlock block;
  for (std::size_t start = 0; start < points.size(); start += mx::PointBlock::capacity) {
    // The last block may be shorter: if the capacity were 256, 600 points would go as 256, 256 and
    // 88. The slots after count still hold values of the block before, so only the first n may be
    // read back.
    const std::size_t n = std::min(mx::PointBlock::capacity, points.size() - start);
    block.count = n;
    for (std::size_t i = 0; i < n; ++i) {
      const Point& p = points[start + i];
      // The engine's block takes y before x, the same order in which Point is built again below.
      block.first[i] = p.y;
      block.second[i] = p.x;
      block.third[i] = p.h;
    }
    state_->conversion->convert(block);
    for (std::size_t i = 0; i < n; ++i) {
      // Written back whatever the outcome, so the caller must look at the fault before using the
      // coordinates; the input values are overwritten.
      points[start + i] = Point{block.first[i], block.second[i], block.third[i]};
      faults[start + i] = pointFaultOf(block.outcome[i]);
    }
  }
  return std::nullopt;
}

std::string_view describe(PointFault fault) {
  switch (fault) {
    case PointFault::none: return "converted";
    case PointFault::noZone: return "the point lies in no Gauss-Krueger zone 1..5";
    case PointFault::otherZone: return "the Y zone number is not the zone of the central meridian";
    case PointFault::notFinite: return "the result is not a finite number";
    case PointFault::outsideZone:
      return "the Gauss-Krueger easting lies outside 0 ... 999 999 m of the central meridian's zone";
    case PointFault::outsideGrid: return "the point lies outside the national correction grid";
    case PointFault::noGridData: return "the point lies in a cell of the correction grid without data (outside the country)";
    case PointFault::noConvergence: return "the inverse of the grid shift did not settle";
    case PointFault::noGeoidHeight: return "the point lies outside the geoid grid: no height";
  }
  return "unknown";
}

// Uses the same function as conversionSetup, so the list shown to a caller cannot drift from the
// order given to the engine.
std::vector<std::string> coefficientSearchOrder(const ConversionOptions& options) {
  return shownPlaces(coefficientPlaces(options));
}

std::vector<std::string> gridSearchOrder(const ConversionOptions& options) { return shownPlaces(gridPlaces(options)); }

}  // namespace meridax
