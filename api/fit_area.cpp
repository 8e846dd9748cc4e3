// The areas of the coefficient files a route reads, and the test of a
// point against them: the point is taken to EOV, where both directions of
// a link were fitted on the same common points, and its distance from the
// hull measured there.
#include "meridax/fit_area.hpp"

#include <filesystem>
#include <optional>

#include "coefficient_links.hpp"
#include "coefficient_places.hpp"
#include "convex_hull.hpp"
#include "fit_area_file.hpp"
#include "route_table.hpp"
#include "step_table.hpp"

namespace meridax {

namespace {

struct LoadedArea {
  std::string coefficientFile;
  std::vector<mx::PlanePoint> hull;
};

mx::CoefficientPlaces placesOf(const ConversionOptions& options) {
  if (options.coefficientDirectory) return mx::givenDirectory(*options.coefficientDirectory);
  return mx::coefficientSearchOrder();
}

// The coefficient file as the converter takes it: from the first place that holds it.
std::optional<std::string> foundFile(std::string_view name, const mx::CoefficientPlaces& places) {
  for (const mx::CoefficientPlace& place : places) {
    const std::string path = mx::placedFile(place, name);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

}  // namespace

struct FitAreaCheck::State {
  std::vector<LoadedArea> areas;
  std::vector<std::string> unreadable;
  std::unique_ptr<Converter> toEov;  // none when the points are in EOV already
};

FitAreaCheck::FitAreaCheck(std::unique_ptr<State> state) : state_(std::move(state)) {}
FitAreaCheck::~FitAreaCheck() = default;

std::unique_ptr<FitAreaCheck> FitAreaCheck::load(System from, System to, const ConversionOptions& options) {
  if (from == to) return nullptr;
  // ETRS89 is reached through EOV by the correction grid, which has no fit
  // area: the polynomial links are those of the way between the other
  // system and EOV.
  const System routeFrom = from == System::ETRS89 ? System::EOV : from;
  const System routeTo = to == System::ETRS89 ? System::EOV : to;
  if (routeFrom == routeTo) return nullptr;
  auto state = std::make_unique<State>();
  const mx::CoefficientPlaces places = placesOf(options);
  const mx::Route route = mx::buildRoute(static_cast<mx::SystemCode>(routeFrom), static_cast<mx::SystemCode>(routeTo));
  for (const mx::CoefficientNeed& need : mx::coefficientNeeds(route)) {
    const std::optional<std::string> file = foundFile(mx::coefficientFileOf(need.link), places);
    if (!file) continue;
    bool seen = false;
    for (const LoadedArea& a : state->areas) seen = seen || a.coefficientFile == *file;
    if (seen) continue;
    bool present = false;
    const std::optional<mx::FitArea> area = mx::readFitArea(*file, &present);
    const mx::FitAreaHull* hull = area ? area->eovHull() : nullptr;
    if (hull != nullptr && !hull->vertices.empty()) state->areas.push_back({*file, hull->vertices});
    else if (present) state->unreadable.push_back(mx::fitAreaPath(*file));
  }
  if (state->areas.empty() && state->unreadable.empty()) return nullptr;
  if (from != System::EOV) {
    ConversionOptions toEovOptions = options;
    toEovOptions.centralMeridian = from == System::GAK ? options.centralMeridian : 0;
    state->toEov = std::move(Converter::create(from, System::EOV, toEovOptions).converter);
    // The way to EOV needs a coefficient file that is not there: nothing to measure in.
    if (!state->toEov) state->areas.clear();
  }
  return std::unique_ptr<FitAreaCheck>(new FitAreaCheck(std::move(state)));
}

std::vector<OutsideFitArea> FitAreaCheck::outside(std::span<const Point> points) {
  std::vector<OutsideFitArea> found;
  if (state_->areas.empty()) return found;
  std::vector<Point> eov(points.begin(), points.end());
  std::vector<PointFault> faults(eov.size(), PointFault::none);
  if (state_->toEov) state_->toEov->convert(eov, faults);
  for (std::size_t i = 0; i < eov.size(); ++i) {
    if (faults[i] != PointFault::none) continue;
    for (const LoadedArea& area : state_->areas) {
      const double distance = mx::distanceOutsideHull(area.hull, {eov[i].y, eov[i].x});
      if (distance > 0.0) found.push_back({i, area.coefficientFile, distance});
    }
  }
  return found;
}

const std::vector<std::string>& FitAreaCheck::unreadable() const { return state_->unreadable; }

}  // namespace meridax
