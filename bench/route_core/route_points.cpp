#include "route_points.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "coefficient_file.hpp"
#include "coefficient_loading.hpp"
#include "route_tree.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace mx::bench {

namespace {

constexpr SystemCode kWgs = 11;

// Near-linear links with small terms up to the fourth power, so that the
// evaluation does the work of a real fit and the points stay in place.
PolyCoefficients link(double ys, double xs, double linear, double yOut, double xOut) {
  PolyCoefficients p;
  p.nc = 5;
  p.ys = ys;
  p.xs = xs;
  p.a = {xOut, linear + 1e-6, 1e-12, 1e-18, 1e-24};
  p.b = {-yOut, 2e-6, -1e-12, 1e-18, -1e-24};
  return p;
}

void writeLink(const char* name, const PolyCoefficients& fromEov, const PolyCoefficients& ontoEov) {
  auto writer = CoefficientWriter::open(name, OpenMode::createOrReplace);
  if (!writer || !writer->write(fromEov) || !writer->write(ontoEov) || !writer->close()) {
    std::fprintf(stderr, "cannot write %s\n", name);
    std::exit(1);
  }
}

// The run's working directory with the three coefficient files, removed at
// the end of the run.
class BenchDirectory {
 public:
  BenchDirectory()
      : previous_(std::filesystem::current_path()),
        path_(std::filesystem::temp_directory_path() / ("mx-route-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
    // SZT: axes reversed about the Budapest origin.
    writeLink("EOV_SZT.POL", link(650684.0, 237444.0, -2.0, 0.0, 0.0), link(0.0, 0.0, -2.0, 650684.0, 237444.0));
    // Gauss-Krüger at 21°: shifted, scale 1.
    writeLink("EOV_GAK.POL", link(650000.0, 200000.0, 0.0, -147700.0, 5224000.0),
              link(-147700.0, 5224000.0, 0.0, 650000.0, 200000.0));
    // WGS plane values: close to EOV.
    writeLink("EOV_WGS.POL", link(650000.0, 200000.0, 0.0, 650000.0, 200000.0),
              link(650000.0, 200000.0, 0.0, 650000.0, 200000.0));
  }
  ~BenchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void enterBenchDirectory() { static const BenchDirectory directory; }

}  // namespace

// The job of every benchmark: the bench's central meridian and the records
// of all six polynomial steps, loaded once from the bench directory.
const StepJob& benchJob() {
  static const StepJob job = [] {
    using namespace steps;
    enterBenchDirectory();
    StepJob loaded{kCentralMeridian};
    const Route all{eovToSzt, sztToEov, gaussKrugerToEov, eovToGaussKruger, wgsPlaneToEov, eovToWgsPlane};
    if (const auto fault = loadCoefficients(all, loaded)) {
      std::fprintf(stderr, "coefficient file %s cannot be used\n", fault->fileName.c_str());
      std::exit(1);
    }
    return loaded;
  }();
  return job;
}

// 2000 WGS-84 points over the country: latitude 45.8..48.5, longitude
// 16.2..22.8, heights 100..400 m.
std::unique_ptr<PointSet> wgsPoints() {
  auto points = std::make_unique<PointSet>();
  points->count = PointSet::capacity;
  for (std::size_t i = 0; i < points->size(); ++i) {
    points->srcY[i] = 45.8 + static_cast<double>(i % 50) * 0.054;
    points->srcX[i] = 16.2 + static_cast<double>(i / 50) * 0.165;
    points->srcH[i] = 100.0 + static_cast<double>(i % 300);
  }
  return points;
}

// The same points entered in `system`.
std::unique_ptr<PointSet> enteredIn(SystemCode system) {
  auto points = wgsPoints();
  if (system == kWgs) return points;
  static_cast<void>(runRoute(buildRoute(kWgs, system), *points, benchJob()));
  for (std::size_t i = 0; i < points->size(); ++i) {
    points->srcY[i] = points->workY[i];
    points->srcX[i] = points->workX[i];
    points->srcH[i] = points->workH[i];
  }
  return points;
}

}  // namespace mx::bench
