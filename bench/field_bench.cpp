// Writing and reading F12.3 fields, the coordinate field of every point
// file, listing and output file.  Reported as fields per second.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "channel.hpp"
#include "field_output.hpp"
#include "record_io.hpp"

namespace {

using namespace mx;

// A disk-like channel that keeps nothing (writes) or hands out one line forever (reads).
class LoopChannel final : public Channel {
 public:
  explicit LoopChannel(std::string line) : line_(std::move(line)) {}
  void put(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  LineRead getLine(std::string& line) override {
    line = line_;
    return LineRead::line;
  }
  CloseResult close() override { return {}; }

 private:
  std::string line_;
};

constexpr auto kThreeCoordinates = layout(R"((3(2X, F12.3)))");

double sampleValue(std::int64_t i) { return 650000.0 + static_cast<double>(i % 100000) * 1.234567; }

void WriteF12_3Field(benchmark::State& state) {
  std::string out;
  std::int64_t i = 0;
  for (auto _ : state) {
    out.clear();
    appendFixed(out, sampleValue(i++), 12, 3, 16);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteF12_3Field);

void WriteF12_3Records(benchmark::State& state) {
  TextStream stream("BENCH", StreamKind::disk, std::make_unique<LoopChannel>(""));
  std::int64_t i = 0;
  for (auto _ : state) {
    write<kThreeCoordinates>(stream, sampleValue(i), sampleValue(i + 1), sampleValue(i + 2));
    ++i;
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(WriteF12_3Records);

void ReadF12_3Records(benchmark::State& state) {
  TextStream stream("BENCH", StreamKind::disk,
                    std::make_unique<LoopChannel>("    650123.456    234567.891       123.456"));
  double y = 0, x = 0, h = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read<kThreeCoordinates>(stream, y, x, h));
    benchmark::DoNotOptimize(y + x + h);
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(ReadF12_3Records);

}  // namespace

namespace {
void DecimalDigits16(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) {
    auto d = mx::decimalDigits(sampleValue(i++), 16);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(DecimalDigits16);
}  // namespace
