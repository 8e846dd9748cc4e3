/*
 * Finds the fitted area beside each coefficient file of a route and measures how far points lie
 * outside it. load keeps the usable hulls, and the reasons why others cannot be used, and prepares
 * a conversion to EOV unless the points are in EOV already. outside then tests the points of a
 * block, once converted, against the hulls.
 */
#include "fit_area_check.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "coefficient_loading.hpp"
#include "convex_hull.hpp"
#include "fit_area_file.hpp"
#include "step_table.hpp"

namespace mx::inline engine {

namespace {

constexpr SystemCode kEov = static_cast<SystemCode>(Node::eov);

// The coefficient file as the conversion takes it: from the first place that holds it.
std::optional<std::string> foundFile(std::string_view name, const DataPlaces& places) {
  for (const DataPlace& place : places) {
    const std::string path = placedFile(place, name);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<const FitAreas> FitAreas::load(const ConversionSetup& setup) {
  if (!isSystemCode(setup.from) || !isSystemCode(setup.to) || setup.from == setup.to) return nullptr;
  std::unique_ptr<FitAreas> areas(new FitAreas);
  for (const CoefficientNeed& need : coefficientNeeds(buildRoute(setup.from, setup.to))) {
    const std::optional<std::string> file = foundFile(coefficientFileOf(need.link), setup.coefficientPlaces);
    if (!file) continue;
    bool seen = false;
    // A file that two needs share gives one hull, or outside would tell a point twice for it.
    for (const Area& a : areas->areas_) seen = seen || a.coefficientFile == *file;
    if (seen) continue;
    const FitAreaParse read = readFitArea(*file);
    const FitAreaHull* hull = read.area ? read.area->eovHull() : nullptr;
    if (hull != nullptr && !hull->vertices.empty()) areas->areas_.push_back({*file, hull->vertices});
    else if (read.read != FitAreaRead::absent) {
      // A file that reads well but yields no hull is told as notAnAreaFile, since ok would be no
      // reason.
      const FitAreaRead why = read.read == FitAreaRead::ok ? FitAreaRead::notAnAreaFile : read.read;
      areas->unusable_.push_back({fitAreaPath(*file), why});
    }
  }
  if (areas->areas_.empty() && areas->unusable_.empty()) return nullptr;
  if (setup.from != kEov) {
    ConversionSetup toEov = setup;
    toEov.to = kEov;
    // EOV has no zones, so a meridian meant for a zoned target is dropped: prepare would refuse it
    // as meridianWithoutZones.
    toEov.centralMeridian = isZoned(setup.from) ? setup.centralMeridian : 0;
    areas->toEov_ = RouteConversion::prepare(toEov).conversion;
    // The way to EOV needs a data file that is not there: nothing to measure in.
    if (!areas->toEov_) areas->areas_.clear();
  }
  return areas;
}

void FitAreas::outside(const PointBlock& block, std::size_t first, std::vector<OutsideFitArea>& found) const {
  if (areas_.empty()) return;
  // A copy, because convert writes its results and outcomes over the block it is given.
  PointBlock eov = block;
  if (toEov_) toEov_->convert(eov);
  else for (std::size_t i = 0; i < eov.count; ++i) eov.outcome[i] = PointOutcome::converted;
  for (std::size_t i = 0; i < eov.count; ++i) {
    if (eov.outcome[i] != PointOutcome::converted) continue;
    for (const Area& area : areas_) {
      const double distance = distanceOutsideHull(area.hull, {eov.first[i], eov.second[i]});
      if (distance > 0.0) found.push_back({first + i, area.coefficientFile, distance});
    }
  }
}

}  // namespace mx::engine
