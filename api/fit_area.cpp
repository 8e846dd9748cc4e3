// The areas of the coefficient files a route reads, and the test of points
// against them: the engine's fit-area check over the library's options.
#include "meridax/fit_area.hpp"

#include <algorithm>

#include "conversion_setup.hpp"
#include "fault_words.hpp"
#include "fit_area_check.hpp"

namespace meridax {

// The two lists are filled in one loop, so entry i of both concerns the same file. They are stored
// because unusable and unreadable return references, which stay valid only as long as the check
// lives.
struct FitAreaCheck::State {
  std::unique_ptr<const mx::FitAreas> areas;
  std::vector<UnusableFitArea> unusable;
  std::vector<std::string> unusablePaths;
};

FitAreaCheck::FitAreaCheck(std::unique_ptr<State> state) : state_(std::move(state)) {}
FitAreaCheck::~FitAreaCheck() = default;

// Null means that the engine gave no areas at all. An area file that cannot be used does not make
// the load fail; it is listed with its reason.
std::unique_ptr<FitAreaCheck> FitAreaCheck::load(System from, System to, const ConversionOptions& options) {
  std::unique_ptr<const mx::FitAreas> areas = mx::FitAreas::load(conversionSetup(from, to, options));
  if (!areas) return nullptr;
  auto state = std::make_unique<State>();
  for (const mx::UnusableFitArea& u : areas->unusable()) {
    state->unusable.push_back({u.path, fitAreaFaultOf(u.read)});
    state->unusablePaths.push_back(u.path);
  }
  // Moved only after the loop, which still reads the unusable files through this pointer.
  state->areas = std::move(areas);
  return std::unique_ptr<FitAreaCheck>(new FitAreaCheck(std::move(state)));
}

std::vector<OutsideFitArea> FitAreaCheck::outside(std::span<const Point> points) {
  std::vector<mx::OutsideFitArea> found;
  mx::PointBlock block;
  for (std::size_t start = 0; start < points.size(); start += mx::PointBlock::capacity) {
    block.count = std::min(mx::PointBlock::capacity, points.size() - start);
    for (std::size_t i = 0; i < block.count; ++i) {
      block.first[i] = points[start + i].y;
      block.second[i] = points[start + i].x;
      block.third[i] = points[start + i].h;
    }
    // The block's start goes along because the index found is passed to the caller as it stands:
    // slot 3 of a block starting at 256 is point 259.
    state_->areas->outside(block, start, found);
  }
  std::vector<OutsideFitArea> told;
  told.reserve(found.size());
  // The file names are moved out, as found is dropped on return.
  for (mx::OutsideFitArea& o : found) told.push_back({o.index, std::move(o.coefficientFile), o.distance});
  return told;
}

const std::vector<UnusableFitArea>& FitAreaCheck::unusable() const { return state_->unusable; }

const std::vector<std::string>& FitAreaCheck::unreadable() const { return state_->unusablePaths; }

}  // namespace meridax
