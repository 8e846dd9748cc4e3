// The way the points of a run go: the library's route from the source to
// the target, or, with --heights geoid where that route holds no height
// model (the polynomial links), two legs through ETRS89, source → ETRS89
// and ETRS89 → target.  The EOV ↔ ETRS89 edge goes through the national
// correction grid and the geoid, so that an EOMA normal height becomes an
// ellipsoidal one and back; the position then comes through the grid too.
#pragma once

#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "filter_options.hpp"
#include "meridax/meridax.hpp"

namespace mx::filter {

class PointRoute {
 public:
  // The route of the run, or the fault that keeps a leg of it from being made.
  static std::variant<PointRoute, meridax::Fault> make(const FilterOptions& options,
                                                       const meridax::ConversionOptions& conversion);

  meridax::System from() const { return from_; }
  meridax::System to() const { return to_; }
  // The route gives heights of the target's kind.
  bool heightsConverted() const { return heightsConverted_; }
  // The points go through ETRS89 for their heights.
  bool throughEtrs89() const { return legs_.size() > 1; }

  // One leg, or the two through ETRS89, in the order the points take them.
  std::size_t legCount() const { return legs_.size(); }
  meridax::System legFrom(std::size_t leg) const { return legs_[leg].converter->from(); }
  meridax::System legTo(std::size_t leg) const { return legs_[leg].converter->to(); }
  // The options the leg's converter was made with: its coefficient files' places.
  const meridax::ConversionOptions& legOptions(std::size_t leg) const { return legs_[leg].options; }

  // Takes the points, in the leg's source system, through the leg in place.
  // A point an earlier leg refused stays as it is, with its fault; one
  // that lost its height on the way keeps the fault noGeoidHeight and no
  // height.  Safe on many threads at once.
  void convertLeg(std::size_t leg, std::span<meridax::Point> points, std::span<meridax::PointFault> faults) const;

 private:
  struct Leg {
    std::unique_ptr<meridax::Converter> converter;
    meridax::ConversionOptions options;
  };
  meridax::System from_ = meridax::System::EOV;
  meridax::System to_ = meridax::System::WGS;
  bool heightsConverted_ = true;
  std::vector<Leg> legs_;
};

}  // namespace mx::filter
