// EOV to ETRS89 with heights through the national grid and geoid, a
// million points in memory: the figure bench/grid_compare_with_proj.sh sets
// beside PROJ's cct running the same pipeline.  The points are the
// script's: a 1000 × 1000 lattice over Y 550000..820000, X 140000..270000
// (every point in whole cells of both grids), heights 100..399 m.  Beside
// the conversion alone, the same with cct's text work: the points read
// from lines of text ("Y X H") and written as lines of longitude, latitude
// and height with nine decimals, all in memory.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "etrs89.hpp"
#include "grid_file.hpp"

namespace {

using namespace mx;

constexpr int kSide = 1000;

struct EovPoint {
  PlanePoint plane;
  double height;
};

std::vector<EovPoint> lattice() {
  std::vector<EovPoint> points;
  points.reserve(static_cast<std::size_t>(kSide) * kSide);
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      points.push_back({{550000.0 + 270.0 * i + 0.123, 140000.0 + 130.0 * j + 0.456}, 100.0 + (i + j) % 300});
    }
  }
  return points;
}

struct Grids {
  GridFile<Ntv2Grid> horizontal = loadNtv2File(std::string(MX_GRID_DATA_DIR) + "/" + std::string(grid_files::horizontal));
  GridFile<GtxGrid> geoid = loadGtxFile(std::string(MX_GRID_DATA_DIR) + "/" + std::string(grid_files::geoid));
};

const Grids& grids() {
  static const Grids loaded;
  if (!loaded.horizontal.grid || !loaded.geoid.grid) std::abort();
  return loaded;
}

void GridCompareEovToEtrs89(benchmark::State& state) {
  const CorrectionGrids correction{*grids().horizontal.grid, *grids().geoid.grid};
  const std::vector<EovPoint> points = lattice();
  std::vector<GridConverted<GeographicPoint>> out(points.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = eovToEtrs89(correction, points[i].plane, points[i].height);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void GridCompareEtrs89ToEov(benchmark::State& state) {
  const CorrectionGrids correction{*grids().horizontal.grid, *grids().geoid.grid};
  const std::vector<EovPoint> points = lattice();
  std::vector<GridConverted<GeographicPoint>> etrs(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) etrs[i] = eovToEtrs89(correction, points[i].plane, points[i].height);
  std::vector<GridConverted<PlanePoint>> out(points.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < etrs.size(); ++i) out[i] = etrs89ToEov(correction, etrs[i].position, etrs[i].height);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

// The lattice as lines of text, as the script gives them to cct.
std::string latticeText() {
  std::string text;
  char line[64];
  for (const EovPoint& p : lattice()) {
    const int n = std::snprintf(line, sizeof line, "%.3f %.3f %.0f\n", p.plane.y, p.plane.x, p.height);
    text.append(line, static_cast<std::size_t>(n));
  }
  return text;
}

void GridCompareEovToEtrs89Text(benchmark::State& state) {
  const CorrectionGrids correction{*grids().horizontal.grid, *grids().geoid.grid};
  const std::string in = latticeText();
  std::string out(in.size() * 3, '\0');
  constexpr int kDecimals = 9;
  for (auto _ : state) {
    const char* p = in.data();
    const char* const last = in.data() + in.size();
    char* o = out.data();
    char* const outEnd = out.data() + out.size();
    while (p < last) {
      double v[3];
      for (double& value : v) {
        while (*p == ' ') ++p;
        p = std::from_chars(p, last, value).ptr;
      }
      ++p;  // past the line end
      const GridConverted<GeographicPoint> etrs = eovToEtrs89(correction, {v[0], v[1]}, v[2]);
      for (double value : {etrs.position.lon, etrs.position.lat, etrs.height}) {
        o = std::to_chars(o, outEnd, value, std::chars_format::fixed, kDecimals).ptr;
        *o++ = ' ';
      }
      o[-1] = '\n';
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

BENCHMARK(GridCompareEovToEtrs89)->Unit(benchmark::kMillisecond);
BENCHMARK(GridCompareEovToEtrs89Text)->Unit(benchmark::kMillisecond);
BENCHMARK(GridCompareEtrs89ToEov)->Unit(benchmark::kMillisecond);

}  // namespace
