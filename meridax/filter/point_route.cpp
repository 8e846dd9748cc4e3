#include "point_route.hpp"

#include <limits>
#include <utility>

namespace mx::filter {

namespace {

using meridax::Point;
using meridax::PointFault;
using meridax::System;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A height for a point that lost its own on an earlier leg: the later
// leg's position does not hang on it, and a height that is no number
// would make the leg refuse a point it converts.
constexpr double kStandInHeight = 0.0;

// The options of a leg: the Gauss-Krüger central meridian only where the
// leg has a Gauss-Krüger end.
meridax::ConversionOptions optionsOfLeg(const meridax::ConversionOptions& conversion, System from, System to) {
  meridax::ConversionOptions options = conversion;
  if (from != System::GAK && to != System::GAK) options.centralMeridian = 0;
  return options;
}

// A point the leg takes on: converted so far, its height perhaps lost.
constexpr bool goesOn(PointFault f) { return f == PointFault::none || f == PointFault::noGeoidHeight; }

}  // namespace

std::variant<PointRoute, meridax::Fault> PointRoute::make(const FilterOptions& options,
                                                          const meridax::ConversionOptions& conversion) {
  PointRoute route;
  route.from_ = options.from;
  route.to_ = options.to;
  meridax::ConverterOrFault direct = meridax::Converter::create(options.from, options.to, conversion);
  if (!direct.converter) return std::move(*direct.fault);
  route.heightsConverted_ = direct.converter->heightsConverted();
  if (route.heightsConverted_ || options.heights == HeightRoute::keep) {
    route.legs_.push_back(Leg{std::move(direct.converter), conversion});
    return route;
  }
  for (const auto& [from, to] : {std::pair{options.from, System::ETRS89}, std::pair{System::ETRS89, options.to}}) {
    meridax::ConversionOptions legConversion = optionsOfLeg(conversion, from, to);
    meridax::ConverterOrFault leg = meridax::Converter::create(from, to, legConversion);
    if (!leg.converter) return std::move(*leg.fault);
    route.legs_.push_back(Leg{std::move(leg.converter), std::move(legConversion)});
  }
  route.heightsConverted_ = true;
  return route;
}

void PointRoute::convertLeg(std::size_t leg, std::span<Point> points, std::span<PointFault> faults) const {
  const meridax::Converter& converter = *legs_[leg].converter;
  if (leg == 0) {
    (void)converter.convert(points, faults);
    return;
  }
  std::vector<std::size_t> index;
  std::vector<Point> taken;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!goesOn(faults[i])) continue;
    index.push_back(i);
    taken.push_back(points[i]);
    if (faults[i] == PointFault::noGeoidHeight) taken.back().h = kStandInHeight;
  }
  std::vector<PointFault> legFaults(taken.size(), PointFault::none);
  (void)converter.convert(taken, legFaults);
  const bool geocentricTarget = meridax::describe(converter.to()).kind == meridax::Kind::geocentric;
  for (std::size_t k = 0; k < index.size(); ++k) {
    const std::size_t i = index[k];
    const bool heightLost = faults[i] == PointFault::noGeoidHeight;
    points[i] = taken[k];
    faults[i] = legFaults[k];
    if (!heightLost || !goesOn(legFaults[k])) continue;
    // No height came into the leg: none comes out (a geocentric point
    // has none of its coordinates without it).
    faults[i] = PointFault::noGeoidHeight;
    points[i].h = kNoValue;
    if (geocentricTarget) points[i] = Point{kNoValue, kNoValue, kNoValue};
  }
}

}  // namespace mx::filter
