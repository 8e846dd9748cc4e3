#include "coefficient_loading.hpp"

#include <memory>
#include <string>

#include "coefficient_file.hpp"
#include "disk_file.hpp"
#include "step_table.hpp"

namespace mx::inline engine {

namespace {

// Indexed by PolynomialLink.
constexpr std::string_view kLinkFiles[] = {coefficient_files::eovSzt, coefficient_files::eovGak,
                                           coefficient_files::eovWgs};

LoadFault missingFile(DataRole role, std::string_view fileName, const DataPlaces& places) {
  return {role, LoadProblem::missing, std::string(fileName), {}, places};
}

LoadFault unusableCoefficients(std::string_view fileName, std::string path, CoefficientRead read) {
  LoadFault fault{DataRole::coefficients, LoadProblem::unusableCoefficients, std::string(fileName), std::move(path), {}};
  fault.coefficientRead = read;
  return fault;
}

// Record 2 is reached by reading record 1, and the rest of the file must be
// whole: a file that breaks off after the records a step needs did not come
// whole from koefax, and none of it is used.
std::optional<LoadFault> loadRecord(std::string_view fileName, LinkRecord record, PolyCoefficients& polynomial,
                                    const DataPlaces& places) {
  std::unique_ptr<CoefficientReader> reader;
  std::string path;
  for (const DataPlace& place : places) {
    int error = 0;
    path = placedFile(place, fileName);
    reader = CoefficientReader::open(path, &error);
    if (reader) break;
    if (error == kErrorNotAPlainFile) return unusableCoefficients(fileName, path, CoefficientRead::notAPlainFile);
  }
  if (!reader) return missingFile(DataRole::coefficients, fileName, places);
  for (int i = 0; i < static_cast<int>(record); ++i) {
    const CoefficientRead status = reader->read(polynomial);
    if (status != CoefficientRead::ok) return unusableCoefficients(fileName, path, status);
  }
  const CoefficientRead rest = reader->readToEnd();
  if (rest != CoefficientRead::ok) return unusableCoefficients(fileName, path, rest);
  return std::nullopt;
}

// A grid file from the first place that holds it: one that is there but
// cannot be used is a fault of its own, and no later place is tried.
template <class Grid>
std::optional<LoadFault> loadGrid(DataRole role, std::string_view fileName,
                                  GridFile<Grid> (*load)(const std::string&), const DataPlaces& places,
                                  std::optional<Grid>& grid) {
  for (const DataPlace& place : places) {
    const std::string path = placedFile(place, fileName);
    GridFile<Grid> file = load(path);
    if (file.grid) {
      grid = std::move(file.grid);
      return std::nullopt;
    }
    if (file.read == GridFileRead::missing) continue;
    LoadFault fault{role, LoadProblem::unusableGrid, std::string(fileName), path, {}};
    fault.gridRead = file.read;
    fault.gridDamage = file.damage;
    return fault;
  }
  return missingFile(role, fileName, places);
}

}  // namespace

std::string_view coefficientFileOf(PolynomialLink link) { return kLinkFiles[static_cast<std::size_t>(link)]; }

std::optional<LoadFault> loadCoefficients(const Route& route, LinkPolynomials& polynomials, const DataPlaces& places) {
  for (const CoefficientNeed& need : coefficientNeeds(route)) {
    if (auto fault = loadRecord(coefficientFileOf(need.link), need.record, polynomials.of(need.link, need.record),
                                places)) {
      return fault;
    }
  }
  return std::nullopt;
}

std::optional<LoadFault> loadGrids(LoadedGrids& grids, const DataPlaces& places) {
  if (auto fault = loadGrid<Ntv2Grid>(DataRole::horizontalGrid, grid_files::horizontal, &loadNtv2File, places,
                                      grids.horizontal)) {
    return fault;
  }
  return loadGrid<GtxGrid>(DataRole::geoid, grid_files::geoid, &loadGtxFile, places, grids.geoid);
}

}  // namespace mx::engine
